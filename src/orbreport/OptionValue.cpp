/*
 * Adds the message for a missing file name to MatchValueOption and returns its result unchanged,
 * so the caller still has to stop on Missing.
 */
#include "OptionValue.h"

#include <ostream>

TOptionMatch TakeFileOption(const std::vector<std::string>& args, std::size_t& i,
                            std::string_view name, std::string& value, std::string_view command,
                            std::ostream& err) {
    const TOptionMatch taken = MatchValueOption(args, i, name, value);
    if (taken == TOptionMatch::Missing)
        err << "orbreport: " << command << ": " << name << " needs a file name\n";
    return taken;
}
