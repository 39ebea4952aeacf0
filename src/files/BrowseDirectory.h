// One listing of one directory: search, sort, pages, the key loop.
#pragma once
#include <string>

// Lists path + mask (the current directory when the path is empty, "*.*" when
// the mask is) and lets the user move, mark, erase and choose. Result: the
// path followed by the chosen entry's text ("C:\DATA\A.TXT       " or
// "C:\DATA\<SUB>"), or empty after Esc or when nothing was found.
std::string BrowseDirectory(const std::string& path, const std::string& mask, bool infoPanel);
