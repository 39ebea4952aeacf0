// skelvn-batch on inputs that are not what they should be: names holding
// control characters quoted on standard error, a device, a pipe or a
// directory given as the quote file, the word list or the output, and word
// lists past the bounds of what a list may hold.
#include "BatchFixture.h"
#include "batch/OutputFile.h"
#include "batch/ShownNames.h"
#include "batch/WordList.h"
#include <fcntl.h>
#include <sys/stat.h>
#include <thread>
#include <unistd.h>

namespace {

bool HasControl(const std::string& text) {
    for (char c : text)
        if ((static_cast<unsigned char>(c) < 0x20 && c != '\n') || c == 0x7F) return true;
    return false;
}

TEST(ShownNames, ControlCharactersAreQuotedAsCoreutilsDoes) {
    const struct {
        const char* Name;
        const char* Shown;
    } cases[] = {
        {"plain name.txt", "plain name.txt"},
        {"x\x1b]0;TITLE\a", "'x'$'\\033'']0;TITLE'$'\\a'"},
        {"a'b\n", "'a'\\''b'$'\\n'"},
        {"\x7f", "$'\\177'"},
    };
    for (const auto& c : cases)
        EXPECT_EQ(QuotedName(c.Name), c.Shown);
    EXPECT_EQ(QuoteNamesIn("q\x1b[2J: no such queue, \x1b[31m", {"q\x1b[2J"}),
              "'q'$'\\033''[2J': no such queue, ?[31m");
}

TEST_F(BatchTest, NamesOnStandardErrorCannotActOnTheTerminal) {
    BatchOutcome quote = RunBatchWith({"x\x1b]0;TITLE\a"});
    EXPECT_EQ(quote.Code, ExitBadInput);
    EXPECT_EQ(quote.Stderr.rfind("skelvn-batch: 'x'$'\\033'']0;TITLE'$'\\a': cannot open: ", 0), 0u)
        << quote.Stderr;
    BatchOutcome output = RunBatchWith({SampleQuotes, "-w", "17", "-o", "/no/\x1b[31m"});
    EXPECT_EQ(output.Stderr.rfind("skelvn-batch: '/no/'$'\\033''[31m': cannot write: ", 0), 0u)
        << output.Stderr;
    BatchOutcome usage = RunBatchWith({SampleQuotes, "--width=\x1b[2J"});
    EXPECT_EQ(usage.Code, ExitBadUsage);
    for (const BatchOutcome& o : {quote, output, usage})
        EXPECT_FALSE(HasControl(o.Stderr)) << o.Stderr;
}

TEST_F(BatchTest, DevicesPipesAndDirectoriesAreNotRegularFiles) {
    ScratchDirectory dir;
    std::string fifo = dir.Path("fifo");
    ASSERT_EQ(mkfifo(fifo.c_str(), 0600), 0);
    std::filesystem::create_directory(dir.Path("folder"));
    const std::vector<std::vector<std::string>> runs = {
        {"/dev/null"},
        {fifo},
        {SampleQuotes, "--unique", "--dict", "/dev/null"},
        {SampleQuotes, "--unique", "--dict", fifo},
        {SampleQuotes, "--unique", "--dict", dir.Path("folder")},
    };
    for (const auto& args : runs) {
        BatchOutcome o = RunBatchWith(args);
        EXPECT_EQ(o.Code, ExitBadInput) << args.back();
        EXPECT_EQ(o.Stderr, "skelvn-batch: " + args.back() + ": cannot open: not a regular file\n");
    }
}

TEST_F(BatchTest, AnOutputPipeNobodyReadsIsRefusedAtOnce) {
    ScratchDirectory dir;
    std::string fifo = dir.Path("fifo");
    ASSERT_EQ(mkfifo(fifo.c_str(), 0600), 0);
    std::string problem;
    EXPECT_FALSE(WriteOutputFile(fifo, "bytes", problem));
    EXPECT_EQ(problem, fifo + ": cannot write: a pipe that nobody reads");
    // With a reader it takes the bytes; so does a character device.
    std::string read;
    std::thread reader([&] {
        int fd = open(fifo.c_str(), O_RDONLY);
        char buffer[64];
        ssize_t n;
        while (fd >= 0 && (n = ::read(fd, buffer, sizeof buffer)) > 0)
            read.append(buffer, static_cast<size_t>(n));
        if (fd >= 0) close(fd);
    });
    bool written = false;
    for (int tries = 0; tries < 200 && !written; ++tries) {
        written = WriteOutputFile(fifo, "bytes", problem);
        if (!written) usleep(10000); // until the reader has opened its end
    }
    reader.join();
    EXPECT_TRUE(written) << problem;
    EXPECT_EQ(read, "bytes");
    EXPECT_TRUE(WriteOutputFile("/dev/null", "bytes", problem)) << problem;
}

TEST_F(BatchTest, AWordListIsBoundedAndSaysWhatItLeftOut) {
    ScratchDirectory dir;
    std::string problem, notice;
    std::vector<std::string> words;
    // A line too long to be a word (a run of NULs) is skipped as it is read.
    std::string list = "cat\n" + std::string(1 << 20, '\0') + "\ndog\n";
    ASSERT_TRUE(LoadWordList(dir.Write("long.txt", list), false, words, problem, notice));
    EXPECT_EQ(words, (std::vector<std::string>{"CAT", "DOG"}));
    EXPECT_EQ(notice, dir.Path("long.txt") + ": 1 line longer than 320 bytes left out");

    // Past the most a list may hold, the rest is left out (a sparse file).
    std::string big = dir.Write("big.txt", "cat\n");
    ASSERT_EQ(truncate(big.c_str(), MostListBytes + (1 << 20)), 0);
    { std::ofstream(big, std::ios::app) << "\ndog\n"; }
    ASSERT_TRUE(LoadWordList(big, false, words, problem, notice));
    EXPECT_EQ(words, std::vector<std::string>{"CAT"});
    EXPECT_EQ(notice, big + ": 1 line longer than 320 bytes left out; a word list holds at most "
                            "2000000 words and 64 MiB: the rest after line 1 left out");
}

} // namespace
