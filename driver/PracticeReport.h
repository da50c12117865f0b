#pragma once

#include <cstdint>
#include <string>
#include <vector>

#include "platform/practicelog/PracticeStore.h"

namespace driver {

// The parents' page of the practice log, a folder any browser opens: index.html (every
// figure written in, a chart of takes a day over the last four weeks, the takes with their
// sound, playable), practice.csv (the whole log) and takes/take-ID.ogg. Writing it again
// replaces what it wrote before (takes no longer kept are removed; nothing else in the
// folder is touched). Days and times are the machine's local time.
class PracticeReport {
  public:
    static constexpr int kChartDays = 28;

    // `passageTexts`: the passages' texts, for the first line of each (may be empty);
    // `storePath`: shown in the page's keep and delete commands; `nowMs`: the time of the
    // page, milliseconds since 1970.
    PracticeReport(const practicelog::PracticeStore& store, std::vector<std::string> passageTexts,
                   std::string storePath, std::int64_t nowMs);

    // The page's path, or empty with why in `error`.
    [[nodiscard]] std::string write(const std::string& dir, std::string& error) const;

    std::string html() const;
    std::string csv() const;

  private:
    std::string passageRows() const;
    std::string chart() const;
    std::string takeCards() const;
    std::string firstLine(int passage) const;

    const practicelog::PracticeStore& store_;
    std::vector<practicelog::TakeRecord> takes_;  // oldest first
    std::vector<std::string> texts_;
    std::string storePath_;
    std::int64_t nowMs_;
};

}  // namespace driver
