// The private scheduler is the shell script beside this file (the same one
// the end-to-end tests use); this side runs it and reads what it spooled.
#include "support/PrintServer.h"
#include <algorithm>
#include <array>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <filesystem>
#include <sys/wait.h>

namespace {

std::string Script() {
    const char* source = std::getenv("SKELVN_SOURCE_DIR");
    // Without SKELVN_SOURCE_DIR the path is relative, so the tests must then run from the top of
    // the source tree.
    return std::string(source ? source : ".") + "/tests/support/cups-scheduler.sh";
}

// Runs a shell command; its standard output, and its exit code.
std::string Run(const std::string& command, int& code) {
    std::string out;
    FILE* pipe = popen(command.c_str(), "r");
    if (!pipe) {
        // -1 stands both for a shell that could not be started and, below, for one ended by a
        // signal, so callers need only compare with 0.
        code = -1;
        return out;
    }
    std::array<char, 4096> chunk;
    size_t n;
    // The output is read to its end before pclose waits for the command; a command with more
    // output than the pipe holds would otherwise block.
    while ((n = fread(chunk.data(), 1, chunk.size(), pipe)) > 0)
        out.append(chunk.data(), n);
    int status = pclose(pipe);
    code = WIFEXITED(status) ? WEXITSTATUS(status) : -1;
    return out;
}

} // namespace

PrintServer::PrintServer(const std::string& queue) : Queue(queue) {
    int code = 0;
    std::string out =
        Run("bash '" + Script() + "' start '" + Dir.Path("cups") + "' " + queue + " 2>&1", code);
    if (code != 0) {
        // Port is still empty on this path, which is what START_PRINT_SERVER tests; exit code 77
        // then makes it skip the test instead of failing it.
        ToolsMissing = code == 77;
        Problem = "the print scheduler did not start: " + out;
        return;
    }
    while (!out.empty() && (out.back() == '\n' || out.back() == '\r'))
        out.pop_back();
    // The port is the last line printed, so messages before it do no harm: "note\n6310" gives
    // "6310". With a single line find_last_of returns npos, and npos + 1 wraps to 0, taking the
    // whole text.
    Port = out.substr(out.find_last_of('\n') + 1);
    setenv("CUPS_SERVER", ("127.0.0.1:" + Port).c_str(), 1);
}

// The body runs before the member Dir is destroyed, so the scheduler is told to stop while its
// directory still exists. This also runs after a failed start.
PrintServer::~PrintServer() {
    int code = 0;
    Run("bash '" + Script() + "' stop '" + Dir.Path("cups") + "'", code);
    unsetenv("CUPS_SERVER");
}

std::vector<std::string> PrintServer::Jobs() const {
    std::vector<std::string> names;
    std::error_code error;
    // With the error code a missing spool directory gives an empty list instead of an exception.
    // Only names starting with "d" are job data; CUPS keeps the control files, which start with
    // "c", in the same directory.
    for (const auto& entry : std::filesystem::directory_iterator(Dir.Path("cups/spool"), error))
        if (entry.path().filename().string().rfind('d', 0) == 0)
            names.push_back(entry.path().string());
    // Directory order is arbitrary. The job numbers in the names are padded with zeros, so
    // d00002-001 sorts before d00010-001 and name order is job order.
    std::sort(names.begin(), names.end());
    std::vector<std::string> jobs;
    jobs.reserve(names.size());
    for (const std::string& name : names)
        jobs.push_back(ReadHostFile(name));
    return jobs;
}

// The command reaches the shell unquoted, so it can carry its own arguments. The sbin directories
// are put first on the path because administration tools are often installed there.
bool PrintServer::Admin(const std::string& command) const {
    int code = 0;
    Run("CUPS_SERVER=127.0.0.1:" + Port + " PATH=/usr/sbin:/usr/bin:$PATH " + command +
            " >/dev/null 2>&1",
        code);
    return code == 0;
}

static std::string PdfTool(const std::string& pdf, const std::string& command) {
    ScratchDirectory dir;
    std::string file = dir.Write("doc.pdf", pdf);
    int code = 0;
    // The closing "-" sends the tool's text to standard output. A failing exit code discards even
    // partial output.
    std::string out = Run(command + " '" + file + "' - 2>/dev/null", code);
    return code == 0 ? out : "";
}

std::string PdfToText(const std::string& pdf, int first, int last) {
    std::string pages = " -f " + std::to_string(first);
    if (last > 0) pages += " -l " + std::to_string(last);
    return PdfTool(pdf, "pdftotext -layout" + pages);
}

std::vector<PdfWord> PdfWords(const std::string& pdf) {
    std::string html = PdfTool(pdf, "pdftotext -bbox");
    std::vector<PdfWord> words;
    int page = 0;
    // Finds the attribute at or after the given position and skips its name, the equals sign and
    // the quote; stod stops at the closing quote. For xMin="72.5" it starts 4 + 2 characters on
    // and gives 72.5.
    auto number = [&html](size_t from, const char* name) {
        size_t at = html.find(std::string(name) + "=\"", from);
        return at == std::string::npos ? 0.0 : std::stod(html.substr(at + std::strlen(name) + 2));
    };
    for (size_t at = 0; (at = html.find('<', at)) != std::string::npos; ++at) {
        // Pages are counted as their tags go by, so a word gets the number of the latest page tag
        // before it.
        if (html.compare(at, 6, "<page ") == 0) ++page;
        if (html.compare(at, 6, "<word ") != 0) continue;
        size_t open = html.find('>', at);
        size_t close = html.find("</word>", open);
        if (open == std::string::npos || close == std::string::npos) break;
        words.push_back({page, html.substr(open + 1, close - open - 1), number(at, "xMin"),
                         number(at, "yMin"), number(at, "xMax"), number(at, "yMax")});
    }
    return words;
}

std::string PdfWordBoxes(const std::string& pdf) {
    return PdfTool(pdf, "pdftotext -bbox");
}

std::string PdfInfo(const std::string& pdf, const std::string& field) {
    ScratchDirectory dir;
    std::string file = dir.Write("doc.pdf", pdf);
    int code = 0;
    // The added line break lets the first line match like the others, and a field matches only as
    // a whole name at a line start.
    std::string out = "\n" + Run("pdfinfo '" + file + "' 2>/dev/null", code);
    size_t at = out.find("\n" + field + ":");
    if (at == std::string::npos) return "";
    at = out.find_first_not_of(' ', at + field.size() + 2);
    return out.substr(at, out.find('\n', at) - at);
}

std::string WithoutBlanks(const std::string& text) {
    std::string out;
    for (char c : text)
        if (c != ' ' && c != '\n' && c != '\f' && c != '\r') out += c;
    return out;
}
