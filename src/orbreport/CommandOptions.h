#pragma once
// Options shared by the commands that write many rows: "--NAME VALUE" or "--NAME=VALUE", and the
// output format.

#include <string>
#include <string_view>
#include <vector>

enum class TOptionMatch { None, Value, Missing };
// Whether Args[I] is the option Name ("--format") with its value: Value then holds it and I
// stands on the last argument taken; Missing when it is the last argument and wants one.
TOptionMatch MatchValueOption(const std::vector<std::string>& args, std::size_t& i,
                              std::string_view name, std::string& value);

enum class TOutputFormat { Table, Csv, Json };
// The format Value names ("table", "csv", "json"); false when none.
bool ParseOutputFormat(const std::string& value, TOutputFormat& format);
