// The ledger on SQLite: one table of puzzles, the schema's version in
// user_version (1) and the ledger's mark in application_id. A ledger is only
// created by a run that writes to it, inside that run's transaction, and a
// file this run created is removed again when the transaction fails.
#include "batch/Ledger.h"
#include "puzzle/PuzzleState.h"
#include "ui/TextUtil.h"
#include <algorithm>
#include <cerrno>
#include <cstdio>
#include <sqlite3.h>
#include <sys/stat.h>
#include <unistd.h>

// Stores a record of each puzzle in an SQLite table and reads it back as a set of text hashes, one
// record or a listing. Each public reader or writer opens its own connection, has CheckSchema
// approve the file before it touches the table, and turns SQLite's errors into words through Why.
// Insert and RecordOfRow share one column order, set by Columns, and must change with it. A
// missing file counts as empty for ReadLedgerHashes, is created by WriteLedger and is refused by
// OpenToRead. The wait below is read at each Open and again by Why, so both use its current value.
int LedgerWaitMilliseconds = 10000;

namespace {

// The schema below repeats this number and the mark as literals, because its statements are plain
// strings; a change to either must be made in both places, or a new ledger is refused the next
// time it is opened.
constexpr int SchemaVersion = 1;
constexpr int LedgerMark = 0x536B6C76; // "Sklv", 1399549046 in the schema below

const char* const CreateSchema[] = {
    "CREATE TABLE puzzles ("
    " id INTEGER PRIMARY KEY,"
    " text_hash TEXT NOT NULL,"
    " title TEXT NOT NULL, author TEXT NOT NULL,"
    " source TEXT NOT NULL, position INTEGER NOT NULL, line INTEGER NOT NULL,"
    " made TEXT NOT NULL, date TEXT,"
    " seed TEXT NOT NULL, width INTEGER NOT NULL, check_mode TEXT NOT NULL,"
    " rating TEXT, answers TEXT,"
    " output TEXT NOT NULL, number INTEGER NOT NULL, format TEXT NOT NULL,"
    " puzzle BLOB NOT NULL)",
    "CREATE INDEX puzzles_by_text ON puzzles (text_hash)",
    "PRAGMA user_version = 1",
    "PRAGMA application_id = 1399549046",
};

// The position in this list is the contract: id is column 0 when read, and every later name has
// the same number as a result column and as a parameter of Insert (date is 8 in both). It must go
// on starting with "id, ", as Insert cuts those four characters off.
const char* const Columns = "id, text_hash, title, author, source, position, line, made, date, "
                            "seed, width, check_mode, rating, answers, output, number, format, "
                            "puzzle";

bool Exists(const std::string& path) {
    struct stat info;
    return stat(path.c_str(), &info) == 0;
}

// An open database that closes itself.
struct Database {
    sqlite3* Handle = nullptr;
    Database() = default;
    Database(const Database&) = delete;
    Database& operator=(const Database&) = delete;
    // SQLite refuses to close a connection that still has statements, so a Statement must be
    // declared after its Database and is thereby destroyed first. Closing a null handle does
    // nothing.
    ~Database() { sqlite3_close(Handle); }
};

// A prepared statement that finalizes itself.
struct Statement {
    sqlite3_stmt* Handle = nullptr;
    Statement() = default;
    Statement(const Statement&) = delete;
    Statement& operator=(const Statement&) = delete;
    ~Statement() { sqlite3_finalize(Handle); }
};

std::string Why(const std::string& path, sqlite3* db) {
    // A null handle means SQLite could not even allocate the connection, so there is no error code
    // to ask for. Otherwise this reads the connection's latest error, and must be called before
    // another SQLite call replaces it.
    int code = db != nullptr ? sqlite3_errcode(db) : SQLITE_CANTOPEN;
    if (code == SQLITE_BUSY || code == SQLITE_LOCKED)
        return path + ": the ledger is busy: another run kept it locked for " +
               std::to_string(LedgerWaitMilliseconds / 1000) + " s";
    if (code == SQLITE_NOTADB) return path + ": is not a ledger (not an SQLite database)";
    return path + ": ledger: " + (db != nullptr ? sqlite3_errmsg(db) : "cannot open");
}

// Opens the database; create makes a missing file. An existing ledger is
// opened for writing even to be read, so that the journal a run stopped in
// the middle of its transaction left behind is rolled back (SQLite opens it
// read-only by itself when the file cannot be written).
bool Open(const std::string& path, bool create, Database& db, std::string& problem) {
    // Without the create flag a missing file is an error, so a reader does not leave an empty
    // database behind.
    int flags = SQLITE_OPEN_READWRITE | (create ? SQLITE_OPEN_CREATE : 0);
    // SQLite usually hands back a handle even when opening fails; it holds the error text for Why,
    // and the caller's Database still closes it.
    if (sqlite3_open_v2(path.c_str(), &db.Handle, flags, nullptr) != SQLITE_OK) {
        problem = Why(path, db.Handle);
        return false;
    }
    // Without a timeout a locked ledger would fail at once; with it SQLite retries for up to the
    // wait, 10000 ms by default, before it reports busy.
    sqlite3_busy_timeout(db.Handle, LedgerWaitMilliseconds);
    return true;
}

bool Prepare(Database& db, const char* sql, Statement& statement) {
    return sqlite3_prepare_v2(db.Handle, sql, -1, &statement.Handle, nullptr) == SQLITE_OK;
}

// Zero is also a valid answer, so a caller tells failure from a real 0 by good alone.
int OneNumber(Database& db, const char* sql, bool& good) {
    Statement s;
    good = Prepare(db, sql, s) && sqlite3_step(s.Handle) == SQLITE_ROW;
    return good ? sqlite3_column_int(s.Handle, 0) : 0;
}

// Whether the database is a ledger this program reads (fresh: it has no
// table yet and takes the schema). False with the problem.
bool CheckSchema(const std::string& path, Database& db, bool& fresh, std::string& problem) {
    bool good = true;
    // SQLite reads the file lazily, so a file that is no database passes Open and fails here, at
    // the first query. The later queries are skipped after a failure, which leaves its error in
    // place for Why.
    int mark = OneNumber(db, "PRAGMA application_id", good);
    int version = good ? OneNumber(db, "PRAGMA user_version", good) : 0;
    int tables = good ? OneNumber(db, "SELECT count(*) FROM sqlite_schema", good) : 0;
    if (!good) {
        problem = Why(path, db.Handle);
        return false;
    }
    // All three must be zero: another program's database may well have no mark and no version, but
    // its tables keep it from being taken for an empty one. A file of zero bytes is a valid empty
    // database and counts as fresh.
    fresh = mark == 0 && version == 0 && tables == 0;
    if (fresh) return true;
    if (mark != LedgerMark) {
        problem = path + ": is an SQLite database but not a ledger of skelvn-batch";
        return false;
    }
    if (version != SchemaVersion) {
        problem = path + ": the ledger's schema is version " + std::to_string(version) +
                  "; this skelvn-batch reads version " + std::to_string(SchemaVersion);
        return false;
    }
    return true;
}

void BindText(Statement& s, int at, const std::string& text) {
    // The length is passed, so the text need not end at a zero byte, and SQLITE_TRANSIENT makes
    // SQLite copy it, so the string may go before the statement is stepped.
    sqlite3_bind_text(s.Handle, at, text.data(), static_cast<int>(text.size()), SQLITE_TRANSIENT);
}

// For the columns that allow NULL: date, rating and answers. ColumnText turns NULL back into an
// empty string, so the value survives the round trip; the NOT NULL columns need BindText, which
// stores an empty text as such.
void BindOptional(Statement& s, int at, const std::string& text) {
    if (text.empty())
        sqlite3_bind_null(s.Handle, at);
    else
        BindText(s, at, text);
}

std::string ColumnText(Statement& s, int at) {
    const auto* text = reinterpret_cast<const char*>(sqlite3_column_text(s.Handle, at));
    // The byte count is asked for after the text, since fetching the text may convert the value
    // and change its length.
    return text != nullptr
               ? std::string(text, static_cast<size_t>(sqlite3_column_bytes(s.Handle, at)))
               : "";
}

LedgerRecord RecordOfRow(Statement& s) {
    LedgerRecord r;
    r.Id = static_cast<long>(sqlite3_column_int64(s.Handle, 0));
    r.TextHash = ColumnText(s, 1);
    r.Title = ColumnText(s, 2);
    r.Author = ColumnText(s, 3);
    r.Source = ColumnText(s, 4);
    r.Position = static_cast<long>(sqlite3_column_int64(s.Handle, 5));
    r.Line = static_cast<long>(sqlite3_column_int64(s.Handle, 6));
    r.Made = ColumnText(s, 7);
    r.Date = ColumnText(s, 8);
    r.Seed = ColumnText(s, 9);
    r.Width = sqlite3_column_int(s.Handle, 10);
    r.Check = ColumnText(s, 11);
    r.Rating = ColumnText(s, 12);
    r.Answers = ColumnText(s, 13);
    r.Output = ColumnText(s, 14);
    r.Number = static_cast<long>(sqlite3_column_int64(s.Handle, 15));
    r.Format = ColumnText(s, 16);
    const void* blob = sqlite3_column_blob(s.Handle, 17);
    int size = sqlite3_column_bytes(s.Handle, 17);
    // SQLite returns a null pointer for a blob of length zero as well as for NULL, and a string
    // must not be built from one.
    r.Puzzle = blob != nullptr
                   ? std::string(static_cast<const char*>(blob), static_cast<size_t>(size))
                   : "";
    return r;
}

// Opens an existing ledger to read it.
bool OpenToRead(const std::string& path, Database& db, std::string& problem) {
    if (!Exists(path)) {
        problem = path + ": no such ledger";
        return false;
    }
    bool fresh = false;
    return Open(path, false, db, problem) && CheckSchema(path, db, fresh, problem);
}

bool Insert(Database& db, const LedgerRecord& r) {
    // Skipping "id, " leaves 17 names for the 17 placeholders; SQLite then assigns the id itself,
    // as the column is an INTEGER PRIMARY KEY.
    std::string sql = std::string("INSERT INTO puzzles (") + (Columns + 4) +
                      ") VALUES (?,?,?,?,?,?,?,?,?,?,?,?,?,?,?,?,?)";
    Statement s;
    if (!Prepare(db, sql.c_str(), s)) return false;
    BindText(s, 1, r.TextHash);
    BindText(s, 2, r.Title);
    BindText(s, 3, r.Author);
    BindText(s, 4, r.Source);
    sqlite3_bind_int64(s.Handle, 5, r.Position);
    sqlite3_bind_int64(s.Handle, 6, r.Line);
    BindText(s, 7, r.Made);
    BindOptional(s, 8, r.Date);
    BindText(s, 9, r.Seed);
    sqlite3_bind_int(s.Handle, 10, r.Width);
    BindText(s, 11, r.Check);
    BindOptional(s, 12, r.Rating);
    BindOptional(s, 13, r.Answers);
    BindText(s, 14, r.Output);
    sqlite3_bind_int64(s.Handle, 15, r.Number);
    BindText(s, 16, r.Format);
    sqlite3_bind_blob(s.Handle, 17, r.Puzzle.data(), static_cast<int>(r.Puzzle.size()),
                      SQLITE_TRANSIENT);
    return sqlite3_step(s.Handle) == SQLITE_DONE;
}

bool Run(Database& db, const char* sql) {
    return sqlite3_exec(db.Handle, sql, nullptr, nullptr, nullptr) == SQLITE_OK;
}

// Characters of UTF-8 text (for the table's columns).
size_t Shown(const std::string& utf8) {
    // Counts the bytes that do not continue a character (continuation bytes are 10xxxxxx in
    // binary): "é" is C3 A9, and only C3 counts.
    return static_cast<size_t>(std::count_if(utf8.begin(), utf8.end(), [](char c) {
        return (static_cast<unsigned char>(c) & 0xC0) != 0x80;
    }));
}

std::string Padded(const std::string& text, size_t width) {
    // The comparison comes first because the sizes are unsigned: a text wider than the column
    // would otherwise ask for a huge number of blanks.
    return text + std::string(width > Shown(text) ? width - Shown(text) : 0, ' ');
}

// A table cell: at most 40 characters (a longer text ends in "...").
std::string Cell(const std::string& text) {
    if (Shown(text) <= 40) return text;
    std::string cut;
    size_t characters = 0;
    for (char c : text) {
        // Stops at the first byte of the 38th character, so the 37th keeps all its bytes and no
        // character is split. A text of 41 characters becomes 37 and three dots, 40 in all.
        if ((static_cast<unsigned char>(c) & 0xC0) != 0x80 && ++characters > 37) break;
        cut += c;
    }
    return cut + "...";
}

// Quotes only a field that holds a comma, a quote mark or a line break, and doubles the quote
// marks inside: a "b" becomes "a ""b""".
std::string CsvField(const std::string& text) {
    if (text.find_first_of(",\"\r\n") == std::string::npos) return text;
    std::string quoted = "\"";
    for (char c : text) {
        if (c == '"') quoted += '"';
        quoted += c;
    }
    return quoted + "\"";
}

} // namespace

std::string QuoteTextHash(const std::string& cp437) {
    uint64_t hash = 14695981039346656037ULL; // FNV-1a, 64 bits
    for (char c : UpperCase(cp437)) {
        auto b = static_cast<uint8_t>(c);
        // Control characters, blanks and the delimiters leave no trace in the hash, so texts
        // differing only in these get the same one. The hashes are stored, so changing what is
        // skipped or how case is folded would stop old records from matching.
        if (b <= 32 || DelimiterSet[b]) continue;
        hash = (hash ^ b) * 1099511628211ULL;
    }
    char text[17];
    std::snprintf(text, sizeof text, "%016llx", static_cast<unsigned long long>(hash));
    return text;
}

bool ReadLedgerHashes(const std::string& path, std::unordered_set<std::string>* hashes,
                      std::string& problem) {
    if (!Exists(path)) return true;
    Database db;
    bool fresh = false;
    if (!Open(path, false, db, problem) || !CheckSchema(path, db, fresh, problem)) return false;
    // A fresh database has no puzzles table yet, so the query below would fail to prepare. Null
    // hashes ask for the check alone.
    if (fresh || hashes == nullptr) return true;
    Statement s;
    if (!Prepare(db, "SELECT text_hash FROM puzzles", s)) {
        problem = Why(path, db.Handle);
        return false;
    }
    int step;
    while ((step = sqlite3_step(s.Handle)) == SQLITE_ROW)
        hashes->insert(ColumnText(s, 0));
    // The loop ends on anything but a row; only SQLITE_DONE means that the whole table was read.
    if (step != SQLITE_DONE) {
        problem = Why(path, db.Handle);
        return false;
    }
    return true;
}

namespace {

// Whether the ledger holds a quote of the text hash.
bool HoldsText(Database& db, const std::string& hash) {
    Statement s;
    if (!Prepare(db, "SELECT 1 FROM puzzles WHERE text_hash = ? LIMIT 1", s)) return false;
    BindText(s, 1, hash);
    return sqlite3_step(s.Handle) == SQLITE_ROW;
}

} // namespace

bool WriteLedger(const std::string& path, const std::vector<LedgerRecord>& records,
                 std::vector<long>* alreadyHeld, std::string& problem) {
    // Must be asked before Open, which creates a missing file; it decides whether a failed run may
    // delete the file.
    bool existed = Exists(path);
    bool good = false;
    {
        // The inner block closes the connection before the unlink below.
        Database db;
        if (!Open(path, true, db, problem)) return false;
        bool fresh = false;
        // IMMEDIATE takes the write lock at once: the schema is read under it.
        if (!Run(db, "BEGIN IMMEDIATE")) {
            problem = Why(path, db.Handle);
        } else if (CheckSchema(path, db, fresh, problem)) {
            // From here each step runs only if good still holds, so the first failure stops the
            // rest and its error is the one reported.
            good = true;
            if (fresh)
                for (const char* sql : CreateSchema)
                    good = good && Run(db, sql);
            // Another run may have recorded a quote since this one read the
            // ledger: told, as both runs have made it.
            if (alreadyHeld != nullptr && !fresh)
                for (const LedgerRecord& r : records)
                    if (HoldsText(db, r.TextHash)) alreadyHeld->push_back(r.Number);
            for (const LedgerRecord& r : records)
                good = good && Insert(db, r);
            good = good && Run(db, "COMMIT");
            // Asked before the ROLLBACK, whose own result would replace the error.
            if (!good) problem = Why(path, db.Handle);
        }
        if (!good) Run(db, "ROLLBACK");
    }
    if (!good && !existed) unlink(path.c_str());
    return good;
}

bool ReadLedgerRecord(const std::string& path, long id, LedgerRecord& record,
                      std::string& problem) {
    Database db;
    if (!OpenToRead(path, db, problem)) return false;
    std::string sql = std::string("SELECT ") + Columns + " FROM puzzles WHERE id = ?";
    Statement s;
    if (!Prepare(db, sql.c_str(), s)) {
        problem = Why(path, db.Handle);
        return false;
    }
    sqlite3_bind_int64(s.Handle, 1, id);
    int step = sqlite3_step(s.Handle);
    if (step == SQLITE_ROW) {
        record = RecordOfRow(s);
        return true;
    }
    // SQLITE_DONE on the first step means that no row has this id; anything else is a real error.
    problem = step == SQLITE_DONE ? path + ": the ledger holds no puzzle " + std::to_string(id)
                                  : Why(path, db.Handle);
    return false;
}

bool ListLedger(const std::string& path, bool csv, std::string& out, std::string& problem) {
    Database db;
    if (!OpenToRead(path, db, problem)) return false;
    std::string sql = std::string("SELECT ") + Columns + " FROM puzzles ORDER BY id";
    Statement s;
    bool good = true;
    bool fresh = OneNumber(db, "SELECT count(*) FROM sqlite_schema", good) == 0;
    std::vector<std::vector<std::string>> rows;
    // The headings are row 0, and their order must match the fields pushed below and the indexes
    // picked for the table. "puzzle" is the ledger's id, "number" the puzzle's place in its
    // output.
    rows.push_back({"puzzle", "made", "date", "source", "quote", "line", "width", "check", "seed",
                    "rating", "answers", "output", "number", "format", "title", "author",
                    "text hash"});
    if (!fresh) {
        if (!Prepare(db, sql.c_str(), s)) {
            problem = Why(path, db.Handle);
            return false;
        }
        int step;
        while ((step = sqlite3_step(s.Handle)) == SQLITE_ROW) {
            LedgerRecord r = RecordOfRow(s);
            rows.push_back({std::to_string(r.Id), r.Made, r.Date, r.Source,
                            std::to_string(r.Position), std::to_string(r.Line),
                            std::to_string(r.Width), r.Check, r.Seed, r.Rating, r.Answers, r.Output,
                            std::to_string(r.Number), r.Format, r.Title, r.Author, r.TextHash});
        }
        if (step != SQLITE_DONE) {
            problem = Why(path, db.Handle);
            return false;
        }
    }
    // Cleared only once every row has been read, so a failure leaves the caller's text alone.
    out.clear();
    if (csv) {
        for (const auto& row : rows) {
            for (size_t i = 0; i < row.size(); ++i)
                out += (i > 0 ? "," : "") + CsvField(row[i]);
            out += "\r\n";
        }
        return true;
    }
    // The table: the columns a reader scans, each as wide as its longest cell.
    const size_t shown[] = {0, 1, 2, 3, 4, 6, 12, 14, 15};
    // Indexed by the full row's column number, so the columns left out just stay 0. The heading
    // row is measured too, and each cell as Cell cuts it, so no column is wider than 40.
    std::vector<size_t> widths(rows[0].size(), 0);
    for (const auto& row : rows)
        for (size_t i : shown)
            widths[i] = std::max(widths[i], Shown(Cell(row[i])));
    for (const auto& row : rows) {
        std::string line;
        for (size_t i : shown)
            line += Padded(Cell(row[i]), widths[i]) + "  ";
        out += TrimTrail(line) + "\n";
    }
    if (rows.size() == 1) out += "(no puzzles yet)\n";
    return true;
}
