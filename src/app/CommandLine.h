// The two answers skelvn gives on its command line without starting the
// screen: its usage (--help) and its version (--version).
#pragma once
#include <string>

// True when the first argument asks for the usage or the version; the text
// to print is then in text. Any other first argument is the quote file.
bool CommandLineAnswer(int argc, const char* const* argv, std::string& text);
