// The quote file reader as the Quote command uses it, with its failures
// reported on the screen.
#pragma once
#include <string>

// LoadQuoteFile for the Quote command: a failed open is reported on row 25 as
// "Cannot open file <name>", a failed read as "Cannot read file <name>", and
// characters read as "?" by their number, each waited for with a key.
int ReadQuoteFile(const std::string& name);
