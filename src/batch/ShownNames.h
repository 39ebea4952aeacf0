// Names the user gave (files, queues), shown in messages on standard error
// so that they cannot act on the terminal: a name that holds a control
// character is quoted as coreutils quotes it ('x'$'\033'']0;T'$'\a'), and a
// control character that is left in a message is shown as "?". Names
// without control characters are shown as given.
#pragma once
#include <string>
#include <vector>

// The name as a message shows it.
std::string QuotedName(const std::string& name);

// The message with each of the names in it quoted, and any other control
// character (but a line end) shown as "?".
std::string QuoteNamesIn(const std::string& message, const std::vector<std::string>& names);
