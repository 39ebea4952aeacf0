// The file picker: a sorted, paged directory listing in which the user walks
// into subdirectories and picks a file (or marks and erases files). Callers
// pass the current directory of the current drive and "*.*".
//
// The one thing to know: picking changes the process's current directory for
// good; after PickFile returns (even after Esc) it is the last one listed.
#pragma once
#include <string>

// Lists `directory` (mask `mask`, "*.*" when empty). With `enterDirectories`
// on, Enter on a subdirectory changes into it and lists it; with it off, the
// directory's entry is returned like a file ("C:\DATA\<SUB>"). With
// `infoPanel` on, a panel below the listing shows the highlighted entry's full
// name, size, date and time.
// Result: the full name of the chosen file, which ends in the blanks that pad
// the name to 12 characters (callers trim it), e.g. "C:\DATA\A.TXT       ";
// empty after Esc or when nothing was listed.
std::string PickFile(const std::string& directory, const std::string& mask, bool enterDirectories,
                     bool infoPanel);
