/*
 * Holds settings in values_ and mirrors them to one storage item. A set call changes values_,
 * notes the key in changed_ and calls save(), which reads the item, lays the changed keys over it
 * and writes the result; the getters go through catchUp() first. Both paths compare or refresh
 * othersSeen_ to notice writes by other tabs. Once lost() clears persistent_, save() and catchUp()
 * return at once and values_ alone counts.
 */
#include "platform/web/StorageSettings.h"

#include "engine/base/Format.h"
#include "engine/base/Printable.h"

namespace web {

namespace {
constexpr std::size_t kDroppedLinesLogged = 5;
}

StorageSettings::StorageSettings(KeyValueStore& store, std::string item, engine::Log& log,
                                 engine::Trace& trace)
    : store_(store), item_(std::move(item)), log_(log), trace_(trace) {
    load();
}

void StorageSettings::lost(const std::string& what, const std::string& error) {
    // The flag is never set back, so only the first failure is logged and later ones return here.
    if (!persistent_) return;
    persistent_ = false;
    log_.printf("settings: browser storage %s (%s); settings are kept in memory for this run",
                what.c_str(), error.c_str());
}

std::string StorageSettings::keepAside(const std::string& text) {
    for (int n = 1; n <= engine::FileSettings::kMaxDamagedCopies; ++n) {
        std::string aside = item_ + ".damaged-" + std::to_string(n), error;
        // A name that is taken, or whose lookup fails, is passed over, so an earlier copy is not
        // overwritten. With copies 1 and 2 present the text goes to ".damaged-3".
        if (store_.get(aside, error) || !error.empty()) continue;
        if (store_.set(aside, text, error)) return aside;
        return {};
    }
    return {};
}

void StorageSettings::damaged(const std::string& why, const std::string& text) {
    std::string aside = keepAside(text);
    std::string kept = aside.empty() ? "no copy kept" : "the item as it was is kept as " + aside;
    log_.printf("settings item %s %s; %s", item_.c_str(), why.c_str(), kept.c_str());
}

bool StorageSettings::readItem(Values& out, bool& rewrite) {
    out.clear();
    rewrite = false;
    // Taken before the item is read: a write by another tab that lands in between leaves the
    // counts unequal, and catchUp() reads again.
    othersSeen_ = store_.othersWrites();
    std::string error;
    std::optional<std::string> text = store_.get(item_, error);
    if (!error.empty()) {
        lost("unavailable", error);
        return false;
    }
    if (!text) return true;  // a first run
    if (text->size() > engine::FileSettings::kMaxBytes) {
        damaged("is larger than " + std::to_string(engine::FileSettings::kMaxBytes / 1024) +
                    " KiB, not read: starting with defaults",
                *text);
        rewrite = true;
        return true;
    }
    if (text->empty()) {
        damaged("is empty: starting with defaults", *text);
        return true;
    }
    auto dropped = engine::FileSettings::parse(*text, out);
    if (dropped.empty()) return true;
    // With 8 dropped lines, 5 are logged one by one and the message below reports 3 more.
    for (std::size_t i = 0; i < dropped.size() && i < kDroppedLinesLogged; ++i)
        log_.printf("settings item %s: line %d dropped: \"%s\"", item_.c_str(), dropped[i].number,
                    engine::printable(dropped[i].text).c_str());
    if (dropped.size() > kDroppedLinesLogged)
        log_.printf("settings item %s: %zu more lines dropped", item_.c_str(),
                    dropped.size() - kDroppedLinesLogged);
    damaged("is damaged: " + std::to_string(out.size()) + " keys kept, " +
                std::to_string(dropped.size()) + " lines dropped",
            *text);
    rewrite = true;  // the readable lines, whole again
    return true;
}

void StorageSettings::load() {
    bool rewrite = false;
    // When the read fails there is nothing to mend, and values_ starts out empty.
    if (readItem(values_, rewrite) && rewrite) (void)write(values_);
}

bool StorageSettings::write(const Values& values) {
    std::string error;
    if (store_.set(item_, engine::FileSettings::serialize(values), error)) return true;
    lost("cannot be written", error);
    return false;
}

void StorageSettings::catchUp() const {
    if (!persistent_ || store_.othersWrites() == othersSeen_) return;
    // Noted even if the read below yields nothing usable; values_ then stays as it is until the
    // count moves again.
    othersSeen_ = store_.othersWrites();
    std::string error;
    std::optional<std::string> text = store_.get(item_, error);
    // A damaged item is left for the next write, which keeps it aside and mends it.
    if (!error.empty() || !text || text->size() > engine::FileSettings::kMaxBytes) return;
    Values fresh;
    (void)engine::FileSettings::parse(*text, fresh);
    // Keys set in an open batch are not in the item yet, so they are carried over. Other keys
    // follow the item: one it no longer has disappears from values_.
    for (const std::string& key : changed_)
        if (auto it = values_.find(key); it != values_.end()) fresh[key] = it->second;
    values_ = std::move(fresh);
}

void StorageSettings::endBatch() {
    // The first test keeps an unmatched call from taking the depth below 0. With a depth of 2 the
    // inner end only counts down to 1; the outer one reaches 0 and saves, if a key changed.
    if (batchDepth_ > 0 && --batchDepth_ == 0 && !changed_.empty()) save();
}

void StorageSettings::save() {
    if (batchDepth_ > 0 || !persistent_) return;
    Values stored;
    bool rewrite = false;
    // The rewrite flag is not needed here, because the write below replaces the item in any case.
    // On failure values_ keeps what was set.
    if (!readItem(stored, rewrite)) return;
    // at() finds each key: set() stores the value before it notes the key, and catchUp() carries
    // changed keys over.
    for (const std::string& key : changed_) stored[key] = values_.at(key);
    changed_.clear();
    values_ = stored;
    (void)write(stored);
}

void StorageSettings::set(const std::string& key, std::variant<float, int> value,
                          const std::string& shown) {
    // Value and key are both recorded before save(), which looks them up; inside a batch save()
    // returns at once and they wait for endBatch().
    values_[key] = value;
    changed_.insert(key);
    trace_.event("settings", "set " + key + " " + shown);
    save();
}

void StorageSettings::setFloat(const std::string& key, float value) {
    set(key, value, engine::formatNumber(value));
}

void StorageSettings::setInt(const std::string& key, int value) {
    set(key, value, std::to_string(value));
}

}  // namespace web
