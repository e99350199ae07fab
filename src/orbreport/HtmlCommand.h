#pragma once
// "orbreport html FILE [-o OUT]": one received report as a readable page.

#include <iosfwd>
#include <string>
#include <vector>

// Writes the page of the report in FILE to OUT, or to Out without "-o"; 0 success, 1 a document
// that does not load, 2 a usage error, an unreadable file or an output that cannot be written.
int RunHtmlCommand(const std::vector<std::string>& args, std::ostream& out, std::ostream& err);
