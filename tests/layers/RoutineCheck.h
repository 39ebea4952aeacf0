// Where the routines are declared and defined: each free routine a header
// declares is defined in that header's folder, so that the header a file
// includes says which layer it reaches. The sources are read, not compiled:
// comments, strings and preprocessor lines are set aside, and only what
// stands at namespace level (not inside a class or a routine) counts.
#pragma once
#include <filesystem>
#include <string>
#include <vector>

struct RoutineNames {
    std::vector<std::string> Declared; // "Name" of each "Type Name(...);"
    std::vector<std::string> Defined; // "Name" of each "Type Name(...) {", qualified names left out
};

RoutineNames ScanRoutines(const std::string& source);

// Every routine a header declares but its folder does not define, as
// "header: Name is defined in folder" (or "in no folder").
std::vector<std::string> MisplacedDeclarations(const std::filesystem::path& srcRoot);
