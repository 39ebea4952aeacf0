// The shared file-name prompt of the Quote, File and Files commands.
#pragma once
#include <string>

// Asks for a file name in the "File Name" window (columns 11..67, rows 17..19),
// starting from name. True with name set to the answer in upper case with
// every path component cut to 8.3 (a real host name typed gives the DOS name
// of its entry); false (name unchanged) on Esc or an empty
// answer.
bool AskFileName(const std::string& prompt, std::string& name);
