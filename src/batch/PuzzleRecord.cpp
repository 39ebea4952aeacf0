// CapturePuzzle, RestorePuzzle and the record's bytes: "R1" and then each
// field as its length in decimal, a colon and its bytes, numbers as text.
#include "batch/PuzzleRecord.h"
#include "puzzle/PuzzleState.h"
#include "puzzle/SetupBlock.h"
#include <algorithm>
#include <cstring>

namespace {

// The length stands before the bytes, so a text may hold colons or digits and needs no escaping:
// "Cat" becomes 3:Cat and an empty field 0:.
void Put(std::string& out, const std::string& field) {
    out += std::to_string(field.size()) + ":" + field;
}

// Reads the field that starts at at, as Put wrote it. Both at and field change only on success,
// when at moves on to the next field.
bool Take(const std::string& in, size_t& at, std::string& field) {
    size_t colon = in.find(':', at);
    // A length needs at least one digit, and at most nine, which keeps the sum below from
    // overflowing.
    if (colon == std::string::npos || colon == at || colon - at > 9) return false;
    size_t length = 0;
    for (size_t i = at; i < colon; ++i) {
        if (in[i] < '0' || in[i] > '9') return false;
        length = length * 10 + static_cast<size_t>(in[i] - '0');
    }
    // The colon lies inside the input, so this subtraction cannot wrap below zero, as adding to
    // the length might pass the end.
    if (length > in.size() - colon - 1) return false;
    field = in.substr(colon + 1, length);
    at = colon + 1 + length;
    return true;
}

bool TakeNumber(const std::string& in, size_t& at, int low, int high, int& value) {
    std::string field;
    // Six digits at most fit an int. No sign is taken, so a negative number never decodes.
    if (!Take(in, at, field) || field.empty() || field.size() > 6) return false;
    value = 0;
    for (char c : field) {
        if (c < '0' || c > '9') return false;
        value = value * 10 + (c - '0');
    }
    return value >= low && value <= high;
}

} // namespace

PuzzleRecord CapturePuzzle(int number, const std::string& instructions, bool withKey,
                           KeyPlacement keys, PaperSize paper, bool systemPaper) {
    PuzzleRecord r;
    bool known = CurrentQuote >= 1 && CurrentQuote <= MaxQuotes;
    r.Title = known ? QuoteTitles[CurrentQuote] : "";
    r.Author = known ? QuoteAuthors[CurrentQuote] : "";
    r.Notice = CopyrightText();
    r.Instructions = instructions;
    // Clamped so that the loop below stays within the grids, whose rows count from 1; row i lands
    // at index i - 1 of the record.
    r.Rows = std::clamp(RowCount, 0, MaxRows);
    r.Columns = std::clamp(ColumnCount, 0, MaxColumns);
    for (int i = 1; i <= r.Rows; ++i) {
        r.AnswerRows.push_back(AnswerGrid[i]);
        r.ClueRows.push_back(ClueGrid[i]);
    }
    r.WithKey = withKey;
    r.Keys = keys;
    r.Paper = paper;
    r.SystemPaper = systemPaper;
    r.Number = number;
    return r;
}

void RestorePuzzle(const PuzzleRecord& r) {
    CurrentQuote = 1;
    QuoteTitles[1] = r.Title;
    QuoteAuthors[1] = r.Author;
    StoreCopyright(r.Notice);
    RowCount = r.Rows;
    ColumnCount = r.Columns;
    // Runs to MaxRows, not r.Rows, so that rows left by a taller puzzle are emptied. Both lists
    // must hold at least r.Rows rows.
    for (int i = 1; i <= MaxRows; ++i) {
        AnswerGrid[i] = i <= r.Rows ? r.AnswerRows[static_cast<size_t>(i - 1)] : "";
        ClueGrid[i] = i <= r.Rows ? r.ClueRows[static_cast<size_t>(i - 1)] : "";
    }
}

std::string EncodePuzzleRecord(const PuzzleRecord& r) {
    std::string out = "R1";
    for (const std::string* field : {&r.Title, &r.Author, &r.Notice, &r.Instructions})
        Put(out, *field);
    // DecodePuzzleRecord reads these by position alone, so a change of order or number here must
    // be made there too. Rows comes before the grid rows because it tells how many pairs follow.
    for (int value : {r.Rows, r.Columns, r.WithKey ? 1 : 0, static_cast<int>(r.Keys),
                      static_cast<int>(r.Paper), r.SystemPaper ? 1 : 0, r.Number})
        Put(out, std::to_string(value));
    for (int i = 0; i < r.Rows; ++i) {
        Put(out, r.AnswerRows[static_cast<size_t>(i)]);
        Put(out, r.ClueRows[static_cast<size_t>(i)]);
    }
    return out;
}

bool DecodePuzzleRecord(const std::string& in, PuzzleRecord& r) {
    if (in.compare(0, 2, "R1") != 0) return false;
    size_t at = 2;
    // Starts from empty lists, as the rows are appended below. A failed decode leaves the record
    // partly filled, so use it only after true.
    r = PuzzleRecord{};
    for (std::string* field : {&r.Title, &r.Author, &r.Notice, &r.Instructions})
        if (!Take(in, at, *field)) return false;
    int key = 0, keys = 0, paper = 0, system = 0;
    // Each limit is checked before its number is used: the enum values before their casts, and
    // Rows before it drives the loop.
    if (!TakeNumber(in, at, 0, MaxRows, r.Rows) || !TakeNumber(in, at, 0, MaxColumns, r.Columns) ||
        !TakeNumber(in, at, 0, 1, key) || !TakeNumber(in, at, 0, KeysNone, keys) ||
        !TakeNumber(in, at, 0, PaperLetter, paper) || !TakeNumber(in, at, 0, 1, system) ||
        !TakeNumber(in, at, 1, 999999, r.Number))
        return false;
    r.WithKey = key == 1;
    r.Keys = static_cast<KeyPlacement>(keys);
    r.Paper = static_cast<PaperSize>(paper);
    r.SystemPaper = system == 1;
    for (int i = 0; i < r.Rows; ++i) {
        std::string answer, clue;
        if (!Take(in, at, answer) || !Take(in, at, clue)) return false;
        r.AnswerRows.push_back(answer);
        r.ClueRows.push_back(clue);
    }
    // Bytes left over after the last row also make it no record.
    return at == in.size();
}
