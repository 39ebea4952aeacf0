// The ledger on a real SQLite database: its records and schema version,
// --fresh over two runs (the same text from another file counting as used),
// --remake byte for byte, --list as a table and as CSV, files that are no
// ledger refused, a busy ledger waited for and then reported, a run killed
// between its output and its ledger leaving the ledger as it was, and two
// runs at once on one ledger.
#include "batch/Ledger.h"
#include "BatchFixture.h"
#include <chrono>
#include <csignal>
#include <fcntl.h>
#include <sqlite3.h>
#include <sys/wait.h>
#include <thread>
#include <unistd.h>

namespace {

// A connection of the test's own to the ledger.
struct Connection {
    sqlite3* Db = nullptr;
    // The open's result is not checked here. A ledger that cannot be opened shows up later as
    // "(error)" from One or false from Run.
    explicit Connection(const std::string& path) { sqlite3_open(path.c_str(), &Db); }
    ~Connection() { sqlite3_close(Db); }
    // The destructor closes Db, so a copy would close the same handle twice.
    Connection(const Connection&) = delete;
    Connection& operator=(const Connection&) = delete;
    // Gives the first column of the first row as text, so counts are compared as strings such as
    // "2". SQL that does not compile, or yields no row, gives "(error)", while an SQL NULL gives
    // an empty string.
    std::string One(const char* sql) {
        sqlite3_stmt* s = nullptr;
        std::string value = "(error)";
        if (sqlite3_prepare_v2(Db, sql, -1, &s, nullptr) == SQLITE_OK &&
            sqlite3_step(s) == SQLITE_ROW) {
            // The text belongs to the statement and is gone once it is finalized, so it is copied
            // into value first.
            const unsigned char* text = sqlite3_column_text(s, 0);
            value = text != nullptr ? reinterpret_cast<const char*>(text) : "";
        }
        // Finalized on every path: a statement left open could hold its read lock on the ledger
        // and would keep sqlite3_close from closing the connection. Finalizing null, after a
        // failed prepare, does nothing.
        sqlite3_finalize(s);
        return value;
    }
    bool Run(const char* sql) {
        return sqlite3_exec(Db, sql, nullptr, nullptr, nullptr) == SQLITE_OK;
    }
};

class LedgerTest : public BatchTest {
  protected:
    ScratchDirectory Scratch;
    std::string Ledger;
    std::string Quotes;
    void SetUp() override {
        BatchTest::SetUp();
        // This wait is shared by the whole process, and one test shortens it to 300, so it is set
        // both before and after each test.
        LedgerWaitMilliseconds = 10000;
        Ledger = Scratch.Path("ledger.db");
        std::string file;
        const char* const texts[] = {
            "Well done is better than well said.",
            "Go confidently in the direction of your dreams.",
            "Lost time is never found again.",
            "The road is always better than the inn.",
            "To err is human, to forgive divine.",
            "Experience is the name everyone gives to their mistakes.",
        };
        for (const char* text : texts)
            file += std::string(text) + "\n% Someone\n\n";
        Quotes = Scratch.Write("quotes.txt", file);
    }
    void TearDown() override { LedgerWaitMilliseconds = 10000; }

    // Adds the ledger, a fixed seed of 5 and --quiet to the arguments. Tests that must leave out
    // the seed, or use another ledger, call RunProgram themselves.
    int Run(std::vector<std::string> args, std::string* messages = nullptr) {
        args.insert(args.end(), {"--ledger", Ledger, "--seed", "5", "--quiet"});
        return RunProgram(args, messages);
    }

    // Runs the program (the built skelvn-batch beside the test) as a process
    // of its own, its messages into the file given (dropped without one); its
    // pid. A fork alone would share this process's view of the ledger's locks.
    pid_t Start(const std::vector<std::string>& args, const std::string& messages = "/dev/null") {
        // /proc/self/exe links to the running test binary, so the program is found beside it
        // whatever the working directory is.
        std::string program =
            std::filesystem::read_symlink("/proc/self/exe").parent_path() / "skelvn-batch";
        std::vector<std::string> all = args;
        all.insert(all.begin(), program);
        // These pointers lead into the strings of all, which must therefore not change or grow
        // before execv. The list is built before the fork, leaving the child only a few system
        // calls to make.
        std::vector<char*> argv;
        argv.reserve(all.size() + 1);
        for (std::string& a : all)
            argv.push_back(a.data());
        argv.push_back(nullptr);
        // Empties the stdio buffers so that the child does not start with a copy of output not yet
        // written.
        std::fflush(nullptr);
        pid_t pid = fork();
        if (pid == 0) {
            int out = open(messages.c_str(), O_WRONLY | O_CREAT | O_TRUNC, 0600);
            dup2(out, STDERR_FILENO);
            execv(program.c_str(), argv.data());
            // Reached only when execv fails. _exit skips the exit handlers and destructors
            // inherited from the test process, and 127 is what a shell gives for a command it
            // cannot run.
            _exit(127);
        }
        return pid;
    }
    // Gives the exit code, or 128 plus the signal's number for a process killed by one, as a shell
    // does: SIGKILL, 9, gives 137.
    static int Wait(pid_t pid) {
        int status = 0;
        waitpid(pid, &status, 0);
        return WIFEXITED(status) ? WEXITSTATUS(status) : 128 + WTERMSIG(status);
    }
};

TEST_F(LedgerTest, RecordsEveryPuzzleInAVersionedSchema) {
    // The titles expected below have English day and month names, so the locale is fixed for this
    // run.
    setenv("LC_ALL", "C", 1);
    // The one date given is the first puzzle's and the second takes the next day; starting on the
    // 31st makes that step cross into February.
    ASSERT_EQ(Run({Quotes, "--count", "2", "--dates", "2027-01-31", "-o", Scratch.Path("a.txt")}),
              0);
    unsetenv("LC_ALL");
    Connection c(Ledger);
    EXPECT_EQ(c.One("PRAGMA user_version"), "1");
    EXPECT_EQ(c.One("SELECT count(*) FROM puzzles"), "2");
    EXPECT_EQ(c.One("SELECT group_concat(title, '|') FROM puzzles"),
              "Sunday 31 January 2027|Monday 1 February 2027");
    EXPECT_EQ(c.One("SELECT group_concat(date, '|') FROM puzzles"), "2027-01-31|2027-02-01");
    // Joining with || gives NULL if any part is NULL, so a single field left unrecorded spoils the
    // whole string. The 2,4,2,5 are the quote's position, its line in the file, the puzzle's
    // number and the seed that Run adds.
    EXPECT_EQ(c.One("SELECT author || ',' || position || ',' || line || ',' || number || ',' || "
                    "seed || ',' || check_mode || ',' || format FROM puzzles WHERE id = 2"),
              "Someone,2,4,2,5,strict,text");
    EXPECT_EQ(c.One("SELECT source FROM puzzles WHERE id = 1"), Quotes);
    EXPECT_EQ(c.One("SELECT output FROM puzzles WHERE id = 1"), Scratch.Path("a.txt"));
    // Neither a rating nor --unique was asked for, so both columns must be NULL rather than empty
    // or zero.
    EXPECT_EQ(c.One("SELECT count(*) FROM puzzles WHERE width BETWEEN 10 AND 80 AND answers IS "
                    "NULL AND rating IS NULL AND made LIKE '2%'"),
              "2");
    // --unique records the answer count's summary.
    ASSERT_EQ(Run({Quotes, "-q", "3", "--unique", "-o", Scratch.Path("b.txt")}), 0);
    // The 14 characters compared are exactly "answer unique,"; what follows in the summary is left
    // open. The row is number 3 because the first run recorded two.
    EXPECT_EQ(c.One("SELECT substr(answers, 1, 14) FROM puzzles WHERE id = 3"), "answer unique,");
}

TEST_F(LedgerTest, FreshLeavesOutWhatTheLedgerHoldsByText) {
    std::string messages;
    ASSERT_EQ(Run({Quotes, "--count", "3", "-o", Scratch.Path("a.txt")}), 0);
    // The count applies to what is left after the used quotes are taken out: 1 to 3 are skipped,
    // so this run makes 4 to 6 instead of making nothing.
    ASSERT_EQ(Run({Quotes, "--fresh", "--count", "3", "-o", Scratch.Path("b.txt")}, &messages), 0);
    EXPECT_NE(messages.find("--fresh: 3 quotes left out: the ledger holds them already"),
              std::string::npos)
        << messages;
    Connection c(Ledger);
    EXPECT_EQ(c.One("SELECT group_concat(position, ',') FROM puzzles"), "1,2,3,4,5,6");
    EXPECT_EQ(c.One("SELECT count(DISTINCT text_hash) FROM puzzles"), "6");
    // Every quote used: nothing is left, and nothing is written or recorded.
    EXPECT_EQ(Run({Quotes, "--fresh", "-o", Scratch.Path("c.txt")}, &messages), ExitBadInput);
    EXPECT_NE(messages.find("no quote is left to make: the ledger holds every one chosen"),
              std::string::npos)
        << messages;
    EXPECT_FALSE(std::filesystem::exists(Scratch.Path("c.txt")));
    // The same quote in another file, its lines broken and spaced otherwise, is used too.
    std::string other = Scratch.Write("other.txt", "LOST  time is\nnever found again\n\n"
                                                   "A new quote, never made before.\n\n");
    // The first quote here differs from the recorded one in case, spacing, line break and final
    // full stop, yet has to count as the same text.
    ASSERT_EQ(Run({other, "--fresh", "-o", Scratch.Path("d.txt")}, &messages), 0);
    EXPECT_NE(messages.find("--fresh: 1 quote left out"), std::string::npos) << messages;
    // Six puzzles are recorded already, so the new one gets id 7. Its position stays 2, its place
    // in the file, although the quote before it was left out.
    EXPECT_EQ(c.One("SELECT position || ' ' || source FROM puzzles WHERE id = 7"), "2 " + other);
}

TEST_F(LedgerTest, RemakeWritesAPuzzleAgainByteForByte) {
    ASSERT_EQ(Run({Quotes, "-q", "all", "--copyright", "(c) Tests", "-o", Scratch.Path("all.txt")}),
              0);
    std::string all = Scratch.Read("all.txt");
    std::vector<std::string> pieces;
    // Cuts the output at its form feeds, which stand between pages: five feeds give six pieces. At
    // the last piece find gives npos, and substr then takes the rest of the string.
    for (size_t start = 0;;) {
        size_t feed = all.find('\f', start);
        pieces.push_back(all.substr(start, feed - start));
        if (feed == std::string::npos) break;
        start = feed + 1;
    }
    ASSERT_EQ(pieces.size(), 6u);
    // The first, a middle and the last page: the pieces hold no form feed, so a remade page must
    // not bring one from either side.
    for (int n : {1, 4, 6}) {
        SCOPED_TRACE(n);
        std::string remade = Scratch.Path("r" + std::to_string(n) + ".txt");
        ResetBatchState(); // nothing of the first run is left to help
        // Neither the quotes file nor a seed is passed, so the same bytes can only come from what
        // the ledger recorded.
        ASSERT_EQ(RunProgram({"--ledger", Ledger, "--remake", std::to_string(n), "-o", remade}), 0);
        // Ledger ids start at 1 and the pieces at 0.
        EXPECT_EQ(ReadHostFile(remade), pieces[static_cast<size_t>(n - 1)]);
    }
    // A page keeps its number and title; another format can be asked for.
    ASSERT_EQ(Run({Quotes, "-q", "2", "--format", "html", "-o", Scratch.Path("two.html")}), 0);
    ResetBatchState();
    ASSERT_EQ(RunProgram({"--ledger", Ledger, "--remake", "7", "-o", Scratch.Path("again.html")}),
              0);
    EXPECT_EQ(Scratch.Read("again.html"), Scratch.Read("two.html"));
    ASSERT_EQ(RunProgram({"--ledger", Ledger, "--remake", "7", "--format", "utf8", "-o",
                          Scratch.Path("again.txt")}),
              0);
    EXPECT_NE(Scratch.Read("again.txt").find("Someone"), std::string::npos);
    // A playable page written again to a name ending .html stays a playable page.
    ASSERT_EQ(Run({Quotes, "-q", "3", "--format", "web", "-o", Scratch.Path("web.html")}), 0);
    ResetBatchState();
    ASSERT_EQ(RunProgram({"--ledger", Ledger, "--remake", "8", "-o", Scratch.Path("web2.html")}),
              0);
    EXPECT_EQ(Scratch.Read("web2.html"), Scratch.Read("web.html"));

    std::string messages;
    // A number the ledger lacks is bad input, while the combinations of options refused below are
    // bad usage; the two have different exit codes.
    EXPECT_EQ(RunProgram({"--ledger", Ledger, "--remake", "99"}, &messages), ExitBadInput);
    EXPECT_EQ(messages, "skelvn-batch: " + Ledger + ": the ledger holds no puzzle 99\n");
    EXPECT_EQ(RunProgram({Quotes, "--ledger", Ledger, "--remake", "1"}, &messages), ExitBadUsage);
    EXPECT_EQ(RunProgram({"--ledger", Ledger, "--remake", "1", "--copyright", "x"}, &messages),
              ExitBadUsage);
    EXPECT_NE(
        messages.find("--remake writes the puzzle as recorded: --copyright cannot go with it"),
        std::string::npos)
        << messages;
    EXPECT_EQ(RunProgram({"--remake", "1"}, &messages), ExitBadUsage);
    EXPECT_NE(messages.find("--remake works on a ledger: give --ledger FILE too"),
              std::string::npos);
}

TEST_F(LedgerTest, ListsTheLedgerAsATableOrCsv) {
    ASSERT_EQ(Run({Quotes, "--count", "2", "-o", Scratch.Path("a.txt")}), 0);
    // The list goes to standard output, which RunProgram does not hand back, so it is captured.
    // The exit code is kept and checked only after the capture has ended, or a failing ASSERT
    // would return with the capture still on.
    testing::internal::CaptureStdout();
    int code = RunProgram({"--ledger", Ledger, "--list"});
    std::string table = testing::internal::GetCapturedStdout();
    ASSERT_EQ(code, 0);
    // rfind with position 0 looks only at the very start, so this tests that the table begins with
    // its heading.
    EXPECT_EQ(table.rfind("puzzle  made  ", 0), 0u) << table;
    EXPECT_NE(table.find("\n1       20"), std::string::npos) << table;
    EXPECT_NE(table.find("Someone\n"), std::string::npos) << table;
    // One line of headings and one for each of the two puzzles.
    EXPECT_EQ(std::count(table.begin(), table.end(), '\n'), 3);

    testing::internal::CaptureStdout();
    code = RunProgram({"--ledger", Ledger, "--list", "--format", "csv"});
    std::string csv = testing::internal::GetCapturedStdout();
    ASSERT_EQ(code, 0);
    EXPECT_EQ(csv.rfind("puzzle,made,date,source,quote,line,width,check,seed,rating,answers,"
                        "output,number,format,title,author,text hash\r\n",
                        0),
              0u)
        << csv;
    // The two empty fields after seed 5 are the rating and the answers, and the one after "text"
    // is the title: values that were never recorded are left empty in the CSV.
    EXPECT_NE(csv.find(",strict,5,,," + Scratch.Path("a.txt") + ",2,text,,Someone,"),
              std::string::npos)
        << csv;
    std::string messages;
    EXPECT_EQ(RunProgram({"--ledger", Scratch.Path("none.db"), "--list"}, &messages), ExitBadInput);
    EXPECT_NE(messages.find("none.db: no such ledger"), std::string::npos);
    // SQLite creates a missing database by default, so listing must not leave an empty one behind
    // for a mistyped name.
    EXPECT_FALSE(std::filesystem::exists(Scratch.Path("none.db")));
    EXPECT_EQ(RunProgram({"--ledger", Ledger, "--list", "--format", "pdf"}), ExitBadUsage);
}

TEST_F(LedgerTest, AFileThatIsNoLedgerIsRefusedAndLeftAlone) {
    std::string messages;
    std::string other = Scratch.Path("other.db");
    {
        // A valid database with somebody else's table in it. The block closes the connection
        // before the bytes are read for comparison.
        Connection c(other);
        ASSERT_TRUE(c.Run("CREATE TABLE mine (x)"));
    }
    std::string before = ReadHostFile(other);
    EXPECT_EQ(RunProgram({Quotes, "-o", Scratch.Path("a.txt"), "--ledger", other}, &messages),
              ExitBadInput);
    EXPECT_NE(messages.find(other + ": is an SQLite database but not a ledger of skelvn-batch"),
              std::string::npos)
        << messages;
    EXPECT_FALSE(std::filesystem::exists(Scratch.Path("a.txt"))); // refused before any work
    EXPECT_EQ(ReadHostFile(other), before);
    std::string text = Scratch.Write("text.db", "just some text, not a database at all\n");
    EXPECT_EQ(RunProgram({Quotes, "--ledger", text}, &messages), ExitBadInput);
    EXPECT_NE(messages.find("is not a ledger"), std::string::npos) << messages;
    // A later schema is not written into.
    ASSERT_EQ(Run({Quotes, "-o", Scratch.Path("a.txt")}), 0);
    {
        Connection c(Ledger);
        // Only the version number changes; the tables stay as version 1 made them, so the refusal
        // must come from the number alone.
        ASSERT_TRUE(c.Run("PRAGMA user_version = 2"));
    }
    EXPECT_EQ(Run({Quotes, "-o", Scratch.Path("a.txt")}, &messages), ExitBadInput);
    EXPECT_NE(messages.find("the ledger's schema is version 2; this skelvn-batch reads version 1"),
              std::string::npos)
        << messages;
    // A run that fails makes no ledger.
    EXPECT_EQ(RunProgram({Quotes, "--ledger", Scratch.Path("new.db"), "-o", "/no/such/dir/x.txt"}),
              ExitBadInput);
    EXPECT_FALSE(std::filesystem::exists(Scratch.Path("new.db")));
}

TEST_F(LedgerTest, ABusyLedgerIsWaitedForThenReported) {
    ASSERT_EQ(Run({Quotes, "-q", "1", "-o", Scratch.Path("a.txt")}), 0);
    // The holder opens the ledger only after a first run has made it, and its transaction lasts
    // until the ROLLBACK below.
    Connection holder(Ledger);
    ASSERT_TRUE(holder.Run("BEGIN IMMEDIATE")); // another run writing: it can still be read
    // Shortened only now, so that the test need not sit through the full ten seconds.
    LedgerWaitMilliseconds = 300;
    std::string messages;
    auto start = std::chrono::steady_clock::now();
    // The output is written before the ledger, so this run fails with its puzzles already in
    // place, which the message must tell.
    EXPECT_EQ(Run({Quotes, "-q", "2", "-o", Scratch.Path("b.txt")}, &messages), ExitBadInput);
    // Proves that the run kept trying for the whole wait instead of giving up at the first busy
    // answer.
    EXPECT_GE(std::chrono::steady_clock::now() - start, std::chrono::milliseconds(300));
    EXPECT_NE(messages.find(Ledger + ": the ledger is busy: another run kept it locked"),
              std::string::npos)
        << messages;
    EXPECT_NE(messages.find("; the puzzles are written but not recorded"), std::string::npos);
    EXPECT_TRUE(std::filesystem::exists(Scratch.Path("b.txt")));
    ASSERT_TRUE(holder.Run("ROLLBACK"));
    EXPECT_EQ(holder.One("SELECT count(*) FROM puzzles"), "1");
}

TEST_F(LedgerTest, ARunKilledBetweenItsOutputAndItsLedgerLeavesTheLedgerAsItWas) {
    ASSERT_EQ(Run({Quotes, "--count", "2", "-o", Scratch.Path("a.txt")}), 0);
    // The raw bytes, compared again at the end: equal row counts alone would not show a page that
    // had been touched.
    std::string before = ReadHostFile(Ledger);
    Connection holder(Ledger);
    // Holding the ledger keeps the run waiting once its output is in place.
    ASSERT_TRUE(holder.Run("BEGIN IMMEDIATE"));
    std::string out = Scratch.Path("b.txt");
    pid_t run = Start({Quotes, "-q", "all", "--ledger", Ledger, "-o", out});
    // Looks every 50 ms, up to 600 times, so a run that never writes its output fails the test
    // after about 30 seconds instead of hanging it.
    for (int i = 0; i < 600 && !std::filesystem::exists(out); ++i)
        std::this_thread::sleep_for(std::chrono::milliseconds(50));
    ASSERT_TRUE(std::filesystem::exists(out));
    // Gives the run time to get from its finished output to waiting for the ledger, where the kill
    // is meant to hit it.
    std::this_thread::sleep_for(std::chrono::milliseconds(100));
    kill(run, SIGKILL);
    // Ending by the signal shows that the run was still going when killed; one that had already
    // finished would give its own exit code.
    EXPECT_EQ(Wait(run), 128 + SIGKILL);
    ASSERT_TRUE(holder.Run("ROLLBACK"));
    EXPECT_EQ(holder.One("PRAGMA integrity_check"), "ok");
    EXPECT_EQ(holder.One("SELECT count(*) FROM puzzles"), "2");
    // The holder changed nothing in its transaction either, so the file must match byte for byte.
    EXPECT_EQ(ReadHostFile(Ledger), before);
}

TEST_F(LedgerTest, ATransactionStoppedHalfWayIsRolledBackByTheNextRun) {
    ASSERT_EQ(Run({Quotes, "--count", "2", "-o", Scratch.Path("a.txt")}), 0);
    // A writer that dies inside its transaction, its changes already spilled
    // into the file: the journal it leaves behind holds the pages as they were.
    std::fflush(nullptr);
    pid_t writer = fork();
    if (writer == 0) {
        sqlite3* db = nullptr;
        sqlite3_open(Ledger.c_str(), &db);
        // With a cache of one page SQLite cannot keep the changes in memory and has to write them
        // into the file before any commit.
        sqlite3_exec(db, "PRAGMA cache_size = 1; BEGIN IMMEDIATE", nullptr, nullptr, nullptr);
        // 200 rows of 4000 bytes make some 800,000 bytes, far more than that cache holds. Each row
        // copies the fields of an existing one, and only the puzzle itself is replaced by zeros.
        for (int i = 0; i < 200; ++i)
            sqlite3_exec(db,
                         "INSERT INTO puzzles (text_hash, title, author, source, position, line, "
                         "made, seed, width, check_mode, output, number, format, puzzle) SELECT "
                         "text_hash, title, author, source, position, line, made, seed, width, "
                         "check_mode, output, number, format, zeroblob(4000) FROM puzzles LIMIT 1",
                         nullptr, nullptr, nullptr);
        // Closing the connection would roll the transaction back and remove the journal, which is
        // just what must stay behind here.
        _exit(0); // no COMMIT, no close
    }
    ASSERT_EQ(Wait(writer), 0);
    // Without the journal there would be nothing to roll back, and the checks below would prove
    // nothing.
    ASSERT_TRUE(std::filesystem::exists(Ledger + "-journal"));
    std::string messages;
    // --fresh has to read the ledger first, and so sees it as rolled back: quotes 1 and 2 are used
    // and quote 3 is made.
    ASSERT_EQ(Run({Quotes, "--fresh", "--count", "1", "-o", Scratch.Path("b.txt")}, &messages), 0)
        << messages;
    Connection c(Ledger);
    EXPECT_EQ(c.One("PRAGMA integrity_check"), "ok");
    EXPECT_EQ(c.One("SELECT group_concat(position, ',') FROM puzzles"), "1,2,3");
}

TEST_F(LedgerTest, FreshTellsOfAQuoteAnotherRunRecordedMeanwhile) {
    // Records the last quote, leaving the first one free for the --fresh run to choose.
    ASSERT_EQ(Run({Quotes, "-q", "6", "-o", Scratch.Path("a.txt")}), 0);
    Connection holder(Ledger);
    ASSERT_TRUE(holder.Run("BEGIN IMMEDIATE"));
    std::string out = Scratch.Path("b.txt");
    std::string said = Scratch.Path("said.txt");
    pid_t run = Start(
        {Quotes, "--fresh", "--count", "1", "--seed", "5", "--ledger", Ledger, "-o", out}, said);
    for (int i = 0; i < 600 && !std::filesystem::exists(out); ++i)
        std::this_thread::sleep_for(std::chrono::milliseconds(50));
    // Once the output exists the run has made its choice, so a change to the ledger now comes too
    // late to alter it.
    ASSERT_TRUE(std::filesystem::exists(out));
    // Meanwhile another run records the same quote (the first).
    std::string sql = "UPDATE puzzles SET text_hash = '" +
                      QuoteTextHash("Well done is better than well said.") + "'";
    // The ledger has a single row, so the UPDATE needs no WHERE. It turns the record of quote 6
    // into one of quote 1 without adding a row, which is why the final count is 2.
    ASSERT_TRUE(holder.Run(sql.c_str()));
    // Releases the lock the run is waiting for. The run then records its puzzle and still
    // succeeds: the repeated quote is reported, not refused.
    ASSERT_TRUE(holder.Run("COMMIT"));
    EXPECT_EQ(Wait(run), 0);
    EXPECT_NE(ReadHostFile(said).find("--fresh: puzzle 1 has a quote that another run recorded "
                                      "while this one ran; both made it"),
              std::string::npos)
        << ReadHostFile(said);
    EXPECT_EQ(holder.One("SELECT count(*) FROM puzzles"), "2");
}

TEST_F(LedgerTest, TwoRunsAtOnceOnOneLedger) {
    std::string many;
    for (int n = 1; n <= 40; ++n)
        many += "Line number " + std::to_string(n) + " of the many made at once.\n\n";
    std::string quotes = Scratch.Write("many.txt", many);
    // Both are started before either is waited for, and no earlier run has made the ledger, so
    // they may also meet while creating it.
    pid_t first = Start({quotes, "-q", "all", "--ledger", Ledger, "-o", Scratch.Path("one.txt")});
    pid_t second = Start({quotes, "-q", "all", "--ledger", Ledger, "-o", Scratch.Path("two.txt")});
    EXPECT_EQ(Wait(first), 0);
    EXPECT_EQ(Wait(second), 0);
    Connection c(Ledger);
    EXPECT_EQ(c.One("PRAGMA integrity_check"), "ok");
    // Without --fresh the same 40 quotes are recorded by both runs, 2 x 40 rows.
    EXPECT_EQ(c.One("SELECT count(*) FROM puzzles"), "80");
    EXPECT_EQ(c.One("SELECT count(DISTINCT output) FROM puzzles"), "2");
    // One output having 40 rows settles the other too, as there are two outputs and 80 rows in
    // all.
    EXPECT_EQ(c.One("SELECT count(*) FROM puzzles GROUP BY output HAVING count(*) = 40 LIMIT 1"),
              "40");
}

} // namespace
