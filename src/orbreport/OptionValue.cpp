#include "OptionValue.h"

#include <ostream>

TOptionValue TakeOptionValue(const std::vector<std::string>& args, std::size_t& i,
                             std::string_view name, std::string& value) {
    const std::string& arg = args[i];
    if (arg == name) {
        if (++i == args.size()) return TOptionValue::Missing;
        value = args[i];
        return TOptionValue::Taken;
    }
    if (arg.size() > name.size() && arg.compare(0, name.size(), name) == 0 &&
        arg[name.size()] == '=') {
        value = arg.substr(name.size() + 1);
        return TOptionValue::Taken;
    }
    return TOptionValue::Other;
}

TOptionValue TakeFileOption(const std::vector<std::string>& args, std::size_t& i,
                            std::string_view name, std::string& value, std::string_view command,
                            std::ostream& err) {
    const TOptionValue taken = TakeOptionValue(args, i, name, value);
    if (taken == TOptionValue::Missing)
        err << "orbreport: " << command << ": " << name << " needs a file name\n";
    return taken;
}
