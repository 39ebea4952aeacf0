// DelimiterSet and PrepareQuote.
#include "puzzle/QuotePrepare.h"
#include "puzzle/PuzzleState.h"
#include "puzzle/SetupBlock.h"
#include "puzzle/ZText.h"

// Reduces a quote to words between single delimiters, using a lookup table that must be filled
// before PrepareQuote runs.
void BuildDelimiterSet() {
    static const unsigned char Punctuation[] = {32, 33, 34, 35, 36, 37, 38,  40, 41,
                                                42, 43, 44, 45, 46, 47, 58,  59, 61,
                                                63, 64, 92, 94, 95, 96, 124, 126};
    for (bool& member : DelimiterSet)
        member = false;
    for (unsigned char c : Punctuation)
        DelimiterSet[c] = true;
    DelimiterSet[DelimiterChar] = true;
}

void PrepareQuote(char* text) {
    const char delimiter = static_cast<char>(DelimiterChar);
    int length = ZLength(text);
    int kept = 0;
    for (int i = 0; i < length; ++i) {
        char c = text[i];
        if (DelimiterSet[static_cast<unsigned char>(c)]) c = delimiter;
        // Compares with the last kept character, so with * as delimiter "A, B" becomes A*B; kept
        // never passes i, which makes the in-place writing possible.
        if (c == delimiter && kept > 0 && text[kept - 1] == delimiter) continue;
        text[kept++] = c;
    }
    text[kept] = 0;
    // An empty text also ends up as one delimiter.
    if (kept == 0 || text[0] != delimiter) ZInsert(std::string(1, delimiter), text, 0);
}
