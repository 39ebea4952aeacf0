// Key reading and the single-key prompts.
#include "ui/Keyboard.h"
#include "support/UiFixture.h"

TEST(Keyboard, ReadKeyCharSplitsExtendedKeys) {
    UiReset("a<F1>");
    EXPECT_EQ(ReadKeyChar(), 'a');
    EXPECT_EQ(ReadKeyChar(), 0);
    EXPECT_TRUE(KeyWaiting()); // the scan code is still to come
    EXPECT_EQ(ReadKeyChar(), 0x3B);
    EXPECT_FALSE(KeyWaiting());
}

TEST(Keyboard, ReadKeyCodeGivesCharacterAndScan) {
    UiReset("<Enter><Up>");
    EXPECT_EQ(ReadKeyCode(), 0x1C0D);
    EXPECT_EQ(ReadKeyCode(), 0x4800);
}

TEST(Keyboard, ReadChoiceUpperCasesSkipsAndGivesExtendedAsScanPlus128) {
    UiReset("qx<F2>");
    CharSet accepted = CharSetOf("X");
    accepted.set(0x3C + 128);
    EXPECT_EQ(ReadChoice("Pick:", 25, 1, 0x3F, accepted), 'X'); // q refused
    EXPECT_EQ(ScreenBytes(25, 1, 6), "Pick: ");
    EXPECT_EQ(ScreenAttr(25, 6), 0x3F);
    EXPECT_EQ(CursorCol, 6);
    EXPECT_EQ(ScreenChar(25, 6), ' '); // no echo unless switched on
    EXPECT_EQ(ReadChoice("Pick:", 25, 1, 0x3F, accepted), 188);
}

// Ctrl-Up (0x8D), Alt-Left (0x9B) and Alt-Down (0xA0) have scan codes of 128
// or more: plus 128 they would pass for Enter, Esc and the blank.
TEST(Keyboard, ReadChoiceIgnoresExtendedKeysWithoutACode) {
    UiReset("<Scan 141><Scan 155><Scan 160><Scan 132>y");
    CharSet accepted = CharSetRange(32, 255);
    accepted.set(13);
    accepted.set(27);
    accepted.set(4);
    EXPECT_EQ(ReadChoice("Pick:", 25, 1, 0x3F, accepted), 'Y');
}

TEST(Keyboard, ReadChoiceEchoesWhenSwitchedOn) {
    UiReset("z");
    ReadChoiceEcho = true;
    EXPECT_EQ(ReadChoice("Char (a) ", 25, 1, 0x3F, CharSetRange(32, 255)), 'Z');
    ReadChoiceEcho = false;
    EXPECT_EQ(ScreenBytes(25, 1, 10), "Char (a) Z");
}

TEST(Keyboard, KeyYesNo) {
    struct {
        const char* Keys;
        char Default;
        bool Yes;
    } cases[] = {{"<Enter>", 'Y', true}, {"<Enter>", 'N', false}, {"<Esc>x<Enter>", 'Y', true},
                 {"n", 'Y', false},      {"<Esc>Y", 'N', true},   {"y", 'N', true}};
    for (auto c : cases) {
        UiReset(c.Keys);
        EXPECT_EQ(KeyYesNo("Accept this puzzle? ", 25, 1, 0x3F, c.Default), c.Yes) << c.Keys;
        EXPECT_EQ(HeadlessKeysLeft(), 0) << c.Keys;
    }
    EXPECT_EQ(ScreenBytes(25, 1, 25), "Accept this puzzle?  [N] ");
}
