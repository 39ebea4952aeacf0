// Shared set-up of the settings tests: the delivered record and notice put
// back before every test, the working settings loaded from them, a headless
// screen, and a helper that runs a command until its keys are used up.
#pragma once
#include "dialogs/AppState.h"
#include "platform/dos/Dos.h"
#include "platform/screen/Headless.h"
#include "puzzle/SetupBlock.h"
#include "ui/FieldEditors.h"
#include "ui/Keyboard.h"
#include "ui/Screen.h"
#include <cstring>
#include <functional>
#include <gtest/gtest.h>
#include <string>

// The record and notice as the program was delivered, taken before any test
// changed them.
inline const SetupRecord& DeliveredRecord() {
    static const SetupRecord delivered = SetupBlock;
    return delivered;
}
inline const CopyrightRecord& DeliveredNotice() {
    static const CopyrightRecord delivered = CopyrightNotice;
    return delivered;
}

inline uint8_t RecordByte(int offset) {
    return reinterpret_cast<const uint8_t*>(&SetupBlock)[offset];
}

class SettingsTest : public ::testing::Test {
  protected:
    void SetUp() override {
        SetupBlock = DeliveredRecord();
        CopyrightNotice = DeliveredNotice();
        DosReset();
        LoadWorkingSettings();
        MenuIntact = true;
        WorkFileName.clear();
        // A command stopped by the end of its keys leaves its switches set.
        ReadChoiceEcho = false;
        EditTrimBlanks = true;
        EditClearFirst = true;
        HeadlessStart("");
        TextAttr = NormalColor;
    }
    void TearDown() override {
        SetupBlock = DeliveredRecord();
        CopyrightNotice = DeliveredNotice();
        DosReset();
    }
    // Runs the command with the keys; true when it ended by itself, false when
    // it was still waiting for a key when they ran out.
    static bool Run(const std::string& keys, const std::function<void()>& command) {
        HeadlessKeys(keys);
        try {
            command();
        } catch (const KeyScriptEnded&) {
            return false;
        }
        return true;
    }
};
