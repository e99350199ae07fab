#pragma once
// Options shared by the commands that write many rows: "--NAME VALUE" or "--NAME=VALUE", and the
// output format.

#include <string>
#include <string_view>
#include <vector>

#include "ReportFields.h"

enum class TOptionMatch { None, Value, Missing };
// Whether Args[I] is the option Name ("--format") with its value: Value then holds it and I
// stands on the last argument taken; Missing when it is the last argument and wants one.
TOptionMatch MatchValueOption(const std::vector<std::string>& args, std::size_t& i,
                              std::string_view name, std::string& value);

enum class TOutputFormat { Table, Csv, Json };
// The format Value names ("table", "csv", "json"); false when none.
bool ParseOutputFormat(const std::string& value, TOutputFormat& format);

// Whether Args[I] is "--format" (MatchValueOption): Format then holds its value, or Error says
// why it cannot.
bool MatchFormatOption(const std::vector<std::string>& args, std::size_t& i,
                       TOutputFormat& format, std::string& error);
// Whether Args[I] is the option Name with a FIELD (ParseReportField): the field is added to
// Fields, or Error says why it cannot.
bool MatchFieldOption(const std::vector<std::string>& args, std::size_t& i, std::string_view name,
                      std::vector<TReportField>& fields, std::string& error);
