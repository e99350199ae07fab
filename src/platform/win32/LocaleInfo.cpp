// The user's locale, its separators and language names.

#include <windows.h>

#include "SystemInfo.h"

namespace {

// The first character of a locale text; Fallback when the text is empty or missing.
char FirstCharOf(LCTYPE type, char fallback) {
    char text[16] = {};
    if (GetLocaleInfoA(LOCALE_USER_DEFAULT, type, text, sizeof text) <= 1) return fallback;
    return text[0];
}

}  // namespace

TLocaleInfo LocaleInfo() {
    TLocaleInfo info;
    info.Lcid = GetUserDefaultLCID();
    info.FarEast = GetSystemMetrics(SM_DBCSENABLED) != 0;
    info.MiddleEast = GetSystemMetrics(SM_MIDEASTENABLED) != 0;
    info.DecimalSep = FirstCharOf(LOCALE_SDECIMAL, '.');
    info.ThousandSep = FirstCharOf(LOCALE_STHOUSAND, ',');
    info.DateSep = FirstCharOf(LOCALE_SDATE, '/');
    info.TimeSep = FirstCharOf(LOCALE_STIME, ':');
    return info;
}

std::optional<std::string> LanguageDisplayName(uint32_t lcid) {
    if (!IsValidLocale(lcid, LCID_INSTALLED)) return std::nullopt;
    char name[128] = {};
    const int length = GetLocaleInfoA(lcid, LOCALE_SLANGUAGE, name, sizeof name);
    if (length <= 1) return std::nullopt;
    return std::string(name, static_cast<std::size_t>(length - 1));
}
