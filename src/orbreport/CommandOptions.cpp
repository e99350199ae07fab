/*
 * Matches options one argument at a time for commands that walk their arguments with an index.
 * MatchValueOption takes the value and moves the index; the format and field matchers build on it
 * and return true for a matched option even when its value is bad, so a caller must look at error
 * as well as the result.
 */
#include "CommandOptions.h"

TOptionMatch MatchValueOption(const std::vector<std::string>& args, std::size_t& i,
                              std::string_view name, std::string& value) {
    const std::string& arg = args[i];
    if (arg == name) {
        if (i + 1 == args.size()) return TOptionMatch::Missing;
        // Leaves i on the value, so a loop that then increments i goes on with the next argument.
        value = args[++i];
        return TOptionMatch::Value;
    }
    // The name must end at the "=": "--formats=csv" is no match for "--format", while "--format="
    // matches with an empty value.
    if (arg.size() > name.size() && arg.compare(0, name.size(), name) == 0 &&
        arg[name.size()] == '=') {
        value = arg.substr(name.size() + 1);
        return TOptionMatch::Value;
    }
    return TOptionMatch::None;
}

bool ParseOutputFormat(const std::string& value, TOutputFormat& format) {
    if (value == "table")
        format = TOutputFormat::Table;
    else if (value == "csv")
        format = TOutputFormat::Csv;
    else if (value == "json")
        format = TOutputFormat::Json;
    else
        return false;
    return true;
}

bool MatchFormatOption(const std::vector<std::string>& args, std::size_t& i,
                       TOutputFormat& format, std::string& error) {
    std::string value;
    switch (MatchValueOption(args, i, "--format", value)) {
        case TOptionMatch::None:
            return false;
        case TOptionMatch::Missing:
            error = "--format needs a value";
            break;
        case TOptionMatch::Value:
            if (!ParseOutputFormat(value, format))
                error = "unknown format \"" + value + "\" (table, csv or json)";
            break;
    }
    return true;
}

bool MatchFieldOption(const std::vector<std::string>& args, std::size_t& i, std::string_view name,
                      std::vector<TReportField>& fields, std::string& error) {
    std::string value;
    switch (MatchValueOption(args, i, name, value)) {
        case TOptionMatch::None:
            return false;
        case TOptionMatch::Missing:
            error = std::string(name) + " needs a FIELD";
            break;
        case TOptionMatch::Value: {
            TReportField field;
            // A field that does not parse still counts as a match; fields then stays as it was.
            if (ParseReportField(value, field, error)) fields.push_back(std::move(field));
            break;
        }
    }
    return true;
}
