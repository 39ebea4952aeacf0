// The terminal console back end on ncursesw. ncurses does the output only:
// the alternate screen, colour pairs and sending the cells that changed. Keys
// are read from standard input by this file and decoded by KeyDecoder (ncurses'
// own key decoding stays off), so every key arrives as the DOS pair.
//
// The one thing to know: the terminal must come back as it was on every way
// out. A normal exit runs TerminalStop from atexit, an uncaught exception from
// the terminate handler, and a fatal or ending signal writes a prepared
// restore string and the saved terminal modes (all async-signal-safe) before
// the signal's earlier action runs.
//
// A terminal smaller than 80x25 at start is asked to grow (CSI 8;rows;cols t,
// which xterm-compatible terminals and VTE honour) and given its size back at
// exit; where it stays small, a notice says how to enlarge it or quit. Where
// terminfo has a cursor style (Ss), the block cursor is a steady block.
#include "platform/screen/Terminal.h"
#include "platform/cp437/Cp437.h"
#include "platform/dos/Dos.h"
#include "platform/program/RecoveryFile.h"
#include "platform/screen/Console.h"
#include "platform/screen/KeyDecoder.h"
#include "platform/screen/Video.h"
#include <cerrno>
#include <chrono>
#include <clocale>
#include <csignal>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <exception>
#include <fcntl.h>
#include <langinfo.h>
#include <ncursesw/curses.h>
#include <ncursesw/term.h>
#include <poll.h>
#include <strings.h>
#include <sys/ioctl.h>
#include <termios.h>
#include <unistd.h>

namespace {

// ---- State ---------------------------------------------------------------

SCREEN* TermScreen = nullptr;
volatile sig_atomic_t Active = 0;        // the terminal is in program mode
volatile sig_atomic_t ResizePending = 0; // SIGWINCH came
int WakePipe[2] = {-1, -1};              // SIGWINCH also writes here, so a wait cannot miss it
termios ShellModes;                      // the modes found at start
char RestoreBytes[256];                  // leaves the alternate screen etc.
int RestoreLength = 0;
bool Utf8Output = true;
bool HandlersInstalled = false;
std::terminate_handler EarlierTerminate = nullptr;

// Colours: 16 foregrounds with 8 backgrounds as pairs, or 8 and bold.
enum ColourMode { ColourNone, Colour8, Colour16 };
ColourMode Colours = ColourNone;
const short AnsiOfDos[8] = {COLOR_BLACK, COLOR_BLUE,    COLOR_GREEN,  COLOR_CYAN,
                            COLOR_RED,   COLOR_MAGENTA, COLOR_YELLOW, COLOR_WHITE};

// What the terminal shows now, so only changed cells are sent.
VideoCell Shown[ScreenRows][ScreenCols];
bool ShownValid = false;
int ShownCursorMode = -1; // the curs_set value last used
bool TooSmall = false;
const char* StartProblem = "needs a terminal (standard input and output) of at least 80x25";
char StartProblemText[256];

// The size the terminal had before the program asked it to grow; 0 when it
// was not changed.
int OldRows = 0, OldCols = 0;
char SizeBack[32];

// Cursor style (DECSCUSR through terminfo's Ss): the parameter last sent, -1
// for none yet; unused where the terminal has no Ss.
bool CursorStyles = false;
int ShownCursorStyle = -1;

// Key input.
KeyDecoder Decoder{};
uint8_t InBytes[256];
int InPos = 0, InLength = 0;

// ---- Time ----------------------------------------------------------------

uint64_t MonotonicMillis() {
    static const auto start = std::chrono::steady_clock::now();
    auto passed = std::chrono::steady_clock::now() - start;
    return static_cast<uint64_t>(
        std::chrono::duration_cast<std::chrono::milliseconds>(passed).count());
}

// ---- Restoring the terminal ----------------------------------------------

void AddRestoreBytes(const char* bytes) {
    size_t n = std::strlen(bytes);
    if (RestoreLength + n >= sizeof RestoreBytes) return;
    std::memcpy(RestoreBytes + RestoreLength, bytes, n + 1); // with the terminator
    RestoreLength += static_cast<int>(n);
}

void AddRestore(const char* capability) {
    char* s = tigetstr(capability);
    if (s && s != reinterpret_cast<char*>(-1)) AddRestoreBytes(s);
}

// xterm sends Alt with a key as an 8-bit character (Alt-E as "å") unless its
// metaSendsEscape mode is on; the program asks for the Esc prefix, which the
// decoder reads as Alt, after saving the user's setting to give it back.
const char XtermAltSave[] = "\033[?1036s\033[?1036h";
const char XtermAltRestore[] = "\033[?1036r";
bool XtermAlt = false;

bool IsXterm() {
    char* s = tigetstr("smm"); // xterm's "meta mode on", which others lack
    return s && s != reinterpret_cast<char*>(-1) && std::strcmp(s, "\033[?1034h") == 0;
}

void PutCapability(const char* capability) {
    char* s = tigetstr(capability);
    if (s && s != reinterpret_cast<char*>(-1)) putp(s);
}

// Writes bytes straight to the terminal, after what ncurses has sent.
void WriteOut(const char* bytes) {
    fflush(stdout);
    size_t done = 0, n = std::strlen(bytes);
    while (done < n) {
        ssize_t w = write(STDOUT_FILENO, bytes + done, n - done);
        if (w <= 0) break;
        done += static_cast<size_t>(w);
    }
}

// The cursor style sequence for a DECSCUSR parameter ("" without Ss).
const char* CursorStyleBytes(int style) {
    char* ss = tigetstr("Ss");
    if (!ss || ss == reinterpret_cast<char*>(-1)) return "";
    char* s = tiparm(ss, style);
    return s ? s : "";
}

void PutCursorStyle(int style) {
    WriteOut(CursorStyleBytes(style));
}

// Async-signal-safe: plain writes and tcsetattr.
void RestoreNow() {
    if (!Active) return;
    Active = 0;
    int done = 0;
    while (done < RestoreLength) {
        ssize_t n =
            write(STDOUT_FILENO, RestoreBytes + done, static_cast<size_t>(RestoreLength - done));
        if (n <= 0) break;
        done += static_cast<int>(n);
    }
    tcsetattr(STDIN_FILENO, TCSAFLUSH, &ShellModes);
}

// Signals that end the program, and faults: restore, then let the earlier
// action (the default, or the sanitizer's report) have the signal.
const int EndingSignals[] = {SIGTERM, SIGHUP, SIGINT, SIGQUIT, SIGSEGV,
                             SIGBUS,  SIGFPE, SIGILL, SIGABRT, SIGTRAP};
struct sigaction EarlierActions[64];
// The line that says where the editor's recovery file went (two paths and
// the words around them), kept off the stack of the signal handler.
char RecoveryLine[2 * 4096 + 512];

void OnEndingSignal(int sig, siginfo_t* info, void*) {
    // The terminal went away or the program is told to end: the editor's
    // unsaved text goes to its recovery file first, and the line saying
    // where goes to standard error once the terminal is itself again.
    int said =
        sig == SIGHUP || sig == SIGTERM ? RecoveryWrite(RecoveryLine, sizeof RecoveryLine) : 0;
    DosRemovePendingWork(); // a save under way leaves no work file
    RestoreNow();
    if (said > 0 && write(STDERR_FILENO, RecoveryLine, static_cast<size_t>(said)) < 0) {}
    sigaction(sig, &EarlierActions[sig], nullptr);
    bool fault = (sig == SIGSEGV || sig == SIGBUS || sig == SIGFPE || sig == SIGILL) && info &&
                 info->si_code > 0;
    // A fault comes back when the instruction runs again; any other signal is
    // sent again and arrives once this handler returns.
    if (!fault) raise(sig);
}

void OnResize(int) {
    int saved = errno;
    ResizePending = 1;
    if (WakePipe[1] >= 0 && write(WakePipe[1], "", 1) < 0) {} // full: a wake-up is waiting anyway
    errno = saved;
}

// Waits for input (or, with no input, only for the time) or a resize; the
// poll result, with the wake-up bytes of a resize read away.
int WaitInput(bool input, int timeout) {
    pollfd p[2] = {{WakePipe[0], POLLIN, 0}, {STDIN_FILENO, POLLIN, 0}};
    int r = poll(p, input ? 2 : 1, timeout);
    if (r > 0 && (p[0].revents & POLLIN)) {
        char drain[64];
        while (read(WakePipe[0], drain, sizeof drain) > 0) {}
        if (!(p[1].revents & POLLIN)) {
            errno = EINTR;
            return -1; // as a signal would: the caller redraws and waits on
        }
    }
    return r;
}

void OnTerminate() {
    TerminalStop();
    if (EarlierTerminate) EarlierTerminate();
    std::abort();
}

void OnExit() {
    TerminalStop();
}

// Installed before ncurses starts, so that ncurses leaves these signals to us.
void InstallHandlers() {
    if (HandlersInstalled) return;
    HandlersInstalled = true;
    for (int sig : EndingSignals) {
        struct sigaction old;
        sigaction(sig, nullptr, &old);
        if (!(old.sa_flags & SA_SIGINFO) && old.sa_handler == SIG_IGN) continue; // e.g. nohup
        EarlierActions[sig] = old;
        struct sigaction act {};
        act.sa_sigaction = OnEndingSignal;
        act.sa_flags = SA_SIGINFO;
        sigemptyset(&act.sa_mask);
        sigaction(sig, &act, nullptr);
    }
    struct sigaction act {};
    act.sa_handler = OnResize;
    sigemptyset(&act.sa_mask);
    sigaction(SIGWINCH, &act, nullptr);
    EarlierTerminate = std::set_terminate(OnTerminate);
    std::atexit(OnExit);
}

// ---- Locale --------------------------------------------------------------

bool CodesetIsUtf8() {
    const char* cs = nl_langinfo(CODESET);
    return cs && (strcasecmp(cs, "UTF-8") == 0 || strcasecmp(cs, "utf8") == 0);
}

// Only the character type is taken from the environment: the rest stays "C"
// so that numbers and texts are formatted the same everywhere.
void ChooseLocale() {
    setlocale(LC_CTYPE, "");
    if (CodesetIsUtf8()) return;
    const char* fallbacks[] = {"C.UTF-8", "C.utf8", "en_US.UTF-8"};
    for (const char* name : fallbacks)
        if (setlocale(LC_CTYPE, name) && CodesetIsUtf8()) return;
    Utf8Output = false;
}

// ---- Output ----------------------------------------------------------------

void SetUpColours() {
    Colours = ColourNone;
    if (!has_colors() || start_color() == ERR) return;
    if (COLORS >= 16 && COLOR_PAIRS >= 129) {
        Colours = Colour16;
        for (int bg = 0; bg < 8; bg++)
            for (int fg = 0; fg < 16; fg++)
                init_pair(static_cast<short>(1 + bg * 16 + fg),
                          static_cast<short>(AnsiOfDos[fg & 7] + (fg & 8)), AnsiOfDos[bg]);
    } else if (COLORS >= 8 && COLOR_PAIRS >= 64) {
        // Pair 0 is the terminal's own white on black; the others count from it.
        Colours = Colour8;
        for (int bg = 0; bg < 8; bg++)
            for (int fg = 0; fg < 8; fg++) {
                int pair = (bg * 8 + fg) ^ 7;
                if (pair) init_pair(static_cast<short>(pair), AnsiOfDos[fg], AnsiOfDos[bg]);
            }
    }
}

void CellLook(uint8_t attr, attr_t& look, short& pair) {
    int fg = attr & 0x0F, bg = (attr >> 4) & 7;
    look = (attr & 0x80) ? A_BLINK : A_NORMAL;
    pair = 0;
    switch (Colours) {
    case Colour16: pair = static_cast<short>(1 + bg * 16 + fg); break;
    case Colour8:
        pair = static_cast<short>((bg * 8 + (fg & 7)) ^ 7);
        if (fg & 8) look |= A_BOLD;
        break;
    case ColourNone:
        pair = 0;
        if (fg & 8) look |= A_BOLD;
        if (bg != 0) look |= A_REVERSE;
        break;
    }
}

void PutCell(int row, int col, VideoCell cell) {
    // A cell is only drawn, so both blank glyphs are plain blanks here (a
    // copy from the terminal gives spaces); a terminal without UTF-8 shows
    // "?" for what is not ASCII.
    char32_t glyph = Cp437Glyph[cell.Ch];
    if (glyph == 0x00A0) glyph = ' ';
    wchar_t text[2] = {static_cast<wchar_t>(glyph), 0};
    if (!Utf8Output && (text[0] < 0x20 || text[0] > 0x7E)) text[0] = '?';
    attr_t look;
    short pair;
    CellLook(cell.Attr, look, pair);
    cchar_t cc;
    setcchar(&cc, text, look, pair, nullptr);
    mvwadd_wch(stdscr, row, col, &cc); // the bottom right cell gives ERR but is drawn
}

// The notice, its words wrapped to the width there is.
void ShowNotice() {
    const char* notice = "Please enlarge this window to 80 x 25, or press Ctrl-C to quit.";
    werase(stdscr);
    int width = COLS > 0 ? COLS : 1;
    int row = 0;
    const char* at = notice;
    while (*at && row < LINES) {
        int length = static_cast<int>(std::strlen(at));
        int take = length;
        if (take > width) {
            take = width;
            while (take > 0 && at[take] != ' ')
                take--;
            if (take == 0) take = width;
        }
        mvwaddnstr(stdscr, row++, 0, at, take);
        at += take;
        while (*at == ' ')
            at++;
    }
    curs_set(0);
    ShownCursorMode = 0;
    wrefresh(stdscr);
}

void ApplyResize() {
    ResizePending = 0;
    winsize ws{};
    if (ioctl(STDOUT_FILENO, TIOCGWINSZ, &ws) == 0 && ws.ws_row > 0 && ws.ws_col > 0)
        resizeterm(ws.ws_row, ws.ws_col);
    ShownValid = false;
    clearok(curscr, TRUE);
}

void ShowScreen() {
    if (!Active) return;
    bool resized = ResizePending;
    if (resized) ApplyResize();
    if (LINES < ScreenRows || COLS < ScreenCols) {
        if (!TooSmall || resized) ShowNotice(); // the terminal may have lost it
        TooSmall = true;
        return;
    }
    if (TooSmall) {
        TooSmall = false;
        ShownValid = false;
    }
    if (!ShownValid) werase(stdscr);
    for (int r = 0; r < ScreenRows; r++)
        for (int c = 0; c < ScreenCols; c++) {
            VideoCell cell = VideoBuffer[r][c];
            VideoCell& old = Shown[r][c];
            if (ShownValid && old.Ch == cell.Ch && old.Attr == cell.Attr) continue;
            PutCell(r, c, cell);
            old = cell;
        }
    ShownValid = true;

    int mode = CursorKind == CursorHidden ? 0 : CursorKind == CursorBlock ? 2 : 1;
    if (CursorStyles && mode == 2) mode = 1; // the block is a style, not a visibility
    if (mode != ShownCursorMode) {
        if (curs_set(mode) == ERR && mode == 2) curs_set(1);
        ShownCursorMode = mode;
    }
    int row = CursorRow < 1 ? 1 : CursorRow > ScreenRows ? ScreenRows : CursorRow;
    int col = CursorCol < 1 ? 1 : CursorCol > ScreenCols ? ScreenCols : CursorCol;
    wmove(stdscr, row - 1, col - 1);
    wrefresh(stdscr);
    // Steady block (2) for the block shape, the terminal's default (0) else.
    int style = CursorKind == CursorBlock ? 2 : 0;
    if (CursorStyles && CursorKind != CursorHidden && style != ShownCursorStyle) {
        PutCursorStyle(style);
        ShownCursorStyle = style;
    }
}

// ---- Input ---------------------------------------------------------------

// Ends the program without a signal: the editor's unsaved text goes to its
// recovery file, the terminal is given back and the line saying where the
// text went goes to standard error.
[[noreturn]] void EndKeepingText(int exitCode) {
    // The hang-up signal may come too: it finds the recovery file written
    // (or being written) and the terminal given back, once this ends.
    sigset_t ending;
    sigemptyset(&ending);
    sigaddset(&ending, SIGHUP);
    sigaddset(&ending, SIGTERM);
    sigprocmask(SIG_BLOCK, &ending, nullptr);
    int said = RecoveryWrite(RecoveryLine, sizeof RecoveryLine);
    DosRemovePendingWork();
    TerminalStop();
    if (said > 0 && write(STDERR_FILENO, RecoveryLine, static_cast<size_t>(said)) < 0) {}
    // Nothing is left for the exit handlers to do once the text is kept and
    // the terminal given back; and with the terminal gone, a sanitized
    // build's leak check at exit was seen to spin for ever, an orphan at full
    // speed. So the program ends here at once.
    std::fflush(nullptr);
    _exit(exitCode);
}

// The terminal is gone (end of input, read error): keep the text and end.
[[noreturn]] void TerminalLost() {
    EndKeepingText(1);
}

// The next input byte, waiting at most waitMs (-1: for ever). A resize while
// waiting redraws the screen.
int ReadByte(void*, int waitMs) {
    if (InPos < InLength) return InBytes[InPos++];
    // A busy loop peeks at the keyboard on every pass (Make, some hundred
    // thousand times a second); one look at the terminal per millisecond
    // finds a key as soon as anyone can see, without a system call a pass.
    static uint64_t LastEmptyPeek = ~uint64_t{0};
    if (waitMs == 0 && !ResizePending && MonotonicMillis() == LastEmptyPeek) return -1;
    uint64_t deadline = MonotonicMillis() + static_cast<uint64_t>(waitMs < 0 ? 0 : waitMs);
    for (;;) {
        if (ResizePending) ShowScreen();
        int timeout = -1;
        if (waitMs >= 0) {
            uint64_t now = MonotonicMillis();
            timeout = now >= deadline ? 0 : static_cast<int>(deadline - now);
        }
        int r = WaitInput(true, timeout);
        if (r < 0) {
            if (errno == EINTR) continue;
            TerminalLost();
        }
        if (r == 0) {
            if (waitMs == 0) LastEmptyPeek = MonotonicMillis();
            return -1;
        }
        ssize_t n = read(STDIN_FILENO, InBytes, sizeof InBytes);
        if (n < 0 && (errno == EINTR || errno == EAGAIN)) continue;
        if (n <= 0) TerminalLost();
        InLength = static_cast<int>(n);
        InPos = 1;
        return InBytes[0];
    }
}

const KeyByteSource TerminalBytes{ReadByte, nullptr};

// ---- Start-up checks --------------------------------------------------------

// A terminal type that terminfo knows and that can place the cursor;
// StartProblem says what is wrong otherwise.
bool TerminalTypeUsable() {
    const char* term = std::getenv("TERM");
    if (!term || !*term) {
        StartProblem = "TERM is not set, so the terminal's type is unknown; run skelvn in a "
                       "terminal window (xterm, GNOME Terminal, tmux, the Linux console)";
        return false;
    }
    int error = 0;
    TERMINAL* probe = nullptr;
    TERMINAL* earlier = cur_term;
    bool known = setupterm(term, STDOUT_FILENO, &error) == OK;
    probe = cur_term;
    char* cup = known ? tigetstr("cup") : nullptr;
    bool moves = cup && cup != reinterpret_cast<char*>(-1);
    if (known) {
        del_curterm(probe);
        set_curterm(earlier);
    }
    if (!known && error != 1) {
        std::snprintf(StartProblemText, sizeof StartProblemText,
                      "the terminal type TERM=%.40s is unknown here; set TERM to one this "
                      "system knows, such as xterm-256color",
                      term);
        StartProblem = StartProblemText;
        return false;
    }
    if (!moves) {
        std::snprintf(StartProblemText, sizeof StartProblemText,
                      "the terminal type TERM=%.40s cannot place the cursor; run skelvn in a "
                      "full-screen terminal (xterm, GNOME Terminal, tmux, the Linux console)",
                      term);
        StartProblem = StartProblemText;
        return false;
    }
    return true;
}

// The terminal's size now, from the kernel.
bool WindowSize(int& rows, int& cols) {
    winsize ws{};
    if (ioctl(STDOUT_FILENO, TIOCGWINSZ, &ws) != 0 || ws.ws_row == 0 || ws.ws_col == 0)
        return false;
    rows = ws.ws_row;
    cols = ws.ws_col;
    return true;
}

// Asks a terminal smaller than 80x25 to grow to at least that and waits up
// to half a second for it; where it did, the old size is kept to be given
// back at exit. A terminal that ignores the request shows the notice.
void AskForFullSize() {
    int rows = 0, cols = 0;
    if (!WindowSize(rows, cols) || (rows >= ScreenRows && cols >= ScreenCols)) return;
    int wantRows = rows < ScreenRows ? ScreenRows : rows;
    int wantCols = cols < ScreenCols ? ScreenCols : cols;
    char request[32];
    std::snprintf(request, sizeof request, "\033[8;%d;%dt", wantRows, wantCols);
    WriteOut(request);
    uint64_t deadline = MonotonicMillis() + 500;
    int nowRows = rows, nowCols = cols;
    for (uint64_t now = MonotonicMillis(); now < deadline; now = MonotonicMillis()) {
        WaitInput(false, static_cast<int>(deadline - now)); // a resize ends the wait
        if (WindowSize(nowRows, nowCols) && nowRows >= ScreenRows && nowCols >= ScreenCols) break;
    }
    if (nowRows == rows && nowCols == cols) return; // not changed: nothing to give back
    OldRows = rows;
    OldCols = cols;
    std::snprintf(SizeBack, sizeof SizeBack, "\033[8;%d;%dt", rows, cols);
    AddRestoreBytes(SizeBack);
    ResizePending = 1; // ncurses learns the new size at the next show
}

// ---- The back end ----------------------------------------------------------

class TerminalConsole : public ConsoleBackEnd {
  public:
    void Show() override { ShowScreen(); }

    bool NextKey(DosKey& key, int waitMs) override {
        uint64_t deadline = MonotonicMillis() + static_cast<uint64_t>(waitMs < 0 ? 0 : waitMs);
        for (;;) {
            int left = -1;
            if (waitMs >= 0) {
                uint64_t now = MonotonicMillis();
                left = now >= deadline ? 0 : static_cast<int>(deadline - now);
            }
            switch (DecodeKey(Decoder, TerminalBytes, left, key)) {
            case KeyDecoded:
                // While the window is too small the user cannot see what a key
                // would answer, so keys typed then are dropped; Ctrl-C, which
                // the notice offers, ends the program (keeping an unsaved
                // editor text in its recovery file).
                if (TooSmall && key.Char == 3) EndKeepingText(0);
                if (TooSmall) break;
                return true;
            case KeyNoKey: return false;
            case KeySwallowed: break; // no key yet: wait on in the time left
            }
        }
    }

    uint64_t Millis() override { return MonotonicMillis(); }
    void Leave() override { TerminalStop(); }

    void Sleep(int ms) override {
        ShowScreen();
        if (ms <= 0) return;
        uint64_t deadline = MonotonicMillis() + static_cast<uint64_t>(ms);
        for (uint64_t now = MonotonicMillis(); now < deadline; now = MonotonicMillis()) {
            WaitInput(false, static_cast<int>(deadline - now)); // a resize cuts it short
            if (ResizePending) ShowScreen();
        }
    }

    void Beep() override {
        if (Active) beep();
    }
};

TerminalConsole TheTerminal;

} // namespace

const char* TerminalStartProblem() {
    return StartProblem;
}

bool TerminalStart() {
    if (Active) return true;
    StartProblem = "needs a terminal (standard input and output) of at least 80x25";
    if (!isatty(STDIN_FILENO) || !isatty(STDOUT_FILENO)) return false;
    if (tcgetattr(STDIN_FILENO, &ShellModes) != 0) return false;
    if (WakePipe[0] < 0 && pipe2(WakePipe, O_NONBLOCK | O_CLOEXEC) != 0) return false;
    if (!TerminalTypeUsable()) return false;
    ChooseLocale();
    InstallHandlers();
    TermScreen = newterm(nullptr, stdout, stdin);
    if (!TermScreen) return false;
    set_term(TermScreen);

    raw();
    noecho();
    nonl();
    keypad(stdscr, FALSE);
    intrflush(stdscr, FALSE);
    scrollok(stdscr, FALSE);
    idlok(stdscr, FALSE);
    typeahead(-1); // never cut a screen update short because keys are waiting

    // Raw input as the program needs it: Ctrl-C, Ctrl-Z, Ctrl-S, Ctrl-Q and
    // CR arrive as they are, bytes are whole 8 bits.
    termios modes;
    tcgetattr(STDIN_FILENO, &modes);
    modes.c_iflag &= ~static_cast<tcflag_t>(IXON | IXOFF | IXANY | ICRNL | INLCR | IGNCR | ISTRIP |
                                            BRKINT | PARMRK | INPCK);
    modes.c_lflag &= ~static_cast<tcflag_t>(ISIG | ICANON | IEXTEN | ECHO | ECHONL);
    modes.c_cflag |= CS8;
    modes.c_cc[VMIN] = 1;
    modes.c_cc[VTIME] = 0;
    tcsetattr(STDIN_FILENO, TCSANOW, &modes);
    def_prog_mode(); // ncurses returns to these modes after a suspend

    XtermAlt = IsXterm();
    if (XtermAlt) {
        putp(XtermAltSave);
        fflush(stdout);
    }

    RestoreLength = 0;
    AddRestore("sgr0");
    AddRestore("clear");
    AddRestore("cnorm");
    AddRestore("rmkx");
    if (XtermAlt) AddRestoreBytes(XtermAltRestore);
    AddRestore("rmcup");

    CursorStyles = CursorStyleBytes(0)[0] != 0;
    if (CursorStyles) AddRestoreBytes(CursorStyleBytes(0));
    ShownCursorStyle = -1;

    SetUpColours();
    Decoder = KeyDecoder{};
    InPos = InLength = 0;
    ShownValid = false;
    TooSmall = false;
    ShownCursorMode = -1;
    ResizePending = 0;
    Active = 1;
    MonotonicMillis();
    AskForFullSize();
    ConsoleAttach(&TheTerminal);
    ShowScreen();
    return true;
}

void TerminalStop() {
    if (!Active) return;
    Active = 0;
    // Clear the screen in the terminal's own colours first: a terminal that
    // resizes its alternate screen while leaving it (tmux) could otherwise
    // carry the program's rows over into the shell's screen.
    PutCapability("sgr0");
    PutCapability("clear");
    if (XtermAlt) putp(XtermAltRestore);
    if (CursorStyles) PutCursorStyle(0);
    fflush(stdout);
    curs_set(1);
    endwin();
    if (OldRows > 0) WriteOut(SizeBack);
    OldRows = OldCols = 0;
    tcsetattr(STDIN_FILENO, TCSAFLUSH, &ShellModes);
    delscreen(TermScreen);
    TermScreen = nullptr;
    if (Console() == &TheTerminal) ConsoleAttach(nullptr);
}
