// Shared set-up for headless screen tests of the toolkit and the dialogs:
// a fresh headless console, the DOS world and the delivered settings, no
// window left open and the editor switches at their start values.
#pragma once
#include "platform/screen/Headless.h"
#include "platform/screen/Video.h"
#include <functional>
#include <gtest/gtest.h>
#include <string>

// Resets everything the toolkit keeps between calls and starts the script.
void UiReset(const std::string& script = "");

// Runs a call until the key script is used up; true when it ended that way
// (the call was still waiting for a key), false when it returned first.
bool RunUntilKeysEnd(const std::function<void()>& call);

// A screen full of varied characters and attributes, and a copy of the buffer.
void FillPattern();
struct ScreenCopy {
    VideoCell Cells[ScreenRows][ScreenCols];
};
ScreenCopy TakeScreen();
// The first cell where the screen differs from the copy, as "row,col" ("" when equal).
std::string ScreenDiff(const ScreenCopy& before);

// A fresh host directory mounted as a DOS drive; removed by the next call.
std::string MountScratchDrive(char letter);
