// The row-25 prompt for the printer port, shown after a failed readiness test.
#include "commands/OutputCommands.h"
#include "dialogs/Dialogs.h"
#include "output/PrinterDevice.h"
#include "puzzle/SetupBlock.h"
#include "ui/FieldEditors.h"
#include "ui/TextUtil.h"

int ChoosePrinterPort() {
    ClearStatusLine(PromptsColor);
    std::string prompt = "Printer is LPT" + NumberText(PrinterPort + 1) + " Enter New port : ";
    long port = PrinterPort + 1;
    if (!EditNumber(prompt, 25, 1, 1, PromptsColor, ReverseColor, 1, 3, port)) return PrinterPort;
    return static_cast<int>(port - 1);
}
