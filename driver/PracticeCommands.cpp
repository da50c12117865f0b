/*
 * Carries out one practice log command and returns its exit code: marking a take kept, deleting a
 * take's sound, or writing the report page. Success prints one line to out, and failures go to err
 * with "primer: " in front. Keep and delete are handled before the report, so a report asked for
 * in the same run is not written. In a build without the practice log, run only prints a refusal
 * and fails.
 */
#include "driver/PracticeCommands.h"

#include <sstream>
#include <string>

#if PRIMER_HAVE_PRACTICE_LOG
#include "driver/PracticeReport.h"
#include "engine/assets/DirectoryAssets.h"
#include "engine/assets/PropertyList.h"
#include "platform/practicelog/PracticeStore.h"
#endif

namespace driver {

#if PRIMER_HAVE_PRACTICE_LOG

namespace {

// The store's own lines (a take it could not decode) go to standard error.
class ErrLog : public engine::Log {
  public:
    explicit ErrLog(std::ostream& err) : err_(err) {}
    void write(std::string_view line) override { err_ << "primer: " << line << "\n"; }

  private:
    std::ostream& err_;
};

}  // namespace

int PracticeCommands::run(const Options& o, std::int64_t nowMs, std::ostream& out,
                          std::ostream& err) {
    ErrLog log(err);
    auto fail = [&](const std::string& line) {
        err << "primer: " << line << "\n";
        return kFailed;
    };
    if (o.practicePath.empty()) return fail("no practice log: give one with --practice FILE");
    if (o.practiceKeep || o.practiceDelete) {
        std::string error;
        // Opening for reading comes first as a check, and the store it returns is dropped at once.
        // If it fails, the command ends with that error before the store used for the change is
        // constructed.
        if (!practicelog::PracticeStore::openForReading(o.practicePath, log, error))
            return fail(error);
        practicelog::PracticeStore store(o.practicePath, log);
        if (store.inMemory()) return fail("practice log " + o.practicePath + " cannot be written");
        // Keep wins when both ids are given: with --practice-keep 3 and --practice-delete 5, take
        // 3 is marked and take 5 is left alone.
        const std::int64_t id = o.practiceKeep ? *o.practiceKeep : *o.practiceDelete;
        const bool done = o.practiceKeep ? store.setKept(id, true) : store.dropSound(id);
        if (!done)
            return fail("practice log " + o.practicePath + " has no take " + std::to_string(id) +
                        (o.practiceKeep ? "" : " with its sound"));
        out << (o.practiceKeep ? "kept take " : "deleted take ") << id << "\n";
        return 0;
    }
    std::string error;
    auto store = practicelog::PracticeStore::openForReading(o.practicePath, log, error);
    if (!store) return fail(error);
    // The first line of each passage, from the pack's texts; a pack without them leaves
    // the column empty.
    engine::DirectoryAssets assets({o.assetDir});
    auto texts = engine::PropertyList::load(assets, "lrc.plist");
    PracticeReport report(*store, texts.strings(), o.practicePath, nowMs);
    const std::string page = report.write(o.practiceReportDir, error);
    // An empty path is how the report signals failure, with the reason in error.
    if (page.empty()) return fail("--practice-report " + o.practiceReportDir + ": " + error);
    out << page << "\n";
    return 0;
}

#else

int PracticeCommands::run(const Options&, std::int64_t, std::ostream&, std::ostream& err) {
    err << "primer: primer-headless keeps no practice log (run primer)\n";
    return kFailed;
}

#endif

}  // namespace driver
