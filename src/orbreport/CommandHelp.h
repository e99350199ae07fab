#pragma once
// The help text of each orbreport command, shown by "orbreport COMMAND --help".

#include <string>
#include <vector>

// The help of Command, or null when Command is not one of orbreport's commands.
const char* CommandHelp(const std::string& command);

// True when Args, before a "--" that ends the options, hold "--help" or "-h".
bool AsksForHelp(const std::vector<std::string>& args);
