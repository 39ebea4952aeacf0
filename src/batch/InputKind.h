// What kind of file an input names: the quote file and the word list must be
// regular files (a device, a pipe or a socket would be read as one, or wait
// for ever), and the word list no directory either.
#pragma once
#include <string>

// False, with "<path>: cannot open: not a regular file", when the path names
// something other than a regular file (a directory only when directories are
// not taken); true when it does not exist, for the reader to say so.
bool RegularInput(const std::string& path, bool directoryTaken, std::string& problem);
