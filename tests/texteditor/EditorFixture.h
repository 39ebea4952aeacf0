// Shared set-up for the text-editor component's tests: a headless console, a
// scratch directory mounted as drive D: (the current drive), an editor set up
// as the shell sets it up (rows 1 to 24, insert and indent on, the seventeen
// exit keys), and texts written with "|" for the cursor and "\n" for CR LF.
#pragma once
#include "texteditor/TextEditor.h"
#include <gtest/gtest.h>
#include <string>

// The shell's exit-key table: seventeen entries, then the closing 0.
extern const uint8_t ShellExitKeys[];

class EditorTest : public ::testing::Test {
  protected:
    TextEditor Ed;
    std::string Root; // host directory of drive D:

    void SetUp() override;
    void TearDown() override;

    // Puts a text in the editor ("|" marks the cursor, "\n" is CR LF).
    void Put(const std::string& marked);
    // The text with "|" at the cursor and CR LF written as "\n".
    std::string Shown() const;
    // The raw text bytes.
    std::string Bytes() const;

    // Runs the editor on a key script followed by F10; the exit code, or
    // Ended when the script ran out inside the run (a message waiting, say).
    static constexpr int Ended = -99;
    int Run(const std::string& script, const std::string& startKeys = "");
    // Runs the script without the closing F10: the run must still be waiting.
    void RunToEnd(const std::string& script);

    // Host files of the scratch drive.
    void MakeFile(const std::string& name, const std::string& bytes);
    std::string ReadFile(const std::string& name) const;
    bool HostExists(const std::string& name) const;
    std::string HostPath(const std::string& name) const { return Root + "/" + name; }

    // The status line (row 1) as text.
    std::string StatusLine() const;
};
