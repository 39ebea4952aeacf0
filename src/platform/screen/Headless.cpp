// The headless back end: a scripted key source and a virtual clock.
#include "platform/screen/Headless.h"
#include "platform/cp437/Cp437.h"
#include "platform/screen/Video.h"
#include <cstdlib>
#include <cstring>
#include <deque>
#include <stdexcept>

namespace {

// Turns key scripts into steps and plays them back to the program through the console back-end
// interface. HeadlessStart and HeadlessKeys pass their text through ParseKeyScript, which leaves
// bracketed names to NameToKey, and append the result to TheHeadless. NextKey then consumes the
// steps from the front whenever the key queue asks for a key. Keys, clock and counters all sit in
// that one object, so a run that must not see leftovers has to begin with HeadlessStart.
struct NamedKey {
    const char* Name;
    DosKey Key;
};

// Names match exactly, case included. F11 and F12 are listed because their codes, 0x85 and 0x86,
// do not follow on from F10's 0x44, so the arithmetic in NameToKey cannot reach them.
const NamedKey NamedKeys[] = {
    {"Enter", {13, 0x1C}},
    {"Esc", {27, 0x01}},
    {"Tab", {9, 0x0F}},
    {"BS", {8, 0x0E}},
    {"Space", {' ', 0x39}},
    {"Up", {0, ScanUp}},
    {"Down", {0, ScanDown}},
    {"Left", {0, ScanLeft}},
    {"Right", {0, ScanRight}},
    {"Home", {0, ScanHome}},
    {"End", {0, ScanEnd}},
    {"PgUp", {0, ScanPgUp}},
    {"PgDn", {0, ScanPgDn}},
    {"Ins", {0, ScanIns}},
    {"Del", {0, ScanDel}},
    {"Ctrl-PgUp", {0, ScanCtrlPgUp}},
    {"Ctrl-PgDn", {0, ScanCtrlPgDn}},
    {"Ctrl-Left", {0, ScanCtrlLeft}},
    {"Ctrl-Right", {0, ScanCtrlRight}},
    {"Ctrl-Home", {0, ScanCtrlHome}},
    {"Ctrl-End", {0, ScanCtrlEnd}},
    {"Shift-Tab", {0, ScanShiftTab}},
    {"F11", {0, ScanF11}},
    {"F12", {0, ScanF12}},
};

class HeadlessConsole : public ConsoleBackEnd {
  public:
    std::deque<ScriptStep> Script;
    uint64_t Now = 0;
    // Counts polls on an empty script since the last delivered key; polls used up by a wait step
    // do not count.
    long IdlePolls = 0;
    long PollLimit = 100000;
    int Beeps = 0;
    long Shows = 0;

    void Show() override { Shows++; }
    bool NextKey(DosKey& key, int waitMs) override {
        while (!Script.empty() && Script.front().WaitPolls > 0) {
            if (waitMs == 0) {
                // The front step itself is the countdown: after <Wait 2> two polls see no key and
                // the third gets the next one. At zero the step must go at once, because a step
                // with WaitPolls 0 is taken for a key.
                if (--Script.front().WaitPolls == 0) Script.pop_front();
                return false;
            }
            Script.pop_front(); // a blocking read lets the wait pass
        }
        if (Script.empty()) {
            // A blocking read can never be satisfied here, so it throws at once. With a limit of
            // 3, three polls return false and the fourth throws.
            if (waitMs != 0 || ++IdlePolls > PollLimit) throw KeyScriptEnded{};
            return false;
        }
        IdlePolls = 0;
        key = Script.front().Key;
        Script.pop_front();
        return true;
    }
    uint64_t Millis() override { return Now; }
    // Only this moves the clock; polls, waits in the script and blocking reads leave it where it
    // is.
    void Sleep(int ms) override {
        if (ms > 0) Now += static_cast<uint64_t>(ms);
    }
    void Beep() override { Beeps++; }
};

// Defined above HeadlessIsFallback so that it is constructed before its address is handed out as
// the fallback.
HeadlessConsole TheHeadless;

bool NameToKey(const std::string& name, ScriptStep& step) {
    step.WaitPolls = 0;
    for (const NamedKey& k : NamedKeys)
        if (name == k.Name) {
            step.Key = k.Key;
            return true;
        }
    auto number = [](const std::string& s, long& v) {
        // Without this test an empty string would pass, since strtol stops right at its
        // terminating zero.
        if (s.empty()) return false;
        char* end = nullptr;
        // Base 0 also takes hex and octal, so <Char 0x41> is 65 and <Char 010> is 8.
        v = std::strtol(s.c_str(), &end, 0);
        return *end == 0;
    };
    long v;
    if (name.rfind("Wait ", 0) == 0 && number(name.substr(5), v) && v > 0) {
        step.WaitPolls = static_cast<int>(v);
        return true;
    }
    if (name.rfind("Char ", 0) == 0 && number(name.substr(5), v) && v >= 0 && v <= 255) {
        step.Key = PlainKey(static_cast<uint8_t>(v));
        return true;
    }
    if (name.rfind("Scan ", 0) == 0 && number(name.substr(5), v) && v >= 0 && v <= 255) {
        step.Key = {0, static_cast<uint8_t>(v)};
        return true;
    }
    std::string prefix, rest = name;
    size_t dash = name.find('-');
    if (dash != std::string::npos) {
        prefix = name.substr(0, dash);
        rest = name.substr(dash + 1);
    }
    // The scan codes of F1 to F10 are consecutive in each group, so Shift-F3 is 0x54 + 3 - 1 =
    // 0x56. A prefix other than Shift, Ctrl or Alt leaves base at 0 and the name is refused.
    if (rest.size() >= 2 && rest[0] == 'F' && number(rest.substr(1), v) && v >= 1 && v <= 10) {
        uint8_t base = prefix.empty()      ? ScanF1
                       : prefix == "Shift" ? ScanShiftF1
                       : prefix == "Ctrl"  ? ScanCtrlF1
                       : prefix == "Alt"   ? ScanAltF1
                                           : 0;
        if (base == 0) return false;
        step.Key = {0, static_cast<uint8_t>(base + v - 1)};
        return true;
    }
    if (rest.size() == 1) {
        uint8_t c = static_cast<uint8_t>(rest[0]);
        if (prefix == "Alt" && LetterScan(c)) {
            step.Key = AltLetterKey(c);
            return true;
        }
        if (prefix == "Alt" && c >= '0' && c <= '9') {
            step.Key = {0, AltDigitScan(c)};
            return true;
        }
        if (prefix == "Ctrl" && LetterScan(c)) {
            // The low five bits give the control code for either case: 'A' (0x41) and 'a' (0x61)
            // both become 1.
            step.Key = PlainKey(static_cast<uint8_t>((c & 0x1F)));
            return true;
        }
    }
    return false;
}

} // namespace

bool ParseKeyScript(const std::string& script, ScriptStep* steps, int maxSteps, int& count,
                    std::string& error) {
    count = 0;
    // Converted first, so that each byte outside brackets is one key.
    std::string bytes = Utf8ToCp437(script);
    for (size_t i = 0; i < bytes.size(); i++) {
        ScriptStep step{};
        // Has to be tested before the named keys, or "<<" would be read as the start of a name.
        if (bytes[i] == '<' && i + 1 < bytes.size() && bytes[i + 1] == '<') {
            step.Key = PlainKey('<');
            i++;
        } else if (bytes[i] == '<') {
            size_t close = bytes.find('>', i);
            if (close == std::string::npos) {
                error = "unclosed < in key script";
                return false;
            }
            std::string name = bytes.substr(i + 1, close - i - 1);
            if (!NameToKey(name, step)) {
                error = "unknown key <" + name + ">";
                return false;
            }
            i = close;
        } else {
            step.Key = PlainKey(static_cast<uint8_t>(bytes[i]));
        }
        // Checked before the write, so a script of exactly maxSteps steps still fits. On any
        // failure, count and steps keep what was parsed up to that point.
        if (count == maxSteps) {
            error = "key script too long";
            return false;
        }
        steps[count++] = step;
    }
    return true;
}

ConsoleBackEnd* HeadlessBackEnd() {
    return &TheHeadless;
}

// A program that links the headless console uses it until another is attached.
static const bool HeadlessIsFallback = (ConsoleSetFallback(&TheHeadless), true);

void HeadlessKeys(const std::string& script) {
    // Static to keep the large array off the stack; calls share it, so they must not overlap.
    static ScriptStep steps[65536];
    int count = 0;
    std::string error;
    // Throws before anything is appended, so a bad script adds no keys at all.
    if (!ParseKeyScript(script, steps, 65536, count, error)) throw std::invalid_argument(error);
    for (int i = 0; i < count; i++)
        TheHeadless.Script.push_back(steps[i]);
}

void HeadlessStart(const std::string& script) {
    ConsoleAttach(&TheHeadless);
    TheHeadless.Script.clear();
    TheHeadless.Now = 0;
    TheHeadless.IdlePolls = 0;
    // Puts the default back, so HeadlessSetPollLimit takes effect only when called after
    // HeadlessStart.
    TheHeadless.PollLimit = 100000;
    TheHeadless.Beeps = 0;
    TheHeadless.Shows = 0;
    KeyFlushQueue();
    VideoClear(0x07);
    VideoSetCursor(1, 1);
    CursorKind = CursorNormal;
    HeadlessKeys(script);
}

// A key that KeyAvailable has already moved into the key queue has left the script and is not
// counted, even if the program has not read it.
int HeadlessKeysLeft() {
    int n = 0;
    for (const ScriptStep& s : TheHeadless.Script)
        if (s.WaitPolls == 0) n++;
    return n;
}

void HeadlessSetPollLimit(long polls) {
    TheHeadless.PollLimit = polls;
}
uint64_t HeadlessMillis() {
    return TheHeadless.Now;
}
int HeadlessBeeps() {
    return TheHeadless.Beeps;
}
long HeadlessShows() {
    return TheHeadless.Shows;
}

std::string ScreenBytes(int row, int col, int length) {
    std::string s;
    for (int i = 0; i < length; i++)
        s += static_cast<char>(VideoGet(row, col + i).Ch);
    return s;
}

std::string ScreenRowBytes(int row) {
    return ScreenBytes(row, 1, ScreenCols);
}
std::string ScreenRowUtf8(int row) {
    return Cp437ToUtf8(ScreenRowBytes(row));
}
uint8_t ScreenAttr(int row, int col) {
    return VideoGet(row, col).Attr;
}
uint8_t ScreenChar(int row, int col) {
    return VideoGet(row, col).Ch;
}

std::string ScreenDump() {
    std::string s;
    for (int r = 1; r <= ScreenRows; r++) {
        char num[8];
        // Pads the row number to two places, so that rows 1 to 9 line up with the later ones.
        std::snprintf(num, sizeof num, "%2d|", r);
        s += num + ScreenRowUtf8(r) + "|\n";
    }
    return s;
}
