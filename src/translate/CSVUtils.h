#pragma once
// Reading and writing one field of a line of separated values.

#include <string>

// Takes the first field off Line into Field. A field that starts with Quote runs to the first
// Sep outside the quotes, with doubled quotes read as one; a plain field runs to the first Sep
// as it stands. Line keeps what follows that separator, or becomes empty.
void CSVExtractField(std::string& line, char sep, char quote, std::string& field);

// Line with Value appended as one more field, quoted when Value holds Sep or Quote. An empty
// Line gives the field alone.
std::string CSVAppendField(const std::string& line, const std::string& value, char sep, char quote);
