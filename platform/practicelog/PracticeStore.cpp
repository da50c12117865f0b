/*
 * Keeps practice takes as rows of one SQLite file and falls back to a list in memory when that
 * file cannot be used. The constructor opens, checks and, if damaged, replaces the file, which
 * settles db_ (there is a file to read) and writable_ (it takes changes). A new take is encoded,
 * then written in one transaction that also applies the bounds, or else put in memory_ and bounded
 * by boundMemory. Listing merges both places, while lookups and changes by id try memory_ first.
 * File ids are positive and memory ids negative, so the two cannot be confused.
 */
#include "platform/practicelog/PracticeStore.h"

#include <sqlite3.h>
#include <sys/stat.h>

#include <algorithm>
#include <cerrno>
#include <cstdio>
#include <cstring>
#include <map>
#include <memory>
#include <utility>

namespace practicelog {

namespace {

// "PRIM": marks a database as ours, so that a database of something else given by mistake
// is left as it is.
constexpr int kApplicationId = 0x5052494D;
constexpr int kSchemaVersion = 1;

// A dropped sound is stored as an empty blob with audio_bytes 0, because audio may not be NULL;
// the two columns have to change together, as the bounds and hasSound look only at audio_bytes.
// AUTOINCREMENT keeps the id of a deleted row from being given to a later take. The index serves
// the per-passage search for the newest takes.
constexpr const char* kSchema =
    "CREATE TABLE IF NOT EXISTS takes ("
    " id INTEGER PRIMARY KEY AUTOINCREMENT,"
    " passage INTEGER NOT NULL,"
    " made_at_ms INTEGER NOT NULL,"
    " seconds REAL NOT NULL,"
    " kept INTEGER NOT NULL DEFAULT 0,"
    " assessed INTEGER NOT NULL DEFAULT 0,"
    " heard INTEGER NOT NULL DEFAULT 0,"
    " same_passage INTEGER NOT NULL DEFAULT 0,"
    " stars INTEGER NOT NULL DEFAULT 0,"
    " lines_read INTEGER NOT NULL DEFAULT 0,"
    " line_count INTEGER NOT NULL DEFAULT 0,"
    " pace REAL,"
    " pace_band TEXT NOT NULL DEFAULT '',"
    " audio_bytes INTEGER NOT NULL,"
    " audio BLOB NOT NULL);"
    "CREATE INDEX IF NOT EXISTS takes_by_passage ON takes(passage, made_at_ms);";

// The order is fixed by recordFrom, which reads these by position, 0 for id to 13 for audio_bytes;
// a column added in the middle shifts the numbers there. The audio blob is left out so that
// listing takes does not load their sound.
constexpr const char* kColumns =
    "id, passage, made_at_ms, seconds, kept, assessed, heard, same_passage, stars, lines_read,"
    " line_count, pace, pace_band, audio_bytes";

// One prepared statement, finalised when it goes.
class Statement {
  public:
    // A failed prepare leaves stmt_ null, and step then returns SQLITE_ERROR, so callers need to
    // check only the result of step.
    Statement(sqlite3* db, const char* sql) {
        if (sqlite3_prepare_v2(db, sql, -1, &stmt_, nullptr) != SQLITE_OK) stmt_ = nullptr;
    }
    ~Statement() { sqlite3_finalize(stmt_); }
    // A copy would finalise the same statement twice.
    Statement(const Statement&) = delete;
    Statement& operator=(const Statement&) = delete;

    bool ok() const { return stmt_ != nullptr; }
    sqlite3_stmt* get() const { return stmt_; }
    // The overloads make callers cast a plain int to std::int64_t: an int converts equally well to
    // int64 and double, so the call would be ambiguous.
    Statement& bind(int i, std::int64_t v) {
        sqlite3_bind_int64(stmt_, i, v);
        return *this;
    }
    Statement& bind(int i, double v) {
        sqlite3_bind_double(stmt_, i, v);
        return *this;
    }
    Statement& bind(int i, const std::string& v) {
        // SQLITE_TRANSIENT makes SQLite copy the text, so the string may go before the step.
        sqlite3_bind_text(stmt_, i, v.data(), int(v.size()), SQLITE_TRANSIENT);
        return *this;
    }
    Statement& bindBlob(int i, const std::vector<std::uint8_t>& v) {
        // SQLITE_STATIC makes no copy of what may be a large sound, so the vector must stay alive
        // and unchanged until the statement has been stepped and finalised.
        sqlite3_bind_blob64(stmt_, i, v.data(), sqlite3_uint64(v.size()), SQLITE_STATIC);
        return *this;
    }
    Statement& bindNull(int i) {
        sqlite3_bind_null(stmt_, i);
        return *this;
    }
    // SQLITE_ROW, SQLITE_DONE or an error.
    int step() { return stmt_ ? sqlite3_step(stmt_) : SQLITE_ERROR; }
    std::int64_t integer(int col) const { return sqlite3_column_int64(stmt_, col); }

  private:
    sqlite3_stmt* stmt_ = nullptr;
};

// The verdict's eight columns (assessed, heard, same_passage, stars, lines_read, line_count,
// pace, pace_band) bound from parameter `first` on.
void bindVerdict(Statement& s, int first, const TakeVerdict& v) {
    // The parameters are consecutive, so the caller's SQL must number them in this order:
    // addToFile starts at 4 and fills 4 to 11, setVerdict starts at 2 and fills 2 to 9.
    s.bind(first, std::int64_t(v.assessed)).bind(first + 1, std::int64_t(v.heard));
    s.bind(first + 2, std::int64_t(v.samePassage)).bind(first + 3, std::int64_t(v.stars));
    s.bind(first + 4, std::int64_t(v.linesRead)).bind(first + 5, std::int64_t(v.lineCount));
    // No pace is stored as NULL, which recordFrom can tell from a pace of 0.
    if (v.pace)
        s.bind(first + 6, *v.pace);
    else
        s.bindNull(first + 6);
    s.bind(first + 7, v.paceBand);
}

// The error text is not fetched here; it stays with the connection, where sqliteError reads it
// until the next SQLite call replaces it.
bool exec(sqlite3* db, const char* sql) {
    return sqlite3_exec(db, sql, nullptr, nullptr, nullptr) == SQLITE_OK;
}

TakeRecord recordFrom(sqlite3_stmt* s) {
    TakeRecord r;
    r.id = sqlite3_column_int64(s, 0);
    r.passage = sqlite3_column_int(s, 1);
    r.madeAtMs = sqlite3_column_int64(s, 2);
    r.seconds = sqlite3_column_double(s, 3);
    r.kept = sqlite3_column_int(s, 4) != 0;
    r.verdict.assessed = sqlite3_column_int(s, 5) != 0;
    r.verdict.heard = sqlite3_column_int(s, 6) != 0;
    r.verdict.samePassage = sqlite3_column_int(s, 7) != 0;
    r.verdict.stars = sqlite3_column_int(s, 8);
    r.verdict.linesRead = sqlite3_column_int(s, 9);
    r.verdict.lineCount = sqlite3_column_int(s, 10);
    // Reading a NULL as a double gives 0.0, so the type is asked first to leave pace empty.
    if (sqlite3_column_type(s, 11) != SQLITE_NULL) r.verdict.pace = sqlite3_column_double(s, 11);
    if (auto* band = sqlite3_column_text(s, 12))
        r.verdict.paceBand = reinterpret_cast<const char*>(band);
    r.audioBytes = std::size_t(sqlite3_column_int64(s, 13));
    return r;
}

// Equal times are settled by the higher id: of ids 7 and 8 both made at 1000 ms, 8 comes first.
// This is the order of "made_at_ms DESC, id DESC" in addToFile, so file and memory choose the
// newest takes by the same rule.
bool newerFirst(const TakeRecord& a, const TakeRecord& b) {
    return a.madeAtMs != b.madeAtMs ? a.madeAtMs > b.madeAtMs : a.id > b.id;
}

// Takes a primary result code. Callers mask an extended code with 0xff first: SQLITE_CORRUPT_INDEX
// is 779, and 779 & 0xff is 11, SQLITE_CORRUPT.
bool isDamage(int code) {
    return code == SQLITE_NOTADB || code == SQLITE_CORRUPT;
}

}  // namespace

PracticeStore::PracticeStore(std::string path, engine::Log& log, Limits limits)
    : path_(std::move(path)), log_(log), limits_(limits) {
    open();
}

// Opens nothing by itself; openForReading does that next. writable_ stays false, so changes to
// takes in the file are refused.
PracticeStore::PracticeStore(std::string path, engine::Log& log, ReadOnly)
    : path_(std::move(path)), log_(log) {}

std::unique_ptr<PracticeStore> PracticeStore::openForReading(const std::string& path,
                                                             engine::Log& log, std::string& error) {
    // Checked before SQLite is involved, so that a missing file gets the system's own reason.
    struct stat st {};
    if (::stat(path.c_str(), &st) != 0) {
        error = "practice log " + path + ": " + std::strerror(errno);
        return nullptr;
    }
    if (!S_ISREG(st.st_mode)) {
        error = "practice log " + path + " is not a regular file";
        return nullptr;
    }
    std::unique_ptr<PracticeStore> store(new PracticeStore(path, log, ReadOnly{}));
    std::string why;
    // Read as a reader beside a running app first; a file in a folder without room for
    // the log's index is read as it stands.
    if (!store->openFile(true, false, why) && (store->closeFile(), true) &&
        !store->openFile(true, true, why)) {
        error = "practice log " + path + " " + why;
        return nullptr;
    }
    return store;
}

// Statements live only inside the methods that make them, so none is left open when the connection
// closes.
PracticeStore::~PracticeStore() {
    closeFile();
}

std::string PracticeStore::sqliteError() const {
    return db_ ? sqlite3_errmsg(db_) : "no database";
}

void PracticeStore::closeFile() {
    // A failed open can still leave a handle in db_, so this is needed after a failed openFile
    // too, and before openFile is called again, which overwrites db_.
    if (db_) sqlite3_close_v2(db_);
    db_ = nullptr;
}

// Does not close db_: when a write fails in the middle of a run, the takes already in the file can
// still be listed and heard. Nothing sets writable_ again after the constructor, so the switch
// lasts for the life of the store. An empty path is a chosen memory store and is not logged.
void PracticeStore::toMemory(const std::string& why) {
    if (!path_.empty() && !toldMemory_)
        log_.warn("practice log " + path_ + " " + why +
                  "; new takes are kept in memory for this run");
    toldMemory_ = true;
    writable_ = false;
}

void PracticeStore::open() {
    if (path_.empty()) return;
    struct stat st {};
    // A FIFO or a device would block or take what was never a database: not opened at all.
    if (::stat(path_.c_str(), &st) == 0 && !S_ISREG(st.st_mode)) {
        toMemory("is not a regular file");
        return;
    }
    std::string why;
    writable_ = true;
    if (openFile(false, false, why) && prepareSchema(why)) return;
    // Read before closeFile, as the code belongs to the connection. It decides both whether the
    // file is replaced and, further down, whether it may be reopened for reading.
    const int code = db_ ? sqlite3_extended_errcode(db_) & 0xff : SQLITE_CANTOPEN;
    // damaged_ is needed beside the code because quick_check reports bad pages as an ordinary row
    // of text, which leaves no error on the connection. A database of something else sets neither
    // and so is not moved.
    if (isDamage(code) || damaged_) {
        closeFile();
        moveAside();
        if (openFile(false, false, why) && prepareSchema(why)) return;
    }
    closeFile();
    toMemory(why);
    // What the file holds can still be read where it cannot be written; a file another
    // process holds locked is left alone, as it may be mid-write.
    struct stat existing {};
    if (code != SQLITE_BUSY && ::stat(path_.c_str(), &existing) == 0) {
        std::string ignored;
        if (!openFile(true, true, ignored)) closeFile();
    }
}

// On failure db_ is left as it is, so that open can read its error code; the caller has to call
// closeFile before trying again.
bool PracticeStore::openFile(bool readOnly, bool immutable, std::string& why) {
    int rc;
    if (readOnly) {
        // A read-only folder gives no room for the write-ahead log's shared index; immutable
        // reads the file as it stands then (no other writer can reach it there).
        std::string uri = "file:";
        for (char c : path_) {
            // These three characters have a meaning in a URI: a file named "a?b" would otherwise
            // end at "a" and the rest be taken as parameters. It becomes "a%3Fb". The buffer holds
            // the percent sign, two digits and the final zero.
            if (c == '%' || c == '?' || c == '#') {
                char hex[4];
                std::snprintf(hex, sizeof hex, "%%%02X", unsigned(static_cast<unsigned char>(c)));
                uri += hex;
            } else {
                uri += c;
            }
        }
        uri += immutable ? "?mode=ro&immutable=1" : "?mode=ro";
        rc = sqlite3_open_v2(uri.c_str(), &db_, SQLITE_OPEN_READONLY | SQLITE_OPEN_URI, nullptr);
    } else {
        rc = sqlite3_open_v2(path_.c_str(), &db_, SQLITE_OPEN_READWRITE | SQLITE_OPEN_CREATE,
                             nullptr);
    }
    if (rc != SQLITE_OK) {
        // Uses the text for rc and not sqliteError, since a failed open may leave no connection to
        // ask.
        why = "cannot be opened (" + std::string(sqlite3_errstr(rc)) + ")";
        return false;
    }
    sqlite3_extended_result_codes(db_, 1);
    // Set before the first statement, so that the checks below and in prepareSchema also wait for
    // another process, 1000 ms by default, before they report SQLITE_BUSY.
    sqlite3_busy_timeout(db_, int(limits_.busyWait.count()));
    if (readOnly) {
        // SQLite reads the file only when a statement needs it, so a file that is no database
        // passes the open and fails here. The count also proves that the takes table exists.
        Statement id(db_, "PRAGMA application_id");
        Statement check(db_, "SELECT count(*) FROM takes");
        if (id.step() != SQLITE_ROW || check.step() != SQLITE_ROW) {
            why = "cannot be read (" + sqliteError() + ")";
            return false;
        }
        if (id.integer(0) != kApplicationId) {
            why = "is not a practice log";
            return false;
        }
    }
    return true;
}

bool PracticeStore::prepareSchema(std::string& why) {
    // Has to run straight after the failing call, since it takes code and text from the
    // connection's last error. Damage, a lock and a read-only file get wording of their own;
    // anything else gets `what`.
    auto failure = [&](const std::string& what) {
        const int code = sqlite3_extended_errcode(db_) & 0xff;
        why = isDamage(code)            ? "is damaged (" + sqliteError() + ")"
              : code == SQLITE_BUSY     ? "is locked by another process"
              : code == SQLITE_READONLY ? "cannot be written (read-only)"
                                        : what + " (" + sqliteError() + ")";
        return false;
    };
    // Whose database it is, before anything is written to it.
    bool ours = false;
    {
        Statement id(db_, "PRAGMA application_id");
        Statement tables(db_, "SELECT count(*) FROM sqlite_master");
        if (id.step() != SQLITE_ROW || tables.step() != SQLITE_ROW)
            return failure("cannot be read");
        // A database that was never marked has application id 0. With no tables it is new and
        // empty, and is set up below; with tables it belongs to something else and is refused.
        ours = id.integer(0) == kApplicationId;
        if (!ours && tables.integer(0) != 0) {
            why = "is a database of something else; it is left as it is";
            return false;
        }
    }
    {
        // The argument 1 stops the check at the first problem, as one is enough to condemn the
        // file. A sound file gives a single row, "ok".
        Statement check(db_, "PRAGMA quick_check(1)");
        if (check.step() != SQLITE_ROW) return failure("cannot be read");
        if (std::strcmp(reinterpret_cast<const char*>(sqlite3_column_text(check.get(), 0)), "ok") !=
            0) {
            why = "is damaged";
            damaged_ = true;
            return false;
        }
    }
    {
        Statement wal(db_, "PRAGMA journal_mode=WAL");
        if (wal.step() != SQLITE_ROW) return failure("cannot be used");
        const char* mode = reinterpret_cast<const char*>(sqlite3_column_text(wal.get(), 0));
        if (!mode || std::strcmp(mode, "wal") != 0) {
            why = "cannot keep a write-ahead log beside it (its folder may be read-only)";
            return false;
        }
    }
    // Syncs the write-ahead log at each commit, so a committed take survives a loss of power. The
    // setting belongs to the connection, not the file, so it is made on each open.
    exec(db_, "PRAGMA synchronous=FULL");
    const std::string schema = std::string(kSchema) +
                               "PRAGMA application_id=" + std::to_string(kApplicationId) +
                               ";PRAGMA user_version=" + std::to_string(kSchemaVersion) + ";";
    // A file that already carries our id keeps its schema and is not written to here.
    if (!ours && !exec(db_, schema.c_str())) return failure("cannot be written");
    return true;
}

void PracticeStore::moveAside() {
    for (int n = 1; n <= kMaxDamagedCopies; ++n) {
        const std::string aside = path_ + ".damaged-" + std::to_string(n);
        struct stat st {};
        // rename would silently replace an existing copy, so a taken name is skipped. lstat also
        // counts a dangling symbolic link as taken. With copies 1 and 2 present, the file becomes
        // ".damaged-3".
        if (::lstat(aside.c_str(), &st) == 0) continue;
        if (std::rename(path_.c_str(), aside.c_str()) != 0) break;
        // The log may hold commits that are not yet in the main file, and left behind under the
        // old name it would lie beside the new database. The -shm file is only an index that
        // SQLite rebuilds, so it is removed.
        std::rename((path_ + "-wal").c_str(), (aside + "-wal").c_str());
        std::remove((path_ + "-shm").c_str());
        log_.warn("practice log " + path_ + " is damaged; the file as it was is kept as " + aside +
                  " and a new one is started");
        return;
    }
    log_.warn("practice log " + path_ + " is damaged and cannot be moved aside");
}

std::optional<std::int64_t> PracticeStore::add(int passage, std::int64_t madeAtMs,
                                               const TakeSound& sound, const TakeVerdict& verdict) {
    std::string why;
    // An empty result means that the sound was refused, with the reason in why.
    std::vector<std::uint8_t> audio = TakeAudio::encode(sound, why);
    if (audio.empty()) {
        log_.warn("practice log: a take of passage " + std::to_string(passage) +
                  " is not kept: " + why);
        return std::nullopt;
    }
    // Such a take could not fit even with all other sound dropped, so it is turned away before it
    // pushes anything out.
    if (std::int64_t(audio.size()) > limits_.maxBytes) {
        log_.warn("practice log: a take larger than the whole store is not kept");
        return std::nullopt;
    }
    TakeRecord record;
    record.passage = passage;
    record.madeAtMs = madeAtMs;
    record.seconds = sound.seconds();
    record.audioBytes = audio.size();
    record.verdict = verdict;
    if (writable_) {
        std::int64_t id = 0;
        // Three outcomes: stored; failed with a reason, after which this take and later ones go to
        // memory; or refused by the bounds with why empty, which must not switch the store to
        // memory.
        if (addToFile(record, audio, id, why)) return id;
        if (!why.empty())
            toMemory(why);
        else
            return std::nullopt;  // refused on the bound, said already
    }
    // Memory ids count down from -1 (-1, -2, -3), clear of the positive ids SQLite gives.
    record.id = nextMemoryId_--;
    memory_.push_back({record, std::move(audio)});
    boundMemory();
    // boundMemory may have taken the sound of this very take, when kept takes fill the store or
    // when it is the oldest by time. It then counts as refused, and its record goes too.
    for (const auto& m : memory_)
        if (m.record.id == record.id && m.record.hasSound()) return record.id;
    std::erase_if(memory_, [&](const MemoryTake& m) { return m.record.id == record.id; });
    log_.warn("practice log: kept takes fill the store; this take is not kept");
    return std::nullopt;
}

bool PracticeStore::addToFile(const TakeRecord& r, const std::vector<std::uint8_t>& audio,
                              std::int64_t& id, std::string& why) {
    // The message is built before ROLLBACK, which would replace the connection's last error.
    auto failed = [&](const char* what) {
        why = std::string(what) + " (" + sqliteError() + ")";
        exec(db_, "ROLLBACK");
        return false;
    };
    // IMMEDIATE takes the write lock at once, so waiting for another process happens here and not
    // after part of the work. On failure no transaction has begun, so there is nothing to roll
    // back.
    if (!exec(db_, "BEGIN IMMEDIATE")) {
        why = (sqlite3_extended_errcode(db_) & 0xff) == SQLITE_BUSY
                  ? "is locked by another process"
                  : "cannot be written (" + sqliteError() + ")";
        return false;
    }
    Statement insert(db_,
                     "INSERT INTO takes (passage, made_at_ms, seconds, assessed, heard,"
                     " same_passage, stars, lines_read, line_count, pace, pace_band,"
                     " audio_bytes, audio) VALUES (?1,?2,?3,?4,?5,?6,?7,?8,?9,?10,?11,?12,?13)");
    // kept is not in the list and so starts as 0, which lets the bounds below drop the new take as
    // well.
    insert.bind(1, std::int64_t(r.passage)).bind(2, r.madeAtMs).bind(3, r.seconds);
    bindVerdict(insert, 4, r.verdict);
    insert.bind(12, std::int64_t(audio.size())).bindBlob(13, audio);
    if (insert.step() != SQLITE_DONE) return failed("cannot be written");
    id = sqlite3_last_insert_rowid(db_);

    // Kept takes use up places among the newest but do not lose their sound. With a limit of 3 and
    // sounds made at 1, 2, 3 and 4, the one at 1 is dropped; if that one is kept, all four stay.
    Statement perPassage(db_,
                         "UPDATE takes SET audio = x'', audio_bytes = 0 WHERE passage = ?1"
                         " AND kept = 0 AND audio_bytes > 0 AND id NOT IN"
                         " (SELECT id FROM takes WHERE passage = ?1 AND audio_bytes > 0"
                         "  ORDER BY made_at_ms DESC, id DESC LIMIT ?2)");
    perPassage.bind(1, std::int64_t(r.passage)).bind(2, std::int64_t(limits_.takesPerPassage));
    if (perPassage.step() != SQLITE_DONE) return failed("cannot be written");

    // Drops the oldest unkept sound of whatever passage, one at a time, until the sum fits. With a
    // limit of 10 and sounds of 4 (kept), 3 and 5, oldest first, the sum is 12; dropping the 3
    // gives 9 and the loop ends.
    for (;;) {
        Statement total(db_, "SELECT coalesce(sum(audio_bytes), 0) FROM takes");
        if (total.step() != SQLITE_ROW) return failed("cannot be read");
        if (total.integer(0) <= limits_.maxBytes) break;
        Statement oldest(db_,
                         "UPDATE takes SET audio = x'', audio_bytes = 0 WHERE id = (SELECT id"
                         " FROM takes WHERE kept = 0 AND audio_bytes > 0"
                         " ORDER BY made_at_ms, id LIMIT 1)");
        if (oldest.step() != SQLITE_DONE) return failed("cannot be written");
        // Without this the loop would not end once no unkept sound remains. The new take, being
        // unkept, has then lost its own sound, and the check after the loop refuses it.
        if (sqlite3_changes(db_) == 0) break;  // only kept takes are left
    }
    // Deletes only records without sound, oldest first, and no more than the excess: 100002
    // records against a limit of 100000 delete 2. max(0, ...) matters because SQLite reads a
    // negative LIMIT as no limit, which would delete the whole history.
    Statement history(db_,
                      "DELETE FROM takes WHERE audio_bytes = 0 AND id IN (SELECT id FROM takes"
                      " WHERE audio_bytes = 0 ORDER BY made_at_ms, id LIMIT max(0,"
                      " (SELECT count(*) FROM takes) - ?1))");
    history.bind(1, limits_.maxRecords);
    if (history.step() != SQLITE_DONE) return failed("cannot be written");
    Statement still(db_, "SELECT count(*) FROM takes WHERE id = ?1 AND audio_bytes > 0");
    still.bind(1, id);
    if (still.step() != SQLITE_ROW) return failed("cannot be read");
    if (still.integer(0) == 0) {
        // Rolling back also restores the sounds dropped above, so a refused take costs no older
        // one. The empty why tells add that this was the bound and not a fault of the file.
        exec(db_, "ROLLBACK");
        log_.warn("practice log: kept takes fill the store; this take is not kept");
        why.clear();
        return false;
    }
    if (!exec(db_, "COMMIT")) return failed("cannot be written");
    return true;
}

// Applies the bounds of addToFile to memory_, in the same order: per passage, total bytes, then
// number of records. The pointers in order are valid only while memory_ does not change size, so
// nothing is erased before the last line.
void PracticeStore::boundMemory() {
    std::vector<MemoryTake*> order;  // newest first
    for (auto& m : memory_) order.push_back(&m);
    std::sort(order.begin(), order.end(),
              [](auto* a, auto* b) { return newerFirst(a->record, b->record); });
    auto drop = [](MemoryTake& m) {
        m.audio.clear();
        m.record.audioBytes = 0;
    };
    std::map<int, int> seen;  // takes with sound of each passage
    // The order of the conditions matters: only takes with sound are counted, and kept ones are
    // counted before they are spared, as in the file's query.
    for (auto* m : order)
        if (m->record.hasSound() && ++seen[m->record.passage] > limits_.takesPerPassage &&
            !m->record.kept)
            drop(*m);
    std::int64_t total = 0;
    for (auto* m : order) total += std::int64_t(m->audio.size());
    // Walks from the oldest, since order has the newest first.
    for (auto it = order.rbegin(); it != order.rend() && total > limits_.maxBytes; ++it) {
        if ((*it)->record.kept || !(*it)->record.hasSound()) continue;
        total -= std::int64_t((*it)->audio.size());
        drop(**it);
    }
    // Records are only marked here, because erasing one would shift the others under the pointers.
    // Id 0 is free as a mark, as memory ids are negative.
    std::int64_t records = std::int64_t(memory_.size());
    for (auto it = order.rbegin(); it != order.rend() && records > limits_.maxRecords; ++it)
        if (!(*it)->record.hasSound()) {
            (*it)->record.id = 0;  // marks it gone
            --records;
        }
    std::erase_if(memory_, [](const MemoryTake& m) { return m.record.id == 0; });
}

std::vector<TakeRecord> PracticeStore::fileTakes() const {
    std::vector<TakeRecord> out;
    if (!db_) return out;
    // The temporary SQL string lives until the constructor returns, which is enough, as SQLite
    // keeps what it needs from it.
    Statement all(
        db_, (std::string("SELECT ") + kColumns + " FROM takes ORDER BY made_at_ms, id").c_str());
    int rc;
    while ((rc = all.step()) == SQLITE_ROW) out.push_back(recordFrom(all.get()));
    // An error in the middle is logged and the takes read so far are still returned.
    if (rc != SQLITE_DONE)
        log_.warn("practice log " + path_ + " cannot be read (" + sqliteError() + ")");
    return out;
}

std::vector<TakeRecord> PracticeStore::takes() const {
    std::vector<TakeRecord> out = fileTakes();
    for (const auto& m : memory_) out.push_back(m.record);
    // Stable, so takes with the same time keep the order they were gathered in: the file's by id,
    // then those in memory.
    std::stable_sort(out.begin(), out.end(), [](const TakeRecord& a, const TakeRecord& b) {
        return a.madeAtMs < b.madeAtMs;
    });
    return out;
}

std::optional<std::vector<std::uint8_t>> PracticeStore::audio(std::int64_t id) const {
    for (const auto& m : memory_)
        if (m.record.id == id) return m.record.hasSound() ? std::optional(m.audio) : std::nullopt;
    // A negative id can only be a memory take, and the loop above did not find it.
    if (!db_ || id < 0) return std::nullopt;
    Statement s(db_, "SELECT audio FROM takes WHERE id = ?1 AND audio_bytes > 0");
    s.bind(1, id);
    if (s.step() != SQLITE_ROW) return std::nullopt;
    // The bytes belong to the statement and go when it is finalised, so they are copied into the
    // vector before returning.
    const auto* data = static_cast<const std::uint8_t*>(sqlite3_column_blob(s.get(), 0));
    const int n = sqlite3_column_bytes(s.get(), 0);
    return std::vector<std::uint8_t>(data, data + n);
}

std::optional<TakeSound> PracticeStore::latestSound(int passage) const {
    std::optional<TakeRecord> newest;
    // Picks from the records alone and then loads a single blob.
    for (const auto& r : takes())
        if (r.passage == passage && r.hasSound() && (!newest || newerFirst(r, *newest))) newest = r;
    if (!newest) return std::nullopt;
    auto bytes = audio(newest->id);
    if (!bytes) return std::nullopt;
    std::string why;
    auto sound = TakeAudio::decode(*bytes, why);
    if (!sound) log_.warn("practice log: take " + std::to_string(newest->id) + ": " + why);
    return sound;
}

bool PracticeStore::setKept(std::int64_t id, bool kept) {
    for (auto& m : memory_)
        if (m.record.id == id) {
            m.record.kept = kept;
            return true;
        }
    if (!writable_ || id < 0) return false;
    Statement s(db_, "UPDATE takes SET kept = ?2 WHERE id = ?1");
    s.bind(1, id).bind(2, std::int64_t(kept));
    // SQLite counts the rows matched, even when the value was already the same, so keeping a kept
    // take again returns true; 0 rows means an unknown id.
    return s.step() == SQLITE_DONE && sqlite3_changes(db_) == 1;
}

bool PracticeStore::setVerdict(std::int64_t id, const TakeVerdict& v) {
    for (auto& m : memory_)
        if (m.record.id == id) {
            m.record.verdict = v;
            return true;
        }
    if (!writable_ || id < 0) return false;
    Statement s(db_,
                "UPDATE takes SET assessed = ?2, heard = ?3, same_passage = ?4, stars = ?5,"
                " lines_read = ?6, line_count = ?7, pace = ?8, pace_band = ?9 WHERE id = ?1");
    s.bind(1, id);
    bindVerdict(s, 2, v);
    return s.step() == SQLITE_DONE && sqlite3_changes(db_) == 1;
}

bool PracticeStore::dropSound(std::int64_t id) {
    for (auto& m : memory_)
        if (m.record.id == id && m.record.hasSound()) {
            m.audio.clear();
            m.record.audioBytes = 0;
            return true;
        }
    if (!writable_ || id < 0) return false;
    // The audio_bytes condition makes a second call match no row, so it returns false, as for an
    // unknown id.
    Statement s(db_,
                "UPDATE takes SET audio = x'', audio_bytes = 0, kept = 0"
                " WHERE id = ?1 AND audio_bytes > 0");
    s.bind(1, id);
    return s.step() == SQLITE_DONE && sqlite3_changes(db_) == 1;
}

}  // namespace practicelog
