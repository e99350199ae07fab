#pragma once
// Computer names of the Linux back end.

#include <string>

namespace hostinfo {

// A host name as Windows shows a computer name: its first label, upper-case, at most 15
// characters.
std::string NetBiosName(const std::string& hostName);

}  // namespace hostinfo
