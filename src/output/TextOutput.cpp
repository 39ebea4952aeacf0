// The write operations of the text outputs: bytes gather in the output's
// buffer and leave it for the file, the printer or the memory string.
#include "output/TextOutput.h"
#include "output/PrinterDevice.h"

// Gathers bytes in a fixed buffer and passes them to a file, the printer or a string, chosen by
// Kind. The write operations all go through OutputBytes, and EmptyBuffer is the one place where
// bytes leave. A file or memory output still holds its last bytes until OutputFlush or OutputClose
// is called.
TextOutput FileOutput(DosFile file) {
    TextOutput output{};
    output.Kind = OutputToFile;
    output.File = file;
    return output;
}

// The output keeps only a pointer, so the string must outlive it.
TextOutput MemoryOutput(std::string& text) {
    TextOutput output{};
    output.Kind = OutputToMemory;
    output.File = -1;
    output.Memory = &text;
    return output;
}

// Empties the buffer into the output's destination; a failure becomes Error.
static void EmptyBuffer(TextOutput& output) {
    if (output.Count == 0) return;
    int error = 0;
    switch (output.Kind) {
    case OutputToPrinter: error = PrinterSend(output); break;
    case OutputToMemory:
        output.Memory->append(reinterpret_cast<const char*>(output.Buffer), output.Count);
        break;
    case OutputToFile: {
        int written = 0;
        error = DosWrite(output.File, output.Buffer, output.Count, written);
        // A write can succeed and still store fewer bytes than asked, as on a full disk; that
        // counts as a failure too.
        if (error == 0 && written < output.Count) error = DosWriteFault;
        break;
    }
    }
    output.Count = 0;
    if (error != 0 && output.Error == 0) output.Error = error;
}

void OutputBytes(TextOutput& output, const char* bytes, int count) {
    for (int i = 0; i < count && output.Error == 0; i++) {
        output.Buffer[output.Count++] = static_cast<uint8_t>(bytes[i]);
        // Emptying at once keeps Count below the buffer size for the next byte: 300 bytes to a new
        // file output leave in two blocks of 128, with 44 waiting.
        if (output.Count == OutputBufferSize) EmptyBuffer(output);
    }
    if (output.Kind == OutputToPrinter) EmptyBuffer(output);
    if (output.Error != 0) output.Count = 0;
}

void OutputString(TextOutput& output, const std::string& text) {
    OutputBytes(output, text.data(), static_cast<int>(text.size()));
}

void OutputChar(TextOutput& output, uint8_t ch) {
    char byte = static_cast<char>(ch);
    OutputBytes(output, &byte, 1);
}

void OutputEndLine(TextOutput& output) {
    OutputBytes(output, "\r\n", 2);
}

int OutputFlush(TextOutput& output) {
    if (output.Error == 0) EmptyBuffer(output);
    output.Count = 0;
    return output.Error;
}

int OutputClose(TextOutput& output) {
    OutputFlush(output);
    // The file is closed even after a failed write, so its handle is released; File becomes -1 so
    // that a second call does not close it again.
    if (output.Kind == OutputToFile && output.File >= 0) {
        int error = DosClose(output.File);
        if (error != 0 && output.Error == 0) output.Error = error;
        output.File = -1;
    }
    return output.Error;
}
