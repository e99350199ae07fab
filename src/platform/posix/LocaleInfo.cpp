// The locale in effect: its Windows identifier and script flags through ICU, its separators from
// the C library's locale data. A locale counts as installed when the C library has it: without
// it every program runs with the C locale's separators, and the report names no language for
// them.

#include <langinfo.h>
#include <locale.h>
#include <unicode/uloc.h>

#include <cstdlib>
#include <memory>
#include <vector>

#include "AnsiCodePage.h"
#include "LocaleIds.h"
#include "LocaleText.h"
#include "SystemInfo.h"
#include "UniqueHandle.h"

namespace {

constexpr uint32_t kEnglishUnitedStates = 1033;
// The language the program shows its texts in, and so the language of locale names.
constexpr const char* kDisplayLanguage = "en";

// The user's locale name as the C library would choose it for text handling.
std::string PosixLocaleName() {
    for (const char* variable : {"LC_ALL", "LC_CTYPE", "LANG"}) {
        const char* value = std::getenv(variable);
        if (value && *value) return value;
    }
    return {};
}

// A C library locale object; it leaves the process's global locale untouched.
struct TLocaleTraits {
    using THandle = locale_t;
    static locale_t Invalid() noexcept { return nullptr; }
    static void Close(locale_t locale) noexcept { freelocale(locale); }
};
using TLocale = TUniqueHandle<TLocaleTraits>;

// The locale of one category of the user's settings.
class TUserLocale {
public:
    explicit TUserLocale(int categoryMask) : locale_(newlocale(categoryMask, "", nullptr)) {}

    // The locale item, or none when the user's locale is not installed.
    std::optional<std::string> Item(nl_item item) const {
        if (!locale_) return std::nullopt;
        const char* text = nl_langinfo_l(item, locale_.get());
        return std::string(text ? text : "");
    }

private:
    TLocale locale_;
};

bool IsFarEastScript(const std::string& script) {
    return script == "Hans" || script == "Hant" || script == "Hani" || script == "Jpan" ||
           script == "Kore";
}

std::string LikelyScript(const std::string& id) {
    char full[ULOC_FULLNAME_CAPACITY] = {};
    char script[ULOC_SCRIPT_CAPACITY] = {};
    UErrorCode status = U_ZERO_ERROR;
    uloc_addLikelySubtags(id.c_str(), full, sizeof full, &status);
    uloc_getScript(full, script, sizeof script, &status);
    return U_FAILURE(status) ? std::string() : std::string(script);
}

// UTF-16 text in the ANSI code page in use; characters it lacks become "?".
std::string ToAnsi(const UChar* text, int32_t length) {
    static_assert(sizeof(UChar) == sizeof(char16_t));
    return Utf16ToAnsi(
        std::u16string_view(reinterpret_cast<const char16_t*>(text), static_cast<std::size_t>(length)));
}

// Whether the C library can load the locale of Lcid, under one of its usual names or under the
// user's own name for it ("pl_PL.ISO-8859-2"). US English always counts: the C locale follows
// its conventions.
bool InstalledInCLibrary(uint32_t lcid, const std::string& id) {
    if (lcid == kEnglishUnitedStates) return true;
    std::vector<std::string> names = hostinfo::PosixLocaleNamesOf(id);
    const std::string user = PosixLocaleName();
    if (hostinfo::WindowsLcidOf(hostinfo::IcuLocaleOfPosix(user)) == lcid) names.push_back(user);
    for (const std::string& name : names) {
        if (const TLocale locale(newlocale(LC_ALL_MASK, name.c_str(), nullptr)); locale)
            return true;
    }
    return false;
}

// Whether ICU has data, and so a display name, for the language of Id.
bool IcuHasLanguage(const std::string& id) {
    char language[ULOC_LANG_CAPACITY] = {};
    UErrorCode status = U_ZERO_ERROR;
    uloc_getLanguage(id.c_str(), language, sizeof language, &status);
    if (U_FAILURE(status) || !*language) return false;
    const std::string wanted = language;
    const int32_t count = uloc_countAvailable();
    for (int32_t i = 0; i < count; ++i) {
        const std::string available = uloc_getAvailable(i);
        if (available == wanted || available.rfind(wanted + "_", 0) == 0) return true;
    }
    return false;
}

}  // namespace

TLocaleInfo LocaleInfo() {
    TLocaleInfo info;
    const uint32_t lcid = hostinfo::WindowsLcidOf(hostinfo::IcuLocaleOfPosix(PosixLocaleName()));
    info.Lcid = lcid != 0 ? lcid : kEnglishUnitedStates;
    const std::string id = hostinfo::IcuLocaleOfLcid(info.Lcid);
    info.FarEast = IsFarEastScript(LikelyScript(id));
    info.MiddleEast = !id.empty() && uloc_isRightToLeft(id.c_str());

    const TUserLocale numeric(LC_NUMERIC_MASK);
    info.DecimalSep = hostinfo::AnsiSeparator(numeric.Item(RADIXCHAR).value_or(""), '.');
    info.ThousandSep = hostinfo::AnsiSeparator(numeric.Item(THOUSEP).value_or(""), ',');
    const TUserLocale time(LC_TIME_MASK);
    info.DateSep = hostinfo::FormatSeparator(time.Item(D_FMT).value_or(""), '/');
    info.TimeSep = hostinfo::FormatSeparator(time.Item(T_FMT).value_or(""), ':');
    return info;
}

std::optional<std::string> LanguageDisplayName(uint32_t lcid) {
    const std::string id = hostinfo::IcuLocaleOfLcid(lcid);
    if (id.empty() || !IcuHasLanguage(id) || !InstalledInCLibrary(lcid, id)) return std::nullopt;
    UChar name[256] = {};
    UErrorCode status = U_ZERO_ERROR;
    const int32_t length = uloc_getDisplayName(id.c_str(), kDisplayLanguage, name, 256, &status);
    if (U_FAILURE(status) || length <= 0) return std::nullopt;
    return ToAnsi(name, length);
}
