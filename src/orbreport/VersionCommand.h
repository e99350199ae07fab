#pragma once
// "orbreport version FILE...": the version block of each file as the version reader sees it.

#include <iosfwd>
#include <string>
#include <vector>

// Prints, for each of Files in turn, its version block (validity, translation, "FileVersion",
// "ProductVersion", "SpecialBuild", fixed file and product numbers), or one line saying that the
// file is not found or has no version block. Returns 0 when every file had a block, 1 otherwise,
// 2 (with a message on Err) when no file is named.
int RunVersionCommand(const std::vector<std::string>& files, std::ostream& out, std::ostream& err);
