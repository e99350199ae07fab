#include "CommandOptions.h"

TOptionMatch MatchValueOption(const std::vector<std::string>& args, std::size_t& i,
                              std::string_view name, std::string& value) {
    const std::string& arg = args[i];
    if (arg == name) {
        if (i + 1 == args.size()) return TOptionMatch::Missing;
        value = args[++i];
        return TOptionMatch::Value;
    }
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
