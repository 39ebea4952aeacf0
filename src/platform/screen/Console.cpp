// The console back end in use, and when the buffer is shown. Before a back
// end is attached the fallback serves: the headless one where a program links
// it (it registers itself), else a bare one with the host's clock and no keys,
// so that a program without a screen (skelvn-batch) carries no screen code.
#include "platform/screen/Console.h"
#include <chrono>
#include <cstdio>
#include <thread>

namespace {

class BareConsole : public ConsoleBackEnd {
  public:
    void Show() override {}
    bool NextKey(DosKey&, int waitMs) override {
        if (waitMs > 0) Sleep(waitMs);
        return false;
    }
    uint64_t Millis() override {
        auto now = std::chrono::steady_clock::now().time_since_epoch();
        return static_cast<uint64_t>(
            std::chrono::duration_cast<std::chrono::milliseconds>(now).count());
    }
    void Sleep(int ms) override { std::this_thread::sleep_for(std::chrono::milliseconds(ms)); }
};

BareConsole TheBareConsole;
ConsoleBackEnd* Fallback = nullptr;
ConsoleBackEnd* Current = nullptr;
uint64_t LastShown = 0;

} // namespace

ConsoleBackEnd* Console() {
    if (!Current) Current = Fallback ? Fallback : &TheBareConsole;
    return Current;
}

void ConsoleSetFallback(ConsoleBackEnd* backEnd) {
    Fallback = backEnd;
}

void ConsoleAttach(ConsoleBackEnd* backEnd) {
    Current = backEnd;
    LastShown = 0;
}

void ConsolePresent() {
    Console()->Show();
    LastShown = Console()->Millis();
}

void ConsolePresentThrottled() {
    uint64_t now = Console()->Millis();
    if (now - LastShown >= 33 || now < LastShown) {
        Console()->Show();
        LastShown = now;
    }
}

void ConsoleBeep() {
    Console()->Beep();
}

void ConsoleFatalMessage(const char* line) {
    Console()->Leave();
    std::fputs(line, stdout);
    std::fputc('\n', stdout);
    std::fflush(stdout);
}
