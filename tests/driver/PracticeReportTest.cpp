/*
 * Checks the practice report, first as strings and written files made from a store filled by the
 * test, then through the primer binary's own commands. Takes are added at fixed distances from one
 * fixed time, so dates, daily counts and order on the page can be compared exactly. Small helpers
 * pull a passage's row or a day's bar out of the HTML with regular expressions. The fixture gives
 * each test its own log file and sets the time zone before any date is formatted.
 */
#include "driver/PracticeReport.h"

#include <gtest/gtest.h>
#include <sys/wait.h>

#include <cmath>
#include <cstdlib>
#include <ctime>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <regex>
#include <sstream>

#include "tests/support/RecordingLog.h"
#include "tests/support/TempDir.h"

namespace {

namespace fs = std::filesystem;
using practicelog::PracticeStore;
using practicelog::TakeSound;
using practicelog::TakeVerdict;

// Milliseconds, the unit of the store's times.
constexpr std::int64_t kDay = 24 * 3600 * 1000;
// 2027-01-03 10:00 UTC: the page's time; the tests run in UTC.
constexpr std::int64_t kNow = 1798970400000;

// 8000 samples a second, so 0.5 seconds gives 4000 samples; the peak of 6000 fits 16 bits.
TakeSound tone(double seconds) {
    TakeSound s{8000, {}};
    for (int i = 0; i < int(seconds * 8000); ++i)
        s.samples.push_back(std::int16_t(6000 * std::sin(i * 0.17)));
    return s;
}

// An empty band leaves the pace unset as well, which gives two empty cells in the CSV.
TakeVerdict verdict(int stars, int read, int lines, const char* band) {
    TakeVerdict v;
    v.assessed = v.heard = v.samePassage = true;
    v.stars = stars;
    v.linesRead = read;
    v.lineCount = lines;
    v.paceBand = band;
    if (*band) v.pace = 1.0;
    return v;
}

std::string readAll(const fs::path& path) {
    std::ifstream in(path, std::ios::binary);
    return {std::istreambuf_iterator<char>(in), {}};
}

// The page's row of one passage, its cells' text without tags.
std::string rowOf(const std::string& html, int passage) {
    std::smatch m;
    // The dot does not match a line break, so a row is found only if the page writes it on one
    // line. Each tag becomes one "|", so two neighbouring cells are parted by "||".
    const std::regex row("<tr data-passage=\"" + std::to_string(passage) + "\"[^>]*>(.*?)</tr>");
    if (!std::regex_search(html, m, row)) return "";
    return std::regex_replace(m[1].str(), std::regex("<[^>]*>"), "|");
}

int barOf(const std::string& html, const std::string& day) {
    std::smatch m;
    // A day without a bar gives -1, which keeps it apart from a bar that counts 0.
    if (!std::regex_search(html, m, std::regex("data-day=\"" + day + "\" data-count=\"(\\d+)\"")))
        return -1;
    return std::stoi(m[1].str());
}

class PracticeReportTest : public ::testing::Test {
  protected:
    void SetUp() override {
        // The zone belongs to the process environment, so the commands started later inherit it
        // too.
        setenv("TZ", "UTC", 1);
        tzset();
    }
    testsupport::TempDir dir_{"primer-report"};
    testsupport::RecordingLog log_;
    std::string file_ = dir_.path("practice.sqlite3");
};

TEST_F(PracticeReportTest, ThePageShowsWhatTheLogHolds) {
    PracticeStore store(file_, log_);
    // Passage 0: four takes over three days (the oldest loses its sound to the bound).
    for (std::int64_t at :
         {kNow - 9 * kDay, kNow - 2 * kDay, kNow - 2 * kDay + 60000, kNow - 3600000})
        ASSERT_TRUE(store.add(0, at, tone(0.4), verdict(2, 3, 4, "")));
    // The fifth take added, so its id is 5. Marking it as kept changes its buttons on the page and
    // its column in the CSV.
    auto eight = store.add(8, kNow - kDay, tone(1.2), verdict(3, 4, 4, "good"));
    ASSERT_TRUE(eight && store.setKept(*eight, true));
    // A default verdict is not assessed: its row shows a dash, and its CSV cells from stars to
    // pace band stay empty.
    ASSERT_TRUE(store.add(44, kNow - 40 * kDay, tone(0.3), TakeVerdict{}));

    std::vector<std::string> texts(45, "云对雨，雪对风。\n晚照对晴空。");
    // The markup tests escaping and the second line must not show. The first line has 13
    // characters, of which the page shows 12 and an ellipsis; the cut counts characters before
    // escaping, or it could split an entity.
    texts[8] = "<b>&\"第九段\"</b>\n第二行";
    driver::PracticeReport report(store, texts, file_, kNow);
    const std::string html = report.html();

    // Four takes are counted, but time and result come from the newest, one hour before the page's
    // time.
    EXPECT_EQ(rowOf(html, 0), "|第 1 段||云对雨，雪对风。||4 次||1月3日 09:00||★★☆ 读到 3/4 行|");
    EXPECT_EQ(
        rowOf(html, 8),
        "|第 9 段||&lt;b&gt;&amp;&quot;第九段&quot;&lt;/b…||1 次||1月2日 10:00||★★★ 读到 4/4 "
        "行 · 速度正好|");
    EXPECT_EQ(rowOf(html, 44), "|第 45 段||云对雨，雪对风。||1 次||11月24日 10:00||—|");
    // A passage without takes still has its row.
    EXPECT_EQ(rowOf(html, 9), "|第 10 段||云对雨，雪对风。||0 次||还没练过|||");
    // 4 + 1 + 1 takes, spread over passages 0, 8 and 44.
    EXPECT_NE(html.find("<li id=\"total-takes\"><b>6</b>次练习</li>"), std::string::npos);
    EXPECT_NE(html.find("<li id=\"passages-practised\"><b>3</b>段读过</li>"), std::string::npos);
    // Takes a day, the last four weeks: the take of 40 days ago is outside.
    EXPECT_EQ(barOf(html, "2027-01-03"), 1);
    EXPECT_EQ(barOf(html, "2027-01-02"), 1);
    // Two takes one minute apart fall on the same day.
    EXPECT_EQ(barOf(html, "2027-01-01"), 2);
    EXPECT_EQ(barOf(html, "2026-12-25"), 1);
    // From 7 December to 3 January is 28 days with both ends counted, so this is the first day
    // that has a bar and the day before has none.
    EXPECT_EQ(barOf(html, "2026-12-07"), 0);
    EXPECT_EQ(barOf(html, "2026-12-06"), -1);
    // Takes with sound, newest first: the kept one has no keep button but a delete one.
    std::regex card("<article class=\"take\" data-id=\"(-?\\d+)\"");
    std::vector<std::string> ids;
    for (auto it = std::sregex_iterator(html.begin(), html.end(), card);
         it != std::sregex_iterator(); ++it)
        ids.push_back((*it)[1]);
    // Six takes less the one whose sound was dropped.
    EXPECT_EQ(ids.size(), 5u);
    // Second, because only the last take of passage 0 is newer.
    EXPECT_EQ(ids[1], std::to_string(*eight));
    EXPECT_NE(html.find("--practice-delete " + std::to_string(*eight)), std::string::npos);
    EXPECT_EQ(html.find("--practice-keep " + std::to_string(*eight)), std::string::npos);

    const std::string csv = report.csv();
    std::istringstream lines(csv);
    std::vector<std::string> rows;
    for (std::string l; std::getline(lines, l);) rows.push_back(l);
    // The header and six takes, including the one without sound.
    ASSERT_EQ(rows.size(), 7u);
    // The three bytes are the UTF-8 byte order mark.
    EXPECT_EQ(rows[0],
              "\xEF\xBB\xBFid,passage,chapter,made_at,seconds,stars,lines_read,line_count,pace,"
              "pace_band,kept,has_sound");
    // Rows run from the oldest take to the newest, not by id, so id 6 comes first. Passages count
    // from 1 here and from 0 in the store: 44 becomes 45.
    EXPECT_EQ(rows[1], "6,45,十五删,2026-11-24T10:00:00Z,0.30,,,,,,0,1");
    EXPECT_EQ(rows[2], "1,1,一东,2026-12-25T10:00:00Z,0.40,2,3,4,,,0,0");
    EXPECT_EQ(rows[5], "5,9,四支,2027-01-02T10:00:00Z,1.20,3,4,4,1.00,good,1,1");
}

TEST_F(PracticeReportTest, WritingAgainReplacesOnlyWhatItWrote) {
    PracticeStore store(file_, log_);
    auto a = store.add(3, kNow - 1000, tone(0.3), {});
    auto b = store.add(4, kNow, tone(0.5), {});
    ASSERT_TRUE(a && b);
    const std::string out = dir_.path("page");
    fs::create_directories(out + "/takes");
    // This name has the form the report gives its own sound files, so writing removes it, while
    // notes.txt must stay.
    std::ofstream(out + "/takes/take-999.ogg") << "an earlier page's take";
    std::ofstream(out + "/takes/notes.txt") << "a parent's own file";
    std::string error;
    // No passage texts are given; the page must still be written.
    const std::string page = driver::PracticeReport(store, {}, file_, kNow).write(out, error);
    ASSERT_EQ(page, fs::absolute(out + "/index.html").string()) << error;
    EXPECT_FALSE(fs::exists(out + "/takes/take-999.ogg"));
    EXPECT_TRUE(fs::exists(out + "/takes/notes.txt"));
    for (auto id : {*a, *b}) {
        auto bytes = store.audio(id);
        ASSERT_TRUE(bytes);
        // Compared inside EXPECT_TRUE so that a failure does not print the sound's raw bytes.
        EXPECT_TRUE(readAll(out + "/takes/take-" + std::to_string(id) + ".ogg") ==
                    std::string(bytes->begin(), bytes->end()));
    }
    // The take stays in the log without its sound, so the next page must lose both the file and
    // the link to it.
    ASSERT_TRUE(store.dropSound(*a));
    ASSERT_TRUE(driver::PracticeReport(store, {}, file_, kNow).write(out, error).size());
    EXPECT_FALSE(fs::exists(out + "/takes/take-" + std::to_string(*a) + ".ogg"));
    EXPECT_TRUE(fs::exists(out + "/takes/take-" + std::to_string(*b) + ".ogg"));
    EXPECT_EQ(readAll(out + "/index.html").find("take-" + std::to_string(*a) + ".ogg"),
              std::string::npos);
}

// The command itself: it prints the page's path and exits 0; a log it cannot read or a
// folder it cannot write, exit 2 with one line; keep and delete change the log.
TEST_F(PracticeReportTest, TheCommandsExitAsDocumented) {
    std::int64_t id = 0;
    {
        // The block ends the store's life before the binary opens the same file.
        PracticeStore store(file_, log_);
        id = *store.add(2, kNow, tone(0.3), {});
    }
    auto run = [&](const std::string& args, std::string& out, const std::string& env = "") {
        // The arguments reach the shell unquoted, so the paths used here must hold no spaces or
        // other shell characters.
        const std::string cmd = env + std::string(PRIMER_BINARY) + " " + args + " 2>" +
                                dir_.path("err") + " >" + dir_.path("out");
        const int status = std::system(cmd.c_str());
        // Both streams are joined, so an exact comparison also shows that nothing else was printed
        // on either.
        out = readAll(dir_.path("out")) + readAll(dir_.path("err"));
        return WIFEXITED(status) ? WEXITSTATUS(status) : -1;
    };
    std::string out;
    const std::string page = dir_.path("page");
    EXPECT_EQ(run("--practice " + file_ + " --practice-report " + page, out), 0) << out;
    EXPECT_EQ(out, page + "/index.html\n");
    EXPECT_EQ(run("--practice " + file_ + " --practice-keep " + std::to_string(id), out), 0);
    EXPECT_EQ(out, "kept take " + std::to_string(id) + "\n");
    EXPECT_EQ(run("--practice " + file_ + " --practice-delete " + std::to_string(id), out), 0);
    // The first delete took the sound away, so the same command now finds nothing to delete.
    EXPECT_EQ(run("--practice " + file_ + " --practice-delete " + std::to_string(id), out), 2);
    EXPECT_EQ(out, "primer: practice log " + file_ + " has no take " + std::to_string(id) +
                       " with its sound\n");
    EXPECT_EQ(run("--practice " + dir_.path("none") + " --practice-report " + page, out), 2);
    EXPECT_EQ(out, "primer: practice log " + dir_.path("none") + ": No such file or directory\n");
    std::ofstream(dir_.path("a-file")) << "x";
    EXPECT_EQ(run("--practice " + file_ + " --practice-report " + dir_.path("a-file"), out), 2);
    // The first line break is the last character: exactly one line.
    EXPECT_EQ(out.find('\n'), out.size() - 1) << out;
    EXPECT_EQ(out.rfind("primer: --practice-report " + dir_.path("a-file") + ": cannot make ", 0),
              0u)
        << out;
    {
        PracticeStore store(file_, log_);
        ASSERT_EQ(store.takes().size(), 1u);
        // Deleting removes the sound but leaves the take's record.
        EXPECT_FALSE(store.takes()[0].hasSound());
    }
    // The default log, in a home without one.
    fs::create_directory(dir_.path("home"));
    EXPECT_EQ(
        run("--practice-report " + page, out, "HOME=" + dir_.path("home") + " XDG_DATA_HOME= "), 2);
    EXPECT_EQ(out, "primer: practice log " + dir_.path("home") +
                       "/.local/share/primer/practice.sqlite3: No such file or directory\n");
}

}  // namespace
