#pragma once
// Windows locale identifiers for the locales of this computer, through ICU.

#include <cstdint>
#include <string>
#include <vector>

namespace hostinfo {

// The ICU locale id of a POSIX locale name: "pl_PL.UTF-8" gives "pl_PL", "sr_RS@latin" gives
// "sr_Latn_RS", "uz_UZ@cyrillic" gives "uz_Cyrl_UZ". Empty for "C", "POSIX" and the empty name.
std::string IcuLocaleOfPosix(const std::string& posixName);
// The Windows locale identifier of an ICU locale id, its region filled in when the id has none
// ("pl" gives 0x0415); 0 when Windows has no identifier for it.
uint32_t WindowsLcidOf(const std::string& icuLocale);
// The Windows locale identifier of the main language of a region ("PL" gives 0x0415, "CH"
// 0x0807); 0 when there is none.
uint32_t WindowsLcidOfRegion(const std::string& region);
// The C library's names of the locale of an ICU locale id, in UTF-8 first: "sr_Latn_RS" gives
// "sr_RS.UTF-8@latin" and "sr_RS@latin", "uz_Latn_UZ" gives "uz_UZ.UTF-8" and "uz_UZ". None for
// an id without a region, or in a script that no modifier names.
std::vector<std::string> PosixLocaleNamesOf(const std::string& icuLocale);
// The ICU locale id of a Windows locale identifier; empty when ICU does not know it.
std::string IcuLocaleOfLcid(uint32_t lcid);

}  // namespace hostinfo
