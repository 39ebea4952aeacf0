// GradeWords, LoadGradedWords and WordLevel. Each level has up to three
// lists (english-words.N, american-words.N, english-contractions.N), read as
// any word list is (WordsOfList: capitalised entries and doubtful short words
// left out).
#include "batch/GradedWords.h"
#include "batch/WordList.h"
#include "platform/cp437/Cp437.h"
#include <algorithm>
#include <filesystem>

const char* const GradedWordFolder = "/usr/share/dict/scowl";

// The book is built first, because each level is stored at the position its word has in
// Book.ByLength; changing the book afterwards would put the levels out of step.
void GradeWords(GradedWords& graded, const std::vector<std::string>& words,
                const std::vector<uint8_t>& levels) {
    graded = GradedWords{};
    AddToWordBook(graded.Book, words);
    // Zero marks a word that has no level yet, which is why WordLevel can also return 0 for an
    // unknown word.
    for (size_t length = 0; length < std::size(graded.Level); ++length)
        graded.Level[length].assign(graded.Book.ByLength[length].size(), 0);
    for (size_t i = 0; i < words.size() && i < levels.size(); ++i) {
        const std::string word = Cp437UpperText(words[i]);
        int at = BookIndexOf(graded.Book, word);
        // Words the book did not take have no slot to grade.
        if (at < 0) continue;
        uint8_t& level = graded.Level[word.size()][static_cast<size_t>(at)];
        // Zero needs its own test, since no level is below it: a word given at 35 and then at 10
        // goes 0, 35, 10, and a later 20 changes nothing.
        if (level == 0 || levels[i] < level) level = levels[i];
    }
}

bool LoadGradedWords(const std::string& folder, GradedWords& graded, std::string& problem) {
    static const int Levels[] = {10, 20, 35, 40, 50, 55, 60, 70, 80, 95};
    static const char* const Lists[] = {"english-words", "american-words", "english-contractions"};
    std::vector<std::string> words;
    std::vector<uint8_t> levels;
    bool any = false;
    for (int level : Levels)
        for (const char* list : Lists) {
            std::string path = folder + "/" + list + "." + std::to_string(level);
            std::error_code error;
            // A missing list is skipped; the load fails only when none is found or one cannot be
            // read.
            if (!std::filesystem::is_regular_file(path, error)) continue;
            std::vector<std::string> some;
            std::string notice; // nothing is left out of these lists
            if (!LoadWordList(path, false, some, problem, notice)) return false;
            any = true;
            words.insert(words.end(), some.begin(), some.end());
            // One level per word just added keeps both vectors paired by index.
            levels.insert(levels.end(), some.size(), static_cast<uint8_t>(level));
        }
    if (!any) {
        problem = folder + ": no word lists of Debian's scowl package there (english-words.10 "
                           "and the like); install scowl";
        return false;
    }
    // Reached only on success, so a failed load leaves graded as it was.
    GradeWords(graded, words, levels);
    return true;
}

int WordLevel(const GradedWords& graded, const std::string& word) {
    int at = BookIndexOf(graded.Book, word);
    if (at < 0 || word.size() >= std::size(graded.Level)) return 0;
    return graded.Level[word.size()][static_cast<size_t>(at)];
}
