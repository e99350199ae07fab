/*
 * Translates between POSIX locale names, ICU locale ids and Windows locale identifiers, with ICU
 * doing the lookups. A POSIX name first becomes an ICU id, which is then completed with its likely
 * script and region before Windows identifiers are tried for it. The way back turns an identifier
 * into an ICU id and that id into names the C library may know. The functions share no state and
 * report failure through an empty text, an empty list or 0.
 */
#include "LocaleIds.h"

#include <unicode/uloc.h>

#include <cctype>
#include <vector>

namespace hostinfo {

namespace {

// ICU adds the script and region that are missing, so "pl" becomes "pl_Latn_PL". When ICU reports
// an error the id comes back unchanged, and callers go on with what they had.
std::string WithLikelySubtags(const std::string& id) {
    char full[ULOC_FULLNAME_CAPACITY] = {};
    UErrorCode status = U_ZERO_ERROR;
    uloc_addLikelySubtags(id.c_str(), full, sizeof full, &status);
    return U_FAILURE(status) ? id : std::string(full);
}

// Runs one of ICU's subtag getters on the id. A missing subtag and an ICU error both give an empty
// text, so callers test for one condition.
std::string Part(int32_t (*get)(const char*, char*, int32_t, UErrorCode*), const std::string& id) {
    char part[ULOC_FULLNAME_CAPACITY] = {};
    UErrorCode status = U_ZERO_ERROR;
    get(id.c_str(), part, sizeof part, &status);
    return U_FAILURE(status) ? std::string() : std::string(part);
}

// An identifier that names a language with its country or region; ICU also answers bare and
// script-level identifiers (sublanguage 0 or 0x1F), which no thread locale carries.
bool IsSpecific(uint32_t lcid) {
    // The low ten bits hold the language and the six above them the sublanguage: 0x0415 splits
    // into language 0x15 and sublanguage 1.
    const uint32_t sublanguage = (lcid >> 10) & 0x3F;
    return (lcid & 0x3FF) != 0 && sublanguage != 0 && sublanguage != 0x1F;
}

}  // namespace

std::string IcuLocaleOfPosix(const std::string& posixName) {
    std::string name = posixName;
    std::string modifier;
    // The modifier comes last in "sr_RS.UTF-8@latin", so it is taken off first; cutting at the dot
    // before that would lose it.
    if (const auto at = name.find('@'); at != std::string::npos) {
        modifier = name.substr(at + 1);
        name.erase(at);
    }
    if (const auto dot = name.find('.'); dot != std::string::npos) name.erase(dot);
    // Tested after the cuts, so that "C.UTF-8" counts as "C" too.
    if (name.empty() || name == "C" || name == "POSIX") return {};
    std::string language = name, region;
    if (const auto underscore = name.find('_'); underscore != std::string::npos) {
        language = name.substr(0, underscore);
        region = name.substr(underscore + 1);
    }
    std::string id = language;
    // ICU expects the script between language and region. Modifiers that name no script listed
    // here, such as "@euro", are dropped.
    if (modifier == "latin") id += "_Latn";
    if (modifier == "cyrillic") id += "_Cyrl";
    if (modifier == "devanagari") id += "_Deva";
    if (!region.empty()) id += "_" + region;
    return id;
}

uint32_t WindowsLcidOf(const std::string& icuLocale) {
    if (icuLocale.empty()) return 0;
    const std::string full = WithLikelySubtags(icuLocale);
    const std::string language = Part(uloc_getLanguage, full);
    const std::string region = Part(uloc_getCountry, full);
    // A locale name without a script modifier stands for the language's usual script there:
    // glibc's uz_UZ is Latin, its sr_RS Cyrillic.
    const std::string script = Part(uloc_getScript, full);
    uint32_t fallback = 0;
    // Tried from the name with an explicit script down to the caller's own spelling; the first
    // identifier that names a region wins.
    for (const std::string& candidate :
         {script.empty() ? std::string() : language + "_" + script + "_" + region,
          language + "_" + region, full, icuLocale}) {
        if (candidate.empty()) continue;
        const uint32_t lcid = uloc_getLCID(candidate.c_str());
        if (IsSpecific(lcid)) return lcid;
        // Keeps the first non-zero answer without a region, returned only when no candidate gives
        // a specific one.
        if (fallback == 0) fallback = lcid;
    }
    return fallback;
}

uint32_t WindowsLcidOfRegion(const std::string& region) {
    if (region.empty()) return 0;
    std::string upper;
    for (char c : region) upper += static_cast<char>(std::toupper(static_cast<unsigned char>(c)));
    // "und" leaves the language open, so ICU supplies the region's likely one: "und_CH" becomes
    // "de_Latn_CH". The region is in upper case because the check below compares it with ICU's own
    // spelling.
    const std::string full = WithLikelySubtags("und_" + upper);
    if (Part(uloc_getCountry, full) != upper) return 0;
    return WindowsLcidOf(full);
}

std::vector<std::string> PosixLocaleNamesOf(const std::string& icuLocale) {
    const std::string language = Part(uloc_getLanguage, icuLocale);
    const std::string region = Part(uloc_getCountry, icuLocale);
    if (language.empty() || region.empty()) return {};
    const std::string base = language + "_" + region;
    std::string modifier;
    const std::string script = Part(uloc_getScript, icuLocale);
    // A modifier is needed only where the script differs from the usual one: "sr_RS" is Cyrillic
    // by default, so "sr_Latn_RS" needs "@latin", while "uz_Latn_UZ" needs none.
    if (!script.empty() && script != Part(uloc_getScript, WithLikelySubtags(base))) {
        if (script == "Latn")
            modifier = "@latin";
        else if (script == "Cyrl")
            modifier = "@cyrillic";
        else if (script == "Deva")
            modifier = "@devanagari";
        else
            return {};
    }
    return {base + ".UTF-8" + modifier, base + modifier};
}

std::string IcuLocaleOfLcid(uint32_t lcid) {
    char id[ULOC_FULLNAME_CAPACITY] = {};
    UErrorCode status = U_ZERO_ERROR;
    const int32_t length = uloc_getLocaleForLCID(lcid, id, sizeof id, &status);
    if (U_FAILURE(status) || length <= 0) return {};
    return std::string(id, static_cast<std::size_t>(length));
}

}  // namespace hostinfo
