// The Print command: readiness test (and the port prompt when it fails), the
// optional printer setup file, the key question, then the puzzle through
// PrinterDevice. A printer error ends the command with one message.
#include "commands/OutputCommands.h"
#include "dialogs/AppState.h"
#include "dialogs/Dialogs.h"
#include "output/DosErrorText.h"
#include "output/PrinterDevice.h"
#include "output/PuzzleText.h"
#include "output/SetupFile.h"
#include "puzzle/SetupBlock.h"
#include "ui/Screen.h"
#include "ui/TextUtil.h"

// Says once what went wrong on the printer; the command then stops printing.
static void ReportPrinterError(int error) {
    MessageBox(11, " Printer error on LPT" + NumberText(PrinterPort + 1) + ": " +
                       DosErrorText(error) + " (" + NumberText(error) + "). Printing stopped. ");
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
            if (SendSetupFile(WorkFileName, PrinterDevice)) {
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
    WritePuzzle(PrinterDevice, WriteKey);
    if (PrinterDevice.Error != 0) ReportPrinterError(PrinterDevice.Error);
}
