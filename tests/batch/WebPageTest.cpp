// The playable web page as bytes: its payload unpacks to the html page's own
// sections and the puzzle the player needs, the answer is not in the source,
// nothing comes from outside, and the largest puzzle stays under 100 KB.
#include "pages/WebPage.h"
#include "BatchFixture.h"
#include "batch/BatchRun.h"
#include "pages/HtmlPage.h"
#include "platform/cp437/Cp437.h"
#include <algorithm>
#include <zlib.h>

namespace {

// Returns the text between the first from and the next to after it. The result is empty when
// either marker is missing, so a caller that must tell this from an empty section has to check the
// content as well.
std::string Between(const std::string& text, const std::string& from, const std::string& to) {
    size_t start = text.find(from);
    if (start == std::string::npos) return "";
    start += from.size();
    size_t end = text.find(to, start);
    return end == std::string::npos ? "" : text.substr(start, end - start);
}

// Each digit adds six bits, and a byte is taken off the top as soon as eight are waiting. For
// "Zg==", Z is 25 and g is 32, which makes 1632 in 12 bits; shifted right by 4 that is 102, the
// letter f. The 4 bits left over are dropped.
std::string FromBase64(const std::string& text) {
    const std::string digits = "ABCDEFGHIJKLMNOPQRSTUVWXYZabcdefghijklmnopqrstuvwxyz0123456789+/";
    std::string out;
    uint32_t bits = 0;
    int count = 0;
    for (char c : text) {
        size_t at = digits.find(c);
        if (at == std::string::npos) continue; // padding and line ends
        // Bits already used are not cleared. They move up and out of the unsigned value, and the
        // mask below keeps them out of the next byte.
        bits = (bits << 6) | static_cast<uint32_t>(at);
        count += 6;
        if (count >= 8) {
            count -= 8;
            out += static_cast<char>((bits >> count) & 0xFF);
        }
    }
    return out;
}

// zlib's uncompress needs the whole output buffer beforehand, so 4 MB are set aside. Data that
// unpacks to more fails the check.
std::string Inflate(const std::string& packed) {
    std::string out(1 << 22, '\0');
    // Holds the room available before the call and the unpacked length after it.
    uLongf size = static_cast<uLongf>(out.size());
    int result = uncompress(reinterpret_cast<Bytef*>(out.data()), &size,
                            reinterpret_cast<const Bytef*>(packed.data()),
                            static_cast<uLong>(packed.size()));
    EXPECT_EQ(result, Z_OK);
    // A failed unpacking gives an empty string, so the searches for expected text in the payload
    // fail too.
    out.resize(result == Z_OK ? size : 0);
    return out;
}

// The payload of a web page, unpacked.
std::string PayloadOf(const std::string& page) {
    return Inflate(FromBase64(Between(page, "id=\"puzzle-data\">", "</script>")));
}

class WebPageTest : public BatchTest {
  protected:
    ScratchDirectory Scratch;
};

TEST(WebPageParts, Base64AndJsonStrings) {
    // Lengths 0 to 6 go through each padding case twice. The last entry has a zero byte in the
    // middle and so needs its length given; its bits 111111 110000 000010 000000 are the digits
    // 63, 48, 2 and 0, or "/wCA".
    const std::pair<std::string, std::string> base64[] = {
        {"", ""},
        {"f", "Zg=="},
        {"fo", "Zm8="},
        {"foo", "Zm9v"},
        {"foob", "Zm9vYg=="},
        {"fooba", "Zm9vYmE="},
        {"foobar", "Zm9vYmFy"},
        {std::string("\xff\x00\x80", 3), "/wCA"},
    };
    for (const auto& [bytes, text] : base64)
        EXPECT_EQ(Base64(bytes), text) << "bytes of " << bytes.size();

    const std::pair<std::string, std::string> json[] = {
        {"plain", "\"plain\""},
        {"say \"hi\"", "\"say \\\"hi\\\"\""},
        {"a\\b", "\"a\\\\b\""},
        {"two\nlines", "\"two\\nlines\""},
        {"</script>", "\"\\u003c/script>\""},
        {std::string("\x01\x1f", 2), "\"\\u0001\\u001f\""},
        {"Crème brûlée", "\"Crème brûlée\""},
    };
    for (const auto& [text, expected] : json)
        EXPECT_EQ(JsonString(text), expected) << text;
}

// The state is set by hand, without a run, so every field of the JSON can be foretold.
TEST_F(WebPageTest, PuzzleDataHoldsTheColumnsTheShapeAndTheUpperCaseSolution) {
    // Byte 82 is é in CP437 and byte 90, in the clues below, is É. The space in front of the title
    // must not reach the output.
    QuoteTitles[1] = " Caf\x82";
    QuoteAuthors[1] = "Anon \"A\"";
    CurrentQuote = 1;
    RowCount = 2;
    ColumnCount = 4;
    AnswerGrid[1] = Black("\x82t#7");
    AnswerGrid[2] = Black("#it'");
    ClueGrid[1] = "\x90IT7";
    ClueGrid[2] = " T '";
    EXPECT_EQ(WebPuzzleData(CurrentPuzzlePage(3, "Drop them.")),
              "{\"number\":3,\"heading\":\"Puzzle 3: Café\",\"instructions\":\"Drop them.\","
              "\"title\":\"Café\",\"author\":\"Anon \\\"A\\\"\","
              "\"rows\":2,\"columns\":4,\"clues\":[\"É\",\"IT\",\"T\",\"7'\"],"
              "\"shape\":[\"..#.\",\"#...\"],\"solution\":[\"ÉT 7\",\" IT'\"]}");
}

TEST_F(WebPageTest, PayloadIsTheHtmlPageSectionsAndThePuzzles) {
    const std::string html = Scratch.Path("page.html");
    const std::string web = Scratch.Path("page.web.html");
    // Both formats get the same quote, width and seed, so they must hold the same puzzle and their
    // sections can be compared byte for byte.
    const std::vector<std::string> common{SampleQuotes, "-q", "2", "-w", "20", "--seed", "7"};
    auto run = [&](const std::string& format, const std::string& out) {
        std::vector<std::string> args = common;
        args.insert(args.end(), {"--format", format, "-o", out});
        // The second run must not inherit anything from the first, or the two pages could differ
        // for that reason alone.
        ResetBatchState();
        return RunProgram(args);
    };
    ASSERT_EQ(run("html", html), 0);
    ASSERT_EQ(run("web", web), 0);
    const std::string htmlPage = Scratch.Read("page.html");
    const std::string webPage = Scratch.Read("page.web.html");
    const std::string sections = Between(htmlPage, "<body>\n", "</body>");
    // Between returns an empty text for a missing marker, so this makes sure that there are real
    // sections to compare.
    ASSERT_NE(sections.find("<section class=\"sheet key\""), std::string::npos);

    const std::string payload = PayloadOf(webPage);
    // rfind from position 0 tests the start of the payload: the sections come first, as one JSON
    // string, with the case map right after.
    EXPECT_EQ(payload.rfind("{\"sheets\":" + JsonString(sections) + ",\"caseMap\":{", 0), 0u)
        << payload.substr(0, 200);
    // Letters CP437 upper-cases in its own way, so that the player finds the
    // clue "E" for a typed "è", and "É" for "é".
    EXPECT_NE(payload.find("\"è\":\"E\""), std::string::npos);
    EXPECT_NE(payload.find("\"é\":\"É\""), std::string::npos);
    EXPECT_EQ(payload.find("\"a\":\"A\""), std::string::npos)
        << "plain letters left to the browser";
    // The whole map: every accented small letter of CP437 with the capital
    // CP437 has for it, or else its plain capital; the ordinal signs as the
    // letters they are.
    EXPECT_EQ(Between(payload, ",\"caseMap\":", "}") + "}",
              "{\"ü\":\"Ü\",\"é\":\"É\",\"â\":\"A\",\"ä\":\"Ä\",\"à\":\"A\",\"å\":\"Å\","
              "\"ç\":\"Ç\",\"ê\":\"E\",\"ë\":\"E\",\"è\":\"E\",\"ï\":\"I\",\"î\":\"I\","
              "\"ì\":\"I\",\"æ\":\"Æ\",\"ô\":\"O\",\"ö\":\"Ö\",\"ò\":\"O\",\"û\":\"U\","
              "\"ù\":\"U\",\"ÿ\":\"Y\",\"á\":\"A\",\"í\":\"I\",\"ó\":\"O\",\"ú\":\"U\","
              "\"ñ\":\"Ñ\",\"ª\":\"A\",\"º\":\"O\"}");
    // The puzzle the run left is the one the payload holds.
    EXPECT_NE(payload.find(WebPuzzleData(CurrentPuzzlePage(1, DefaultInstructions))),
              std::string::npos);
    // The head and its print rules are the html page's.
    EXPECT_EQ(Between(webPage, "<style>\n", "</style>"),
              Between(htmlPage, "<style>\n", "</style>"));
    EXPECT_EQ(Between(webPage, "<title>", "</title>"), Between(htmlPage, "<title>", "</title>"));
}

// The words are taken from the quotes themselves, and each one long enough is searched for in the
// finished page.
TEST_F(WebPageTest, NoWordOfTheQuotesInTheSourceAndNothingFromOutside) {
    ASSERT_EQ(RunProgram({SampleQuotes, "-q", "all", "--auto-width", "--seed", "3", "--format",
                          "web", "-o", Scratch.Path("all.html")}),
              0);
    // Page and words are both brought to CP437 capitals, so an answer is found in whatever case it
    // was written.
    std::string page = Cp437UpperText(Utf8ToCp437(Scratch.Read("all.html")));
    // The text a page has without any puzzle: the empty html page, the instructions, the script
    // and the style. A quote word that also occurs here gives nothing away.
    const std::string player =
        Cp437UpperText(HtmlPage({}, KeysAfterEach, PaperA4, "") + DefaultInstructions +
                       WebPlayerScript + WebPlayerStyle);
    int words = 0;
    std::string problem;
    // Loads the quotes afresh, since the words are to be cut from their text and not from the laid
    // out grids.
    ASSERT_TRUE(LoadBatchQuotes(SampleQuotes, EncodingCp437, problem)) << problem;
    for (int n = 1; n <= QuoteCount; ++n) {
        PrepareQuote(QuoteSlots[n]);
        std::string quote = Cp437UpperText(QuoteSlots[n]); // prepared: words and delimiters
        std::string word;
        // The loop goes one past the end, where a delimiter is supplied, so that a last word with
        // none after it is checked too.
        for (size_t i = 0; i <= quote.size(); ++i) {
            auto c = i < quote.size() ? static_cast<uint8_t>(quote[i]) : DelimiterChar;
            if (c != DelimiterChar) {
                word += static_cast<char>(c);
                continue;
            }
            // Words of the page's own text ("letters", "always") are left out.
            if (word.size() >= 5 && player.find(word) == std::string::npos) {
                // Words under five letters are left out, as they could turn up by chance in the
                // upper-cased Base64 text.
                ++words;
                EXPECT_EQ(page.find(word), std::string::npos) << "quote " << n << ": " << word;
            }
            word.clear();
        }
    }
    // Shows that the filter above left enough words for the test to mean something.
    EXPECT_GT(words, 100);
    // The patterns are in capitals because the page has been upper-cased.
    for (const char* outside : {"HTTP:", "HTTPS:", "SRC=", "HREF=", "URL(", "@IMPORT", "//CDN"})
        EXPECT_EQ(page.find(outside), std::string::npos) << outside;
}

TEST_F(WebPageTest, TheLargestPuzzleStaysUnder100KB) {
    // 22 rows of 80 letters, every clue row full: no real quote is larger.
    CurrentQuote = 1;
    QuoteTitles[1] = "The largest grid";
    QuoteAuthors[1] = "Anon";
    RowCount = MaxRows;
    ColumnCount = MaxColumns;
    // A fixed start gives the same letters on every run. The generator wraps at 32 bits, and
    // evenly mixed letters compress badly, which keeps the page near its largest.
    uint32_t seed = 12345;
    for (int i = 1; i <= MaxRows; ++i) {
        // Letters are appended below, so anything left in the row would make it too long.
        AnswerGrid[i].clear();
        for (int j = 1; j <= MaxColumns; ++j) {
            seed = seed * 1103515245u + 12345u;
            // Takes the upper bits, because the low bits of such a generator repeat after a short
            // cycle.
            AnswerGrid[i] += static_cast<char>('a' + (seed >> 16) % 26);
        }
        // The clue row is the answer row in capitals and reversed. It is no true scramble of the
        // columns, but it fills all 80 places, and only the size matters here.
        ClueGrid[i] = Cp437UpperText(AnswerGrid[i]);
        std::reverse(ClueGrid[i].begin(), ClueGrid[i].end());
    }
    std::string page =
        WebPage({CurrentPuzzlePage(1, DefaultInstructions)}, KeysAfterEach, PaperA4, "Largest");
    EXPECT_LT(page.size(), 100u * 1024u);
    // The lower bound catches a page that is small because its contents are missing.
    EXPECT_GT(page.size(), 10u * 1024u);
    // Unpacking the payload confirms that the page measured really holds the full grid of 1,760
    // squares.
    EXPECT_NE(PayloadOf(page).find("\"rows\":22,\"columns\":80"), std::string::npos);
}

} // namespace
