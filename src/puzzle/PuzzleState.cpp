// Definitions of the quote store and the puzzle grids.
#include "puzzle/PuzzleState.h"

char* QuoteSlots[MaxQuotes + 1];
std::string QuoteTitles[MaxQuotes + 1];
std::string QuoteAuthors[MaxQuotes + 1];
int QuoteCount = 0;
int CurrentQuote = 1;

std::string AnswerGrid[MaxRows + 1];
std::string ClueGrid[MaxRows + 1];
std::string ColumnPools[MaxColumns + 1];
int RowCount = 22;
int ColumnCount = 60;

bool DelimiterSet[256];
