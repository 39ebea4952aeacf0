// A made puzzle as the ledger keeps it: everything its written forms are made
// from (the grids, the title, author, notice and instructions, whether the
// key is written and where), so that it can be written again byte for byte
// without making it again. Encoded as fields each led by its length.
#pragma once
#include "pages/PageItems.h"
#include <string>
#include <vector>

struct PuzzleRecord {
    std::string Title, Author, Notice, Instructions; // CP437
    int Rows, Columns;
    std::vector<std::string> AnswerRows, ClueRows; // rows 1..Rows
    bool WithKey;
    KeyPlacement Keys;
    PaperSize Paper;
    bool SystemPaper;
    int Number; // the puzzle's number in its output
};

// The current puzzle of the shared state (the grids, the current quote's
// title and author, the copyright notice).
PuzzleRecord CapturePuzzle(int number, const std::string& instructions, bool withKey,
                           KeyPlacement keys, PaperSize paper, bool systemPaper);
// Puts the record back into the shared state as quote 1, the current quote.
void RestorePuzzle(const PuzzleRecord& record);

std::string EncodePuzzleRecord(const PuzzleRecord& record);
// False when the bytes are not a record.
bool DecodePuzzleRecord(const std::string& bytes, PuzzleRecord& record);
