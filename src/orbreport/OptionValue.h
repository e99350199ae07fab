#pragma once
// Options of the commands that take a value: "--name VALUE" or "--name=VALUE".

#include <cstddef>
#include <iosfwd>
#include <string>
#include <string_view>
#include <vector>

enum class TOptionValue {
    Other,    // the argument is another one
    Taken,    // Value holds the option's value
    Missing,  // the option is the last argument, without its value
};

// Argument I of Args as the option Name with its value into Value; I moves on to the value when
// it is the next argument.
TOptionValue TakeOptionValue(const std::vector<std::string>& args, std::size_t& i,
                             std::string_view name, std::string& value);
// The same for an option whose value names a file; a missing one is said on Err as
// "orbreport: COMMAND: NAME needs a file name".
TOptionValue TakeFileOption(const std::vector<std::string>& args, std::size_t& i,
                            std::string_view name, std::string& value, std::string_view command,
                            std::ostream& err);
