// The Print command: readiness test (and the port prompt when it fails), the
// optional printer setup file, the key question, then the puzzle through
// PrinterDevice. A printer error ends the command with one message. A port
// that reaches a print queue gets the puzzle's PDF pages as one job, the pages
// skelvn-batch --print sends, with ruled cells to write in; the setup file,
// which holds codes for a line printer, is read but not sent there.
#include "commands/OutputCommands.h"
#include "commands/QuitWriting.h"
#include "dialogs/AppState.h"
#include "dialogs/Dialogs.h"
#include "output/DosErrorText.h"
#include "output/PrinterDevice.h"
#include "output/PuzzleText.h"
#include "output/SetupFile.h"
#include "pages/PuzzleDocuments.h"
#include "platform/cp437/Cp437.h"
#include "platform/dos/Dos.h"
#include "platform/print/Printer.h"
#include "puzzle/SetupBlock.h"
#include "ui/Screen.h"
#include "ui/TextUtil.h"

// The longest message a message box shows whole.
static constexpr size_t WidestMessage = 77;

// Says once what went wrong on the printer; the command then stops printing.
// A print queue's own reason stands in the place of the error's words, cut
// to fit the screen.
static void ReportPrinterError(int error, const std::string& queueReason = "") {
    std::string head = " Printer error on LPT" + NumberText(PrinterPort + 1) + ": ";
    std::string tail = " (" + NumberText(error) + "). Printing stopped. ";
    std::string words = queueReason.empty() ? DosErrorText(error) : Utf8ToCp437(queueReason);
    size_t room = WidestMessage - head.size() - tail.size();
    if (words.size() > room) words = words.substr(0, room - 3) + "...";
    MessageBox(11, head + words + tail);
}

// The puzzle's PDF pages (the key's after it when asked for) as one job.
static void PrintPuzzlePages() {
    std::string pdf;
    std::string reason;
    int error = DosDeviceWriteFault;
    if (CurrentPuzzlePdf(WriteKey, pdf, reason)) {
        std::vector<PuzzlePage> pages = {CurrentPuzzlePage(1, DefaultInstructions)};
        error = PrinterSendDocument(PrinterPort, pdf, PrintJobTitle(pages), reason);
    }
    if (error != 0) ReportPrinterError(error, reason);
}

void PrintCommand() {
    if (!OutputCommandStart()) return;

    if (!PrinterReady(PrinterPort)) {
        ShowNotice(10, "Printer is not ready!  Press any key ", BrightColor, BrightColor, 0);
        bool escaped = false;
        if (AskYesNo(18, "Change Printer Port ? ", 'N', escaped)) PrinterPort = ChoosePrinterPort();
        return;
    }

    PrinterDevice.Count = 0;
    PrinterDevice.Error = 0;
    bool escaped = false;
    if (AskYesNo(7, " Send a printer setup file ? ", 'N', escaped)) {
        WorkFileName = SetupFileName;
        if (InputLine("Printer SETUP file name : ", 9, 60, NormalColor, BrightColor, ReverseColor,
                      BrightColor, true, WorkFileName)) {
            WorkFileName = DosTypedName(WorkFileName);
            std::string unsent;
            TextOutput queueSide = MemoryOutput(unsent);
            TextOutput& target = PrinterIsQueue(PrinterPort) ? queueSide : PrinterDevice;
            if (SendSetupFile(WorkFileName, target)) {
                SetupFileName = WorkFileName;
                if (PrinterDevice.Error != 0) {
                    ReportPrinterError(PrinterDevice.Error);
                    return;
                }
            } else {
                MessageBox(11, " Cannot find the file " + WorkFileName + " ");
            }
        }
    }

    WriteKey = AskYesNo(8, "Print KEY with puzzle? ", WriteKey ? 'Y' : 'N', escaped);
    if (escaped) return;
    if (PrinterIsQueue(PrinterPort)) {
        PrintPuzzlePages();
        return;
    }
    WritePuzzle(PrinterDevice, WriteKey);
    std::string reason;
    int jobError = PrinterEndJob(PrinterPort, reason);
    if (PrinterDevice.Error != 0)
        ReportPrinterError(PrinterDevice.Error);
    else if (jobError != 0)
        ReportPrinterError(jobError, reason);
}
