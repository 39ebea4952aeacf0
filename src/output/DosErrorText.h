// A DOS error number in words ("path not found"), for messages that name a
// failure: the Print and File commands and skelvn-batch.
#pragma once
#include <string>

std::string DosErrorText(int error);
