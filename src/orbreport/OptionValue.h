#pragma once
// The option of a command whose value names a file: "--name FILE" or "--name=FILE".

#include <cstddef>
#include <iosfwd>
#include <string>
#include <string_view>
#include <vector>

#include "CommandOptions.h"

// Argument I of Args as the option Name with its value into Value (MatchValueOption); a missing
// value is said on Err as "orbreport: COMMAND: NAME needs a file name".
TOptionMatch TakeFileOption(const std::vector<std::string>& args, std::size_t& i,
                            std::string_view name, std::string& value, std::string_view command,
                            std::ostream& err);
