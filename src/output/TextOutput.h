// The text outputs the puzzle is written to: a disk file, the printer device,
// or a string in memory (tests and programs without a screen). Each is a plain
// record with a 128-byte buffer; the same write operations serve all three.
//
// The one thing to know: the first failed write sets Error and every later
// write to that output is dropped, so a writer may test Error whenever it
// suits it and nothing goes out after a failure. The owner clears it.
#pragma once
#include "platform/dos/Dos.h"
#include <cstdint>
#include <string>

constexpr int OutputBufferSize = 128;

enum OutputKind { OutputToFile, OutputToPrinter, OutputToMemory };

struct TextOutput {
    OutputKind Kind;
    DosFile File;        // OutputToFile: the open file
    std::string* Memory; // OutputToMemory: the text written so far
    uint8_t Buffer[OutputBufferSize];
    int Count; // bytes in Buffer
    int Error; // DOS error number of the first failed write, 0 while none
};

// A file output over a file already opened for writing; a memory output.
TextOutput FileOutput(DosFile file);
TextOutput MemoryOutput(std::string& text);

// One write operation each. The printer device sends at the end of every one
// (and whenever its buffer fills); the other outputs when the buffer fills.
void OutputBytes(TextOutput& output, const char* bytes, int count);
void OutputString(TextOutput& output, const std::string& text);
void OutputChar(TextOutput& output, uint8_t ch);
// Carriage return and line feed.
void OutputEndLine(TextOutput& output);
// Sends or writes whatever is buffered; returns Error.
int OutputFlush(TextOutput& output);
// Flushes a file output and closes its file; returns the first error of the
// output (a close that fails after good writes gives its own error).
int OutputClose(TextOutput& output);
