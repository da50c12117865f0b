/*
 * Turns a snapshot of the practice log into a folder a browser can open. The constructor copies
 * the takes once, and html() and csv() build on that copy, so the two agree even if the store
 * changes meanwhile; html() joins the pieces from chart(), passageRows() and takeCards(). write()
 * goes back to the store for the sounds, writes them first, clears out old ones, then writes the
 * CSV and last the page that refers to both. Passages count from 0 inside and from 1 where a
 * reader sees them.
 */
#include "driver/PracticeReport.h"

// primer-headless leaves the practice log out.
#if PRIMER_HAVE_PRACTICE_LOG

#include <algorithm>
#include <cerrno>
#include <cmath>
#include <cstdio>
#include <cstring>
#include <ctime>
#include <filesystem>
#include <fstream>
#include <map>
#include <regex>
#include <set>

#include "screens/chapters/LevelView.h"

namespace driver {

namespace {

namespace fs = std::filesystem;
using practicelog::TakeRecord;

constexpr std::int64_t kDayMs = 24 * 3600 * 1000;

// Covers both kinds of quote because the result also goes inside double-quoted attributes. Going
// byte by byte works for UTF-8: the bytes of a longer character are all 0x80 or above and match
// none of the cases.
std::string escape(const std::string& text) {
    std::string out;
    for (char c : text) {
        switch (c) {
            case '&':
                out += "&amp;";
                break;
            case '<':
                out += "&lt;";
                break;
            case '>':
                out += "&gt;";
                break;
            case '"':
                out += "&quot;";
                break;
            case '\'':
                out += "&#39;";
                break;
            default:
                out += c;
        }
    }
    return out;
}

std::tm localTime(std::int64_t ms) {
    std::time_t t = std::time_t(ms / 1000);
    std::tm tm{};
    localtime_r(&t, &tm);
    return tm;
}

// The local day a time falls on, as "2027-01-03".
std::string dayOf(std::int64_t ms) {
    std::tm tm = localTime(ms);
    char text[48];
    // chart() cuts the month out at offset 5 and the day at 8, so the zero padding and the order
    // of the parts must stay.
    std::snprintf(text, sizeof text, "%04d-%02d-%02d", tm.tm_year + 1900, tm.tm_mon + 1,
                  tm.tm_mday);
    return text;
}

// "1月3日 14:05"
std::string whenOf(std::int64_t ms) {
    std::tm tm = localTime(ms);
    char text[64];
    std::snprintf(text, sizeof text, "%d月%d日 %02d:%02d", tm.tm_mon + 1, tm.tm_mday, tm.tm_hour,
                  tm.tm_min);
    return text;
}

// UTC whatever the machine's zone, unlike dayOf() and whenOf(), so an exported time reads the same
// everywhere: 0 gives 1970-01-01T00:00:00Z.
std::string isoUtc(std::int64_t ms) {
    std::time_t t = std::time_t(ms / 1000);
    std::tm tm{};
    gmtime_r(&t, &tm);
    char text[32];
    std::strftime(text, sizeof text, "%Y-%m-%dT%H:%M:%SZ", &tm);
    return text;
}

std::string fixed(double v, int decimals) {
    char text[32];
    std::snprintf(text, sizeof text, "%.*f", decimals, v);
    return text;
}

// The last chapter whose first passage is not past `passage` wins, which needs kFirstPassage in
// ascending order. With starts of, say, 0, 5 and 9, passage 7 gives chapter 1; a passage before
// all of them falls to chapter 0.
int chapterOf(int passage) {
    const auto& first = primer::LevelView::kFirstPassage;
    int chapter = 0;
    for (std::size_t c = 0; c < first.size(); ++c)
        if (passage >= first[c]) chapter = int(c);
    return chapter;
}

// Always three characters: 2 gives ★★☆, anything below 1 three hollow stars, anything above 3
// three full ones.
std::string stars(int n) {
    std::string s;
    for (int i = 0; i < 3; ++i) s += i < n ? "★" : "☆";
    return s;
}

std::string paceWords(const std::string& band) {
    if (band == "quick") return "读得快了些";
    if (band == "good") return "速度正好";
    if (band == "slow") return "读得慢了些";
    return "";
}

// The result in a parent's words: "★★☆ 读到 3/4 行 · 速度正好"; "—" when none was made.
std::string resultText(const TakeRecord& t) {
    const auto& v = t.verdict;
    if (!v.assessed) return "—";
    // Tested before the figures are used: with nothing heard the stars show as none, whatever
    // v.stars holds.
    if (!v.heard) return stars(0) + " 没有听到声音";
    std::string text = stars(v.stars) + " 读到 " + std::to_string(v.linesRead) + "/" +
                       std::to_string(v.lineCount) + " 行";
    if (!v.samePassage) text += " · 像是另一段";
    if (auto words = paceWords(v.paceBand); !words.empty()) text += " · " + words;
    return text;
}

// Writes beside the target and renames over it, so a failed write leaves the earlier file as it
// was and a browser does not meet half a page. The temporary file shares the target's folder
// because a rename cannot cross file systems.
bool writeWhole(const fs::path& path, const std::string& bytes, std::string& error) {
    const fs::path temporary = path.string() + ".writing";
    {
        std::ofstream out(temporary, std::ios::binary | std::ios::trunc);
        out.write(bytes.data(), std::streamsize(bytes.size()));
        // Closed before the test because buffered bytes may reach the disk only here, and a full
        // disk shows only then. A failed open is caught by the same test.
        out.close();
        if (!out) {
            // The message is made before the clean-up, which could change errno.
            error = "cannot write " + path.string() + ": " + std::strerror(errno);
            std::error_code ec;
            fs::remove(temporary, ec);
            return false;
        }
    }
    std::error_code ec;
    fs::rename(temporary, path, ec);
    if (ec) {
        error = "cannot write " + path.string() + ": " + ec.message();
        fs::remove(temporary, ec);
        return false;
    }
    return true;
}

// Goes into the page itself, so the folder needs no style sheet. The selectors rely on the class
// names that html(), passageRows(), chart() and takeCards() write; change both together.
constexpr const char* kStyle = R"(
:root { --ink: #2b2b2b; --soft: #6b6b6b; --line: #e4dccf; --paper: #fffaf2; --green: #3f7f3a; }
* { box-sizing: border-box; }
body { margin: 0; font: 16px/1.5 "Noto Sans CJK SC", "PingFang SC", "Microsoft YaHei", sans-serif;
       color: var(--ink); background: var(--paper); }
header, main, footer { max-width: 980px; margin: 0 auto; padding: 0 20px; }
header { padding-top: 24px; }
h1 { font-size: 26px; margin: 0 0 4px; }
h2 { font-size: 19px; margin: 28px 0 10px; }
.sub { color: var(--soft); margin: 0; }
.figures { display: flex; gap: 12px; flex-wrap: wrap; margin: 16px 0 0; padding: 0; list-style: none; }
.figures li { background: #fff; border: 1px solid var(--line); border-radius: 10px; padding: 8px 14px; }
.figures b { font-size: 22px; margin-right: 4px; }
svg { width: 100%; height: auto; background: #fff; border: 1px solid var(--line); border-radius: 10px; }
svg .bar { fill: var(--green); }
svg text { font-size: 11px; fill: var(--soft); }
table { width: 100%; border-collapse: collapse; background: #fff; border: 1px solid var(--line); }
th, td { text-align: left; padding: 6px 10px; border-bottom: 1px solid var(--line); }
tr.chapter th { background: #f3ecdf; font-size: 15px; }
tr.untouched td { color: #8a8a8a; }
td.count { text-align: right; width: 5em; }
.takes { display: grid; grid-template-columns: repeat(auto-fill, minmax(280px, 1fr)); gap: 12px; }
.take { background: #fff; border: 1px solid var(--line); border-radius: 10px; padding: 10px 12px; }
.take p { margin: 4px 0; }
.take audio { width: 100%; }
.take .kept { color: var(--green); font-weight: bold; }
.take button { font: inherit; padding: 4px 12px; margin-right: 6px; border-radius: 6px;
               border: 1px solid #b9ae9b; background: #fbf6ee; cursor: pointer; }
.take .command { display: block; margin-top: 6px; font-size: 13px; color: var(--soft); word-break: break-all; }
.empty { color: var(--soft); }
footer { padding: 24px 20px 40px; color: var(--soft); }
footer a { color: var(--green); }
)";

// Keep and delete change the log itself, which a page opened from a folder cannot reach:
// the button shows the command that does it on this computer.
constexpr const char* kScript = R"(
document.querySelectorAll('.take button').forEach(function (button) {
  button.addEventListener('click', function () {
    var card = button.closest('.take');
    var line = card.querySelector('.command');
    line.textContent = '在这台电脑的终端里运行：' + button.dataset.command;
    line.hidden = false;
    if (navigator.clipboard) navigator.clipboard.writeText(button.dataset.command).catch(function () {});
  });
});
)";

}  // namespace

// `store` is kept by reference and must outlive the report, since write() reads the sounds from
// it.
PracticeReport::PracticeReport(const practicelog::PracticeStore& store,
                               std::vector<std::string> passageTexts, std::string storePath,
                               std::int64_t nowMs)
    : store_(store),
      takes_(store.takes()),
      texts_(std::move(passageTexts)),
      storePath_(std::move(storePath)),
      nowMs_(nowMs) {}

// Empty for a passage without a text, so the table can be made with no texts at all.
std::string PracticeReport::firstLine(int passage) const {
    if (passage < 0 || std::size_t(passage) >= texts_.size()) return "";
    std::string text = texts_[std::size_t(passage)];
    text = text.substr(0, text.find('\n'));
    // At most a dozen characters (UTF-8: count the bytes that start one).
    std::size_t chars = 0, cut = text.size();
    // A byte of the form 10xxxxxx continues a character; any other starts one. The cut falls on
    // the first byte of the thirteenth, so no character is split: thirteen of three bytes each
    // give cut = 36, while exactly twelve leave `cut` at the end and get no ellipsis.
    for (std::size_t i = 0; i < text.size(); ++i)
        if ((static_cast<unsigned char>(text[i]) & 0xC0) != 0x80 && ++chars > 12) {
            cut = i;
            break;
        }
    return cut < text.size() ? text.substr(0, cut) + "…" : text;
}

std::string PracticeReport::passageRows() const {
    std::map<int, std::vector<const TakeRecord*>> byPassage;
    // The pointers stay good because takes_ does not change here. As takes_ runs oldest first,
    // each list does too, and back() below is the passage's latest take.
    for (const auto& t : takes_) byPassage[t.passage].push_back(&t);
    const auto& names = primer::LevelView::kChapterNames;
    const auto& first = primer::LevelView::kFirstPassage;
    // At least 45 rows; a take of a later passage stretches the table, and with it the last
    // chapter. The map is sorted, so its last key is the highest: a take of passage 49 gives 50.
    const int passages = std::max<int>(45, byPassage.empty() ? 0 : byPassage.rbegin()->first + 1);
    std::string rows;
    for (std::size_t c = 0; c < names.size(); ++c) {
        const int from = first[c];
        const int to = c + 1 < first.size() ? first[c + 1] : passages;
        rows += "<tbody data-chapter=\"" + std::to_string(c) +
                "\"><tr class=\"chapter\"><th colspan=\"5\">" + names[c] + "</th></tr>\n";
        for (int p = from; p < to; ++p) {
            auto it = byPassage.find(p);
            const auto* takes = it == byPassage.end() ? nullptr : &it->second;
            rows += std::string("<tr data-passage=\"") + std::to_string(p) + "\"" +
                    (takes ? "" : " class=\"untouched\"") + "><td>第 " + std::to_string(p + 1) +
                    " 段</td><td>" + escape(firstLine(p)) + "</td><td class=\"count\">" +
                    std::to_string(takes ? takes->size() : 0) + " 次</td><td class=\"when\">" +
                    (takes ? whenOf(takes->back()->madeAtMs) : "还没练过") +
                    "</td><td class=\"result\">" +
                    (takes ? escape(resultText(*takes->back())) : "") + "</td></tr>\n";
        }
        rows += "</tbody>\n";
    }
    return rows;
}

std::string PracticeReport::chart() const {
    std::map<std::string, int> perDay;
    for (const auto& t : takes_) ++perDay[dayOf(t.madeAtMs)];
    std::vector<std::pair<std::string, int>> days;
    // Oldest day first, so the bars run left to right and end at the day of the page: i goes from
    // 27 down to 0.
    for (int i = kChartDays - 1; i >= 0; --i) {
        const std::string day = dayOf(nowMs_ - std::int64_t(i) * kDayMs);
        days.emplace_back(day, perDay.count(day) ? perDay[day] : 0);
    }
    // Starts at 1 so that four weeks without a take do not divide by zero below.
    int most = 1;
    for (const auto& d : days) most = std::max(most, d.second);
    constexpr int kBar = 20, kTop = 18, kHeight = 110;
    std::string svg = "<svg id=\"per-day\" viewBox=\"0 0 " +
                      std::to_string(kBar * kChartDays + 20) +
                      " 160\" role=\"img\" aria-label=\"最近四周每天的练习次数\">\n";
    for (std::size_t i = 0; i < days.size(); ++i) {
        const auto& [day, count] = days[i];
        // Scaled so the busiest day fills the 110 units. Multiplying first matters in whole
        // numbers: with most = 4, a count of 1 gives 110 / 4 = 27, while 1 / 4 would give 0.
        const int h = count * kHeight / most;
        // Each day has a slot 20 wide after a margin of 10, so the last starts at 550; the bar
        // takes the middle 14.
        const int x = 10 + int(i) * kBar;
        // stoi() drops the padding: "2027-01-03" gives 1 and 3.
        const int month = std::stoi(day.substr(5, 2)), date = std::stoi(day.substr(8, 2));
        const std::string label = std::to_string(month) + "月" + std::to_string(date) + "日";
        // y grows downwards in SVG, so a bar's top is the base line at 128 less its height: h = 27
        // starts at 101.
        svg += "<rect class=\"bar\" data-day=\"" + day + "\" data-count=\"" +
               std::to_string(count) + "\" x=\"" + std::to_string(x + 3) + "\" y=\"" +
               std::to_string(kTop + kHeight - h) + "\" width=\"" + std::to_string(kBar - 6) +
               "\" height=\"" + std::to_string(h) + "\"><title>" + label + "：" +
               std::to_string(count) + " 次</title></rect>\n";
        if (count > 0)
            svg += "<text x=\"" + std::to_string(x + kBar / 2) + "\" y=\"" +
                   std::to_string(kTop + kHeight - h - 4) + "\" text-anchor=\"middle\">" +
                   std::to_string(count) + "</text>\n";
        // Counted back from the end, so the last day is labelled and then each seventh before it:
        // i = 27, 20, 13 and 6.
        if ((days.size() - 1 - i) % 7 == 0)
            svg += "<text x=\"" + std::to_string(x + kBar / 2) +
                   "\" y=\"150\" text-anchor=\"middle\">" +
                   (i + 1 == days.size() ? std::string("今天")
                                         : std::to_string(month) + "/" + std::to_string(date)) +
                   "</text>\n";
    }
    svg += "<line x1=\"10\" x2=\"" + std::to_string(10 + kBar * kChartDays) + "\" y1=\"" +
           std::to_string(kTop + kHeight) + "\" y2=\"" + std::to_string(kTop + kHeight) +
           "\" stroke=\"#c9bfae\"/>\n</svg>\n";
    return svg;
}

std::string PracticeReport::takeCards() const {
    std::string cards;
    for (auto it = takes_.rbegin(); it != takes_.rend(); ++it) {
        const TakeRecord& t = *it;
        // A take without sound has nothing to play or delete; it still counts in the table and the
        // chart.
        if (!t.hasSound()) continue;
        const std::string id = std::to_string(t.id);
        const std::string file = "--practice " + storePath_;
        // The audio path is relative to index.html and must match the names write() gives the
        // files; preload is off so that opening the page need not fetch each sound. A kept take
        // shows a mark in place of its keep button but can still be deleted.
        cards +=
            "<article class=\"take\" data-id=\"" + id + "\" data-passage=\"" +
            std::to_string(t.passage) + "\">\n<p><b>" +
            primer::LevelView::kChapterNames[std::size_t(chapterOf(t.passage))] + " · 第 " +
            std::to_string(t.passage + 1) + " 段</b> · " + whenOf(t.madeAtMs) + " · " +
            fixed(t.seconds, 1) + " 秒</p>\n<audio controls preload=\"none\" src=\"takes/take-" +
            id + ".ogg\"></audio>\n<p class=\"result\">" + escape(resultText(t)) + "</p>\n<p>" +
            (t.kept
                 ? "<span class=\"kept\">已保留</span> "
                 : "<button type=\"button\" data-command=\"" +
                       escape("primer " + file + " --practice-keep " + id) + "\">保留</button>") +
            "<button type=\"button\" data-command=\"" +
            escape("primer " + file + " --practice-delete " + id) +
            "\">删除</button><span class=\"command\" hidden></span></p>\n</article>\n";
    }
    return cards.empty() ? "<p class=\"empty\">还没有录音。</p>\n"
                         : "<div class=\"takes\">\n" + cards + "</div>\n";
}

std::string PracticeReport::html() const {
    std::set<int> passages;
    std::int64_t last = 0;
    int withSound = 0;
    for (const auto& t : takes_) {
        passages.insert(t.passage);
        // The maximum, so it does not hang on the order of the takes. It stays 0 without any, and
        // the page then leaves that part out.
        last = std::max(last, t.madeAtMs);
        withSound += t.hasSound();
    }
    // Style and script are written in and links are relative, so the page works straight from its
    // folder. The figure with id takes-kept counts the takes that have sound, not those marked
    // kept.
    std::string page =
        "<!doctype html>\n<html lang=\"zh-CN\">\n<head>\n<meta charset=\"utf-8\">\n"
        "<meta name=\"viewport\" content=\"width=device-width, initial-scale=1\">\n"
        "<title>家长 · 练习记录</title>\n<style>" +
        std::string(kStyle) +
        "</style>\n</head>\n<body>\n<header>\n<h1>练习记录</h1>\n<p class=\"sub\">" +
        whenOf(nowMs_) + " 生成" +
        (takes_.empty() ? std::string() : " · 最近一次练习：" + whenOf(last)) +
        "</p>\n<ul class=\"figures\">\n<li id=\"total-takes\"><b>" + std::to_string(takes_.size()) +
        "</b>次练习</li>\n<li id=\"passages-practised\"><b>" + std::to_string(passages.size()) +
        "</b>段读过</li>\n<li id=\"takes-kept\"><b>" + std::to_string(withSound) +
        "</b>段录音</li>\n</ul>\n</header>\n<main>\n<h2>最近四周每天的练习</h2>\n" + chart() +
        "<h2>各章各段</h2>\n<table id=\"passages\">\n<thead><tr><th>段</th><th>开头</th>"
        "<th>练习</th><th>最近一次</th><th>最近的结果</th></tr></thead>\n" +
        passageRows() + "</table>\n<h2>录音</h2>\n" + takeCards() +
        "</main>\n<footer>每段留最近三次录音，家长保留的不会删掉。<a href=\"practice.csv\" "
        "download>导出练习记录（CSV）</a></footer>\n<script>" +
        kScript + "</script>\n</body>\n</html>\n";
    return page;
}

std::string PracticeReport::csv() const {
    // Quotes a value only when it holds a comma, a quote or a line feed, and doubles the quotes
    // inside: a"b becomes "a""b".
    auto field = [](const std::string& v) {
        if (v.find_first_of(",\"\n") == std::string::npos) return v;
        std::string q = "\"";
        for (char c : v) q += c == '"' ? std::string("\"\"") : std::string(1, c);
        return q + "\"";
    };
    // A byte order mark, so that spreadsheets read the chapter names as UTF-8.
    std::string out =
        "\xEF\xBB\xBFid,passage,chapter,made_at,seconds,stars,lines_read,line_count,pace,pace_band,"
        "kept,has_sound\n";
    for (const auto& t : takes_) {
        const auto& v = t.verdict;
        // The cells follow the header's order. A take without a result leaves its cells empty, so
        // an average does not take it for 0 stars. The passage is written from 1, but chapterOf()
        // needs it from 0.
        out += std::to_string(t.id) + "," + std::to_string(t.passage + 1) + "," +
               field(primer::LevelView::kChapterNames[std::size_t(chapterOf(t.passage))]) + "," +
               isoUtc(t.madeAtMs) + "," + fixed(t.seconds, 2) + "," +
               (v.assessed ? std::to_string(v.stars) : "") + "," +
               (v.assessed ? std::to_string(v.linesRead) : "") + "," +
               (v.assessed ? std::to_string(v.lineCount) : "") + "," +
               (v.pace ? fixed(*v.pace, 2) : "") + "," + v.paceBand + "," + (t.kept ? "1" : "0") +
               "," + (t.hasSound() ? "1" : "0") + "\n";
    }
    return out;
}

std::string PracticeReport::write(const std::string& dir, std::string& error) const {
    std::error_code ec;
    const fs::path root = fs::absolute(dir, ec);
    const fs::path takesDir = root / "takes";
    fs::create_directories(takesDir, ec);
    // A folder that already exists is no error, so writing again into the same place works; a
    // plain file of that name is refused here.
    if (ec || !fs::is_directory(takesDir)) {
        error = "cannot make " + takesDir.string() + (ec ? ": " + ec.message() : "");
        return {};
    }
    std::set<std::string> written;
    for (const auto& t : takes_) {
        if (!t.hasSound()) continue;
        auto sound = store_.audio(t.id);
        // A take whose sound the store does not hand over is passed over, and the rest is still
        // written.
        if (!sound) continue;
        const std::string name = "take-" + std::to_string(t.id) + ".ogg";
        if (!writeWhole(takesDir / name,
                        std::string(reinterpret_cast<const char*>(sound->data()), sound->size()),
                        error))
            return {};
        written.insert(name);
    }
    // What an earlier page wrote and this one no longer shows.
    static const std::regex ours(R"(take--?\d+\.ogg)");
    // Only whole names such as take-12.ogg are candidates, and those written in this run are
    // spared. A file that cannot be removed is left, and the page is still written.
    for (const auto& entry : fs::directory_iterator(takesDir, ec)) {
        const std::string name = entry.path().filename().string();
        if (std::regex_match(name, ours) && !written.count(name)) fs::remove(entry.path(), ec);
    }
    if (!writeWhole(root / "practice.csv", csv(), error)) return {};
    // Last, so that a new page appears only once the sounds and the CSV are in place.
    if (!writeWhole(root / "index.html", html(), error)) return {};
    return (root / "index.html").string();
}

}  // namespace driver

#endif
