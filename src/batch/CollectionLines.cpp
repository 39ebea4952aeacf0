// StartGathering, TakeCollectionLine and FinishGathering: the quote file's
// rules and the fortune file's, and the letters counted for choosing quotes.
#include "batch/CollectionLines.h"
#include "puzzle/PuzzleState.h"
#include "puzzle/SetupBlock.h"
#include "puzzle/ZText.h"
#include "ui/TextUtil.h"
#include <cctype>

namespace {

// Only this much of a line is parsed for markers and text, but TakeText still passes the whole
// line to CountLetters.
constexpr size_t MostLine = 255;
constexpr size_t MostNote = 80; // titles and authors

std::string Lower(std::string text) {
    for (char& c : text)
        c = static_cast<char>(std::tolower(static_cast<unsigned char>(c)));
    return text;
}

// "tags:" and the tags after it (split at commas and blanks), when the text
// starts so.
bool ReadTags(const std::string& text, std::vector<std::string>& tags) {
    std::string rest = TrimLead(text);
    if (Lower(rest.substr(0, 5)) != "tags:") return false;
    std::string tag;
    // The index runs one past the end, where a made-up comma closes the last tag. "Tags: Sea, old"
    // gives "sea" and "old"; the empty tag between comma and blank is skipped.
    for (size_t i = 5; i <= rest.size(); ++i) {
        char c = i < rest.size() ? rest[i] : ',';
        if (c == ',' || static_cast<unsigned char>(c) <= 32) {
            if (!tag.empty()) tags.push_back(Lower(tag));
            tag.clear();
        } else {
            tag += c;
        }
    }
    return true;
}

// Letters and the longest word of a text line, as the layout splits words.
void CountLetters(CollectionQuote& q, const std::string& line) {
    // The count starts afresh with each line, so a word never runs on from one line to the next.
    int word = 0;
    for (char c : line) {
        auto b = static_cast<uint8_t>(c);
        if (b > 32 && !DelimiterSet[b]) {
            ++q.Letters;
            if (++word > q.LongestWord) q.LongestWord = word;
        } else {
            word = 0;
        }
    }
}

std::string Characters(size_t n) {
    std::string digits = std::to_string(n);
    // Works from the right so that earlier positions stay valid: 1234567 becomes 1234,567 at i =
    // 4, then 1,234,567 at i = 1. Three digits or fewer stay as they are.
    for (int i = static_cast<int>(digits.size()) - 3; i > 0; i -= 3)
        digits.insert(static_cast<size_t>(i), ",");
    return digits;
}

void Cut(LineGathering& g, long number, const std::string& what) {
    g.Quote.Cuts.push_back("line " + std::to_string(number) + ": " + what);
}

// A title or an author, cut to 80 characters with a word.
std::string Note(LineGathering& g, long number, const std::string& text, const char* noun) {
    if (text.size() > MostNote)
        Cut(g, number,
            std::string("the ") + noun + " has " + Characters(text.size()) +
                " characters; the first 80 are kept");
    return text.substr(0, MostNote);
}

void TakeText(LineGathering& g, const std::string& full, std::string trimmed, long number) {
    // Counted before the limit is tested, so a line left out of the text still adds to the quote's
    // letters.
    CountLetters(g.Quote, full);
    // A zero byte would end the quote text early: it is read as a blank.
    for (char& c : trimmed)
        if (c == 0) c = ' ';
    // The strict comparison leaves room for the blank that joins this line to the next.
    if (g.Gathered.size() + trimmed.size() < static_cast<size_t>(ZTextLimit)) {
        g.Gathered += trimmed + " ";
        return;
    }
    if (g.Dropped++ == 0) g.FirstDropped = number;
    g.LastDropped = number;
}

// Turns the gathered lines into the finished quote. Tags, title and author state stay set, so
// StartGathering must run before the next quote's lines. AuthorLine is set only by fortune lines;
// in a quote file it is 0 and the author already stored is kept.
void EndQuote(LineGathering& g) {
    if (g.AuthorLine > 0) g.Quote.Author = Note(g, g.AuthorLine, g.FullAuthor, "author");
    if (g.Dropped > 0)
        Cut(g, g.FirstDropped,
            "the text passes 1,024 characters here; " +
                (g.Dropped == 1 ? std::string("this line is")
                                : std::to_string(g.Dropped) + " lines (to line " +
                                      std::to_string(g.LastDropped) + ") are") +
                " left out, the first " + Characters(Trim(g.Gathered).size()) + " characters kept");
    g.Dropped = 0;
    // Trimming drops the last joining blank, and a single delimiter then closes the text. An empty
    // quote gets no delimiter.
    std::string text = Trim(g.Gathered);
    g.Quote.Empty = text.empty();
    if (!text.empty()) text += static_cast<char>(DelimiterChar);
    g.Quote.Text = text;
    g.Gathered.clear();
}

// The author of a fortune's attribution line (its marker already taken off),
// kept with one blank in front as a quote file's "% Name" line gives it.
std::string Attribution(const std::string& rest) {
    return " " + Trim(rest);
}

// Returns true when the line closes the quote. An empty line leaves the attribution open, so an
// indented line after it still continues the author.
bool TakeFortuneLine(LineGathering& g, const std::string& full, const std::string& line,
                     const std::string& trimmed, long number) {
    if (trimmed == "%") {
        EndQuote(g);
        return true;
    }
    if (trimmed.empty()) return false; // a paragraph's end: the lines are joined alike
    // Tested on the untrimmed line, since trimming has removed the indent.
    bool indented = !line.empty() && static_cast<uint8_t>(line[0]) <= 32;
    if (g.Attribution && indented) {
        g.FullAuthor += " " + trimmed;
        return false;
    }
    g.Attribution = false;
    if (trimmed.compare(0, 2, "--") == 0) {
        // "-- A Writer," followed by an indented "A Book" gives " A Writer, A Book". The
        // 80-character cut waits for EndQuote, when all the pieces are joined. A later "--" line
        // replaces the author.
        g.FullAuthor = Attribution(trimmed.substr(2));
        g.AuthorLine = number;
        g.Attribution = true;
        return false;
    }
    if (ReadTags(trimmed, g.Quote.Tags)) return false;
    TakeText(g, full, trimmed, number);
    return false;
}

bool TakeQuoteLine(LineGathering& g, const std::string& full, const std::string& trimmed,
                   long number) {
    // Each blank line closes a quote, so a second one in a row closes an empty quote.
    if (trimmed.empty()) {
        EndQuote(g);
        return true;
    }
    auto first = static_cast<uint8_t>(trimmed[0]);
    if (first == CommentChar) {
        // The result is ignored: a remark without tags adds nothing to the quote.
        ReadTags(trimmed.substr(1), g.Quote.Tags);
    } else if (first == AuthorChar) {
        g.Quote.Author = Note(g, number, trimmed.substr(1), "author line");
    } else if (first == UserChar) {
        g.Quote.Title = Note(g, number, trimmed.substr(1), "title line");
    } else if (first != '#' || !ReadTags(trimmed.substr(1), g.Quote.Tags)) {
        // "#tags: sea" has been used up by ReadTags in the condition; "#1 rule" comes here and is
        // kept whole, with its "#".
        TakeText(g, full, trimmed, number);
    }
    return false;
}

} // namespace

void StartGathering(LineGathering& g, bool fortunes, long number, long line, int64_t offset) {
    g.Fortunes = fortunes;
    g.Any = false;
    g.Attribution = false;
    // FirstDropped and LastDropped need no reset, as TakeText sets both at the first line it
    // drops.
    g.Dropped = 0;
    g.Gathered.clear();
    g.Quote = CollectionQuote{number, line, offset, true, "", "", "", {}, {}, "", 0, 0};
    g.FullAuthor.clear();
    g.AuthorLine = 0;
}

// A fortune file has no remarks.
bool LineIsRemark(const LineGathering& g, const std::string& line) {
    std::string trimmed = Trim(line.substr(0, MostLine));
    return !g.Fortunes && !trimmed.empty() && static_cast<uint8_t>(trimmed[0]) == CommentChar;
}

bool TakeCollectionLine(LineGathering& g, const std::string& line, size_t characters, long number,
                        int64_t offset) {
    // The quote's place is that of the first line taken, even a blank one, and replaces the values
    // given to StartGathering.
    if (!g.Any) {
        g.Any = true;
        g.Quote.Line = number;
        g.Quote.Offset = offset;
    }
    std::string kept = line.substr(0, MostLine);
    std::string trimmed = Trim(kept);
    // The length comes in apart from the line, which may be shorter, so std::min keeps substr
    // within range. Blanks beyond the limit and long remarks lose nothing worth a message.
    if (characters > MostLine && !Trim(line.substr(std::min(line.size(), MostLine))).empty() &&
        !LineIsRemark(g, line))
        Cut(g, number,
            "the line has " + Characters(characters) + " characters; the first 255 are kept");
    return g.Fortunes ? TakeFortuneLine(g, line, kept, trimmed, number)
                      : TakeQuoteLine(g, line, trimmed, number);
}

// Closes the last quote when the input ends without a closing line; false means nothing was
// pending. AuthorLine is tested because a fortune's author reaches the quote only in EndQuote.
bool FinishGathering(LineGathering& g) {
    const CollectionQuote& q = g.Quote;
    bool content = !Trim(g.Gathered).empty() || !q.Title.empty() || !q.Author.empty() ||
                   g.AuthorLine > 0 || !q.Tags.empty();
    if (!content) return false;
    EndQuote(g);
    return true;
}
