// A real CUPS scheduler for the print tests, private to the test: started on
// a free loopback port in a scratch directory, with one raw queue that is
// also the default destination, and stopped when the record goes. While it
// runs, CUPS_SERVER points libcups at it. And readers of PDF bytes through
// poppler's command-line tools.
#pragma once
#include "support/HostFiles.h"
#include <string>
#include <vector>

struct PrintServer {
    ScratchDirectory Dir;
    std::string Queue;
    std::string Port; // empty when it did not start
    std::string Problem;
    bool ToolsMissing = false; // the scheduler is not installed (the script's exit code 77)
    explicit PrintServer(const std::string& queue = "office");
    ~PrintServer();
    PrintServer(const PrintServer&) = delete;
    PrintServer& operator=(const PrintServer&) = delete;
    // The job data the scheduler received, oldest first.
    std::vector<std::string> Jobs() const;
    // Runs a CUPS command-line tool on this server (cupsdisable office);
    // true when it succeeds.
    bool Admin(const std::string& command) const;
    std::string Address() const { return "ipp://127.0.0.1:" + Port + "/printers/" + Queue; }
};

// Starts the scheduler as "server"; skips the test when it is not installed
// and fails it when it does not start.
#define START_PRINT_SERVER()                                                                       \
    PrintServer server;                                                                            \
    if (server.Port.empty() && server.ToolsMissing) GTEST_SKIP() << server.Problem;                \
    if (server.Port.empty()) FAIL() << server.Problem

// The text of a PDF as pdftotext -layout reads it, pages "first" to "last"
// (0: to the end); "" when it cannot be read.
std::string PdfToText(const std::string& pdf, int first = 1, int last = 0);
// A word of a PDF as pdftotext -bbox places it: its page (from 1) and its
// box in points from the page's top left.
struct PdfWord {
    int Page;
    std::string Text;
    double Left, Top, Right, Bottom;
};
// Every word of the PDF in reading order; none when it cannot be read.
std::vector<PdfWord> PdfWords(const std::string& pdf);
// pdftotext -bbox's listing: each page's size and every word with its box
// (points from the top left).
std::string PdfWordBoxes(const std::string& pdf);
// pdfinfo's value of a field ("Pages", "Page size").
std::string PdfInfo(const std::string& pdf, const std::string& field);
// Text without its blanks and line ends, to compare letters in order.
std::string WithoutBlanks(const std::string& text);
