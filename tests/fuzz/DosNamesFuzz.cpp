// Random names through the DOS name layer: expansion, the 8.3 cut, the parts
// of a path, validity, masks, and the lookups of names in a small host tree
// (long, mixed-case, clashing and non-UTF-8 host names) mounted as N:, and
// real names typed. The
// input is a name, a newline, a mask, a newline, a directory to change to.
#include "FuzzSupport.h"
#include "platform/cp437/Cp437.h"
#include <algorithm>
#include <cstdlib>
#include <filesystem>
#include <unistd.h>

namespace {

// Feeds arbitrary names, masks and directories to the DOS name functions and checks rules that
// must hold for every input, rather than fixed results. MakeTree builds the host files once per
// process, while the DOS state is set up anew for each input. The name is first expanded, cut and
// matched as plain text; only if it expands to drive N: is it looked up among the files. The
// change of directory comes last, because it alters what relative names mean.
void MakeTree(const std::string& host) {
    namespace fs = std::filesystem;
    fs::create_directories(host + "/SUB/Deeper Directory");
    const char* files[] = {"A.TXT",          "lower.dat",  "long name file.text", ".hidden",
                           "Abc.txt",        "ABC.TXT",    "caf\xC3\xA9.doc",     "bad\xFF.x",
                           "SUB/QUOTES.DAT", "SUB/Sk.prn", "SUB/a.b.c.d",         "x"};
    for (const char* f : files)
        FuzzWriteFile(host + "/" + f, reinterpret_cast<const uint8_t*>("x"), 1);
    // One link leads nowhere and one leads from SUB back to the root, so lookups meet a missing
    // target and a path that can go round.
    symlink("/nonexistent/target", (host + "/dangling").c_str());
    symlink(host.c_str(), (host + "/SUB/loop").c_str());
}

bool IsFull(const std::string& full) {
    return full.size() >= 3 && full[1] == ':' && full[2] == '\\';
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    static const std::string& host = FuzzScratchDrive('N');
    static bool made = false;
    if (!made) MakeTree(host), made = true;
    DosReset();
    setenv("HOME", (host + "/SUB").c_str(), 1); // "~/" stays in the tree
    DosMount('N', host);
    DosSetDrive('N');
    DosChangeDirectory("N:\\SUB");

    FuzzBytes in{data, size};
    std::string name = in.Until('\n');
    std::string mask = in.Until('\n');
    std::string directory = in.Rest();

    std::string full = DosFullName(name);
    FUZZ_CHECK(IsFull(full), "full name has drive and root");
    FUZZ_CHECK(DosFullName(full) == full, "expanding a full name changes nothing");
    FUZZ_CHECK(full.size() <= 3 + name.size() + DosCurrentDirectory(full[0]).size() + 1,
               "full name no longer than the name and the current directory");
    size_t start = 3;
    while (start < full.size()) {
        size_t end = full.find('\\', start);
        if (end == std::string::npos) end = full.size();
        std::string part = full.substr(start, end - start);
        FUZZ_CHECK(!part.empty() && part.size() <= 12, "component of 1 to 12 characters");
        FUZZ_CHECK(part != "." && part != "..", "no point components left");
        FUZZ_CHECK(Cp437UpperText(part) == part, "component in upper case");
        start = end + 1;
    }

    std::string cut = DosCut83(name);
    FUZZ_CHECK(cut.size() <= name.size(), "cut is no longer");
    FUZZ_CHECK(DosCut83(cut) == cut, "cutting twice changes nothing");
    FUZZ_CHECK(DosDirectoryPart(name) + DosNamePart(name) == name, "parts make the name");

    bool valid = DosValidName(name);
    if (valid) {
        FUZZ_CHECK(DosCut83(name) == name, "a valid name is already 8.3");
        FUZZ_CHECK(DosMatchMask(name, name), "a valid name matches itself");
        FUZZ_CHECK(DosValidName(Cp437UpperText(name)), "upper case keeps a name valid");
    }
    FUZZ_CHECK(DosMatchMask(name, "*.*"), "*.* matches everything");
    DosMatchMask(name, mask);

    // Lookups only on the scratch drive.
    if (full[0] == 'N') {
        DosDirEntry entry;
        int error = DosGetEntry(full, entry);
        std::string hostPath;
        if (error == DosOk && DosHostPath(full, hostPath) == DosOk)
            FUZZ_CHECK(DosNameOfHostPath(hostPath) == full, "host path leads back to the name");
        std::vector<DosDirEntry> found;
        std::string pattern = DosDirectoryPart(full) + (mask.empty() ? "*.*" : mask);
        if (DosFullName(pattern)[0] == 'N')
            DosFindAll(pattern, DosAttrDirectory | DosAttrHidden | DosAttrSystem, found);
        for (const DosDirEntry& e : found)
            FUZZ_CHECK(e.Name == "." || e.Name == ".." || DosValidName(e.Name),
                       "listed names and aliases are valid 8.3 names");
        DosFile file;
        if (DosOpen(full, DosForReading, file) == DosOk) DosClose(file);
    }

    // A typed real name gives a full DOS name whose folder is there.
    std::string typed = DosTypedName(name);
    if (typed != name) {
        FUZZ_CHECK(IsFull(typed), "a typed real name gives a full name");
        // The last component is kept as typed when it is new: it may hold anything.
        std::string folder = typed.substr(0, std::max<size_t>(3, typed.find_last_of('\\')));
        DosDirEntry entry;
        FUZZ_CHECK(DosGetEntry(folder, entry) == DosOk && (entry.Attr & DosAttrDirectory),
                   "the folder of a typed real name is there");
    }

    if (DosFullName(directory)[0] == 'N' && DosChangeDirectory(directory) == DosOk) {
        std::string now = DosCurrentDirectory('N');
        FUZZ_CHECK(IsFull(now) && DosFullName(now) == now, "current directory is a full name");
        FUZZ_CHECK(DosFullName(".") == now, "point is the current directory");
    }
    return 0;
}
