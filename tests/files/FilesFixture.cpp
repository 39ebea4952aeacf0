// The temporary tree fixture and the key-hook back end of the listing tests.
#include "files/FilesFixture.h"
#include "files/FileTable.h"
#include "files/InfoPanel.h"
#include "files/ListingScreen.h"
#include "files/PickFile.h"
#include "platform/dos/Dos.h"
#include "platform/screen/Console.h"
#include "platform/screen/Headless.h"
#include "ui/Windows.h"
#include <cstdlib>
#include <filesystem>
#include <fstream>

namespace {

// Hands the headless keys through and runs an action before a chosen one.
class HookedConsole : public ConsoleBackEnd {
  public:
    int KeysRead = 0;
    int HookAt = 0;
    std::function<void()> Hook;

    void Show() override { HeadlessBackEnd()->Show(); }
    bool NextKey(DosKey& key, int waitMs) override {
        bool got = HeadlessBackEnd()->NextKey(key, waitMs);
        // Only reads that give a key are counted, not waits that run out. The action runs when the
        // key is fetched but not yet handed over, so the picker meets the change as it handles
        // that key. HookAt 0 never matches, as the count is at least 1 here.
        if (got && ++KeysRead == HookAt && Hook) Hook();
        return got;
    }
    uint64_t Millis() override { return HeadlessBackEnd()->Millis(); }
    void Sleep(int ms) override { HeadlessBackEnd()->Sleep(ms); }
    void Beep() override { HeadlessBackEnd()->Beep(); }
};

HookedConsole TheHook;

} // namespace

void FilesFixture::SetUp() {
    DosReset();
    // A name valid as 8.3 has no alias, so tests beside it cannot shift it.
    char pattern[] = "/tmp/XXXXXXXX";
    ASSERT_NE(mkdtemp(pattern), nullptr);
    Root = pattern;
    DosMount('D', Root);
    ASSERT_TRUE(DosSetDrive('D'));
    BeforeKey(0, nullptr);
    HeadlessStart("");
}

void FilesFixture::TearDown() {
    DropListing();
    ConsoleAttach(HeadlessBackEnd());
    DosReset();
    std::error_code ignored;
    // A test may have taken rights away from Root, and without them its entries could not be
    // removed.
    std::filesystem::permissions(Root, std::filesystem::perms::owner_all, ignored);
    std::filesystem::remove_all(Root, ignored);
}

void FilesFixture::MakeFile(const std::string& rel, const std::string& content) {
    std::ofstream out(HostPath(rel), std::ios::binary);
    out << content;
}

void FilesFixture::MakeDir(const std::string& rel) {
    std::filesystem::create_directories(HostPath(rel));
}

bool FilesFixture::HostExists(const std::string& rel) {
    std::error_code ignored;
    // The status of the link itself is asked for, so a link whose target is gone still exists.
    return std::filesystem::symlink_status(HostPath(rel), ignored).type() !=
           std::filesystem::file_type::not_found;
}

void FilesFixture::BeforeKey(int keyNumber, std::function<void()> action) {
    TheHook.HookAt = keyNumber;
    TheHook.Hook = std::move(action);
}

std::string FilesFixture::Pick(const std::string& directory, const std::string& script) {
    DropListing();
    HeadlessStart(script);
    // Counting starts again with each Pick, but the hook stays set until BeforeKey replaces it.
    TheHook.KeysRead = 0;
    ConsoleAttach(&TheHook);
    Ended = false;
    std::string result;
    try {
        result = PickFile(directory, "*.*", true, true);
    } catch (const KeyScriptEnded&) {
        Ended = true;
    }
    return result;
}

void FilesFixture::DropListing() {
    while (OpenWindowCount() > 0)
        CloseTopWindow();
    // The windows were closed without the listing's code knowing, so its flags are cleared by
    // hand; otherwise they would still say open for the next picker.
    PageWindowOpen = false;
    InfoPanelOpen = false;
    ClearFileTable();
}

std::string At(int row, int col, int length) {
    return ScreenBytes(row, col, length);
}
