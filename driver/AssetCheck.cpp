/*
 * Goes through AssetList's files in order, has the pack's probe try them and writes a line for
 * what is wrong. The probe's status settles missing and unreadable files; those that pass go on to
 * the passage checks or to the size comparison with the demo pack. The helpers hand back their
 * finding as text, empty when there is none, and run() adds the file's kind, name and users. The
 * number of problem lines is also the return value, so a mere note must not go through the
 * counting lambda.
 */
#include "driver/AssetCheck.h"

#include <cmath>

#include "app/design/AssetList.h"
#include "app/design/PrimerNumbers.h"
#include "engine/services/AssetLimits.h"
#include "engine/assets/PropertyList.h"
#include "screens/reading/JingDu.h"

namespace driver {

namespace {

using primer::AssetList;
using primer::PrimerNumbers;
using Status = engine::AssetProbe::Result::Status;

std::string sizeText(engine::Size s) {
    return std::to_string(int(s.width)) + "x" + std::to_string(int(s.height));
}

std::string where(const AssetList::Asset& a) {
    return " (" + AssetList::usersText(a) + ")";
}

}  // namespace

std::optional<std::size_t> AssetCheck::countPassages(const std::string& text, std::string& error) {
    engine::PropertyList list = engine::PropertyList::parse(text);
    if (!list.ok()) {
        error = list.error();
        return std::nullopt;
    }
    // Zero is a valid answer here, not an error: a list without strings reaches passageProblem as
    // a wrong count.
    return list.strings().size();
}

std::string AssetCheck::passageProblem(const std::string& name) const {
    std::optional<std::uint64_t> tooLarge;
    auto text = packFiles_.readWithin(name, engine::AssetLimits::kPassageBytes, &tooLarge);
    // Asked before the text itself, so that a file over the bound is reported with its size and
    // not as one that cannot be read.
    if (tooLarge)
        return "too large: " +
               engine::AssetLimits::tooLarge(*tooLarge, engine::AssetLimits::kPassageBytes);
    if (!text) return "cannot be read";
    std::string error;
    std::optional<std::size_t> count = countPassages(*text, error);
    if (!count) return error;
    if (*count == std::size_t(PrimerNumbers::kPassages)) return "";
    return "holds " + std::to_string(*count) + (*count == 1 ? " passage" : " passages") +
           ", the screens show " + std::to_string(PrimerNumbers::kPassages);
}

std::string AssetCheck::longPassages(const std::string& name) {
    // A file over the bound is named by passageProblem already.
    auto text = packFiles_.readWithin(name, engine::AssetLimits::kPassageBytes, nullptr);
    if (!text) return "";
    // Measured in the style JingDu gives its own label, so a change of style there also changes
    // which passages count as too long.
    const engine::TextStyle style = primer::JingDu::labelStyle();
    const std::vector<std::string> passages = engine::PropertyList::parse(*text).strings();
    std::size_t first = 0, count = 0;
    // count++ runs only for a passage that does not fit, and first is set only while count is
    // still 0. If 3, 7 and 9 are too long, first stays 3, count ends at 3 and the line says
    // "passage 3 ... (and 2 more)".
    for (std::size_t i = 0; i < passages.size(); ++i)
        if (!pack_.textFits(passages[i], style) && count++ == 0) first = i;
    if (count == 0) return "";
    return "passage " + std::to_string(first) + " is longer than the reading screen's text box " +
           "can show" + (count > 1 ? " (and " + std::to_string(count - 1) + " more)" : "");
}

bool AssetCheck::movesLayout(engine::Size size, engine::Size demo) {
    auto off = [](float side, float want) {
        float d = std::abs(side - want);
        // Both bounds must be passed. For a demo side of 200 the 2 % is 4, so 3 pixels off is
        // accepted and 5 is not; for a side of 20 it is only 0.4, and there the one-pixel bound
        // decides.
        return d > 1 && d > 0.02f * want;
    };
    return off(size.width, demo.width) || off(size.height, demo.height);
}

int AssetCheck::countMissing(const engine::AssetFiles& files) {
    std::vector<std::string> required;
    for (const auto& a : AssetList::all())
        if (AssetList::required(a.kind)) required.push_back(a.name);
    return files.countMissing(required);
}

int AssetCheck::run(std::ostream& out, const std::string& packName) {
    int problems = 0;
    auto problem = [&](const std::string& line) {
        out << line << "\n";
        ++problems;
    };
    for (const auto& a : AssetList::all()) {
        const std::string kind = AssetList::kindName(a.kind);
        engine::AssetProbe::Result r;
        switch (a.kind) {
            case AssetList::Kind::Image:
                r = pack_.image(a.name);
                break;
            case AssetList::Kind::Music:
                r = pack_.sound(a.name, true);
                break;
            case AssetList::Kind::Effect:
                r = pack_.sound(a.name, false);
                break;
            case AssetList::Kind::Font:
                r = pack_.font(a.name);
                break;
            case AssetList::Kind::Passages:
                // The probe is not used for passages: this only finds out whether the file is
                // there, and its content is judged further down.
                if (packFiles_.exists(a.name)) r.status = Status::Usable;
                break;
        }
        // A missing file of a kind that is not required is written straight to out, past the
        // lambda, so it leaves the count as it was.
        if (r.status == Status::Missing) {
            if (AssetList::required(a.kind))
                problem("missing " + kind + " " + a.name + where(a));
            else
                out << "note: " << kind << " " << a.name
                    << " is not in the folder; a system font stands in" << where(a) << "\n";
            continue;
        }
        if (r.status == Status::Unreadable) {
            problem("unreadable " + kind + " " + a.name + ": " + r.reason + where(a));
            continue;
        }
        if (a.kind == AssetList::Kind::Passages) {
            // The two checks are independent: a file with the wrong number of passages and one too
            // long gets two lines and counts as two problems.
            if (std::string why = passageProblem(a.name); !why.empty())
                problem("unusable " + kind + " " + a.name + ": " + why + where(a));
            if (std::string why = longPassages(a.name); !why.empty())
                problem(kind + " " + a.name + ": " + why + where(a));
        }
        // Skipped without a demo probe. The demo's own picture must be usable too, or there would
        // be no size to compare with.
        if (a.kind == AssetList::Kind::Image && demo_) {
            auto demo = demo_->image(a.name);
            if (demo.usable() && movesLayout(r.size, demo.size))
                problem("size of image " + a.name + " is " + sizeText(r.size) +
                        ", the demo pack's is " + sizeText(demo.size) + where(a));
        }
    }
    out << (problems ? std::to_string(problems) : std::string("no")) << " problem"
        << (problems == 1 ? "" : "s") << " among the " << AssetList::all().size()
        << " files the screens and scenes name, in " << packName << "\n";
    return problems;
}

}  // namespace driver
