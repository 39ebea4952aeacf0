// The quote file of a batch run, read by the Quote command's reader and rules
// into the quote store. A CP437 file is read as it stands; a UTF-8 file is
// taken line by line into CP437 first (a leading byte-order mark is skipped),
// and a character that does not convert stops the reading with its line and
// column named. Files are reached through the DOS layer by the DOS name of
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
