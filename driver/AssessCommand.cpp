/*
 * Judges one recorded take against one passage and writes the result as a single JSON line. The
 * passage number and the asset folder are checked first, and only then does TakeJudge get to work.
 * Notes from the pack and the reason for a failure both go to err, so out carries nothing but the
 * JSON.
 */
#include "driver/AssessCommand.h"

#include <filesystem>

#include "driver/TakeJudge.h"
#include "engine/assets/DirectoryAssets.h"

namespace driver {

namespace {

// What the pack itself says on the way (a short lrc.plist) goes to standard error.
class ErrorLog : public engine::Log {
  public:
    explicit ErrorLog(std::ostream& err) : err_(err) {}
    void write(std::string_view line) override { err_ << "primer: note: " << line << "\n"; }

  private:
    std::ostream& err_;
};

}  // namespace

int AssessCommand::run(const Options& o, std::ostream& out, std::ostream& err) {
    auto fail = [&](const std::string& line) {
        err << "primer: --assess " << line << "\n";
        return kBadInput;
    };
    if (o.assessPassage < 0) return fail(o.assessPath + ": which passage? (--passage N)");
    const std::string dir = o.assetDir.empty() ? PRIMER_DEFAULT_ASSETS : o.assetDir;
    std::error_code ec;
    // With ec, a path that cannot be looked up gives false instead of throwing, so it too ends in
    // this message.
    if (!std::filesystem::is_directory(dir, ec))
        return fail("--assets " + dir + " is not a folder");
    engine::DirectoryAssets assets({dir});
    ErrorLog log(err);
    TakeJudge judge(assets, log);
    std::string error;
    std::optional<practice::TakeResult> result = judge.judge(o.assessPath, o.assessPassage, error);
    if (!result) return fail(error);
    out << practice::toJson(*result) << "\n";
    return 0;
}

}  // namespace driver
