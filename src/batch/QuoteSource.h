// A quote file read by the Quote command's reader and rules into the quote
// store, its first 20 quotes as the screen program takes them (a run of
// skelvn-batch reads whole collections through QuoteCollection instead; this
// reading is the screen program's, for comparing the two and for the
// names of host files). The file is read as CP437 or UTF-8 as its bytes tell
// (or as --encoding fixes it); in a UTF-8 file a character with no CP437 form
// or plain form, or a sequence that is not UTF-8, fails the reading with its
// line and column named. Files are reached through the DOS layer by the DOS name of
// the host path given.
#pragma once
#include "batch/BatchSettings.h"
#include <string>

// Allocates the 20 quote slots of the store once (they live for the run).
void PrepareQuoteStore();

// Reads the file into the store and sets QuoteCount. False with the problem
// in words, the file named first ("FILE: ..."), when the file cannot be
// opened or read or a line does not convert.
bool LoadBatchQuotes(const std::string& hostPath, QuoteEncoding encoding, std::string& problem);

// The DOS name of a host path ("" when there is no such entry).
std::string DosNameOfArgument(const std::string& hostPath);
