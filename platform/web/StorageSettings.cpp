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
    if (!persistent_) return;
    persistent_ = false;
    log_.printf("settings: browser storage %s (%s); settings are kept in memory for this run",
                what.c_str(), error.c_str());
}

std::string StorageSettings::keepAside(const std::string& text) {
    for (int n = 1; n <= engine::FileSettings::kMaxDamagedCopies; ++n) {
        std::string aside = item_ + ".damaged-" + std::to_string(n), error;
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

void StorageSettings::load() {
    std::string error;
    std::optional<std::string> text = store_.get(item_, error);
    if (!error.empty()) return lost("unavailable", error);
    if (!text) return;  // a first run
    if (text->size() > engine::FileSettings::kMaxBytes) {
        damaged("is larger than " + std::to_string(engine::FileSettings::kMaxBytes / 1024) +
                    " KiB, not read: starting with defaults",
                *text);
        save();
        return;
    }
    if (text->empty()) {
        damaged("is empty: starting with defaults", *text);
        return;
    }
    auto dropped = engine::FileSettings::parse(*text, values_);
    if (dropped.empty()) return;
    for (std::size_t i = 0; i < dropped.size() && i < kDroppedLinesLogged; ++i)
        log_.printf("settings item %s: line %d dropped: \"%s\"", item_.c_str(), dropped[i].number,
                    engine::printable(dropped[i].text).c_str());
    if (dropped.size() > kDroppedLinesLogged)
        log_.printf("settings item %s: %zu more lines dropped", item_.c_str(),
                    dropped.size() - kDroppedLinesLogged);
    damaged("is damaged: " + std::to_string(values_.size()) + " keys kept, " +
                std::to_string(dropped.size()) + " lines dropped",
            *text);
    save();  // the readable lines, whole again
}

void StorageSettings::endBatch() {
    if (batchDepth_ > 0 && --batchDepth_ == 0 && unsaved_) save();
}

void StorageSettings::save() {
    if (batchDepth_ > 0) {
        unsaved_ = true;
        return;
    }
    unsaved_ = false;
    if (!persistent_) return;
    std::string error;
    if (!store_.set(item_, engine::FileSettings::serialize(values_), error))
        lost("cannot be written", error);
}

void StorageSettings::setFloat(const std::string& key, float value) {
    values_[key] = value;
    trace_.event("settings", "set " + key + " " + engine::formatNumber(value));
    save();
}

void StorageSettings::setInt(const std::string& key, int value) {
    values_[key] = value;
    trace_.event("settings", "set " + key + " " + std::to_string(value));
    save();
}

}  // namespace web
