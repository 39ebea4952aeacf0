// The printer device and its send routine. A byte is tried only while the last
// status showed the printer selected, so a printer that goes off-line ends the
// send at the first byte it refuses.
#include "output/PrinterDevice.h"
#include "platform/print/Printer.h"

TextOutput PrinterDevice = {OutputToPrinter, -1, nullptr, {}, 0, 0};
int PrinterPort = 0;

int PrinterSend(TextOutput& device) {
    uint8_t status = 0x10;
    for (int i = 0; i < device.Count && (status & 0x10); i++)
        status = PrinterPrintByte(PrinterPort, device.Buffer[i]);
    device.Count = 0;
    if (status & 0x10) return 0;
    if (status & 0x20) return DosOutOfPaper;
    return DosDeviceWriteFault;
}
