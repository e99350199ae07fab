/*
 * Checks how the user's locale becomes a Windows language identifier, a display name, script flags
 * and separators. The helper tests feed fixed texts to single conversion steps: POSIX name to
 * identifier, locale to C library names, and separator texts or formats to one character. The
 * other tests set the locale variables, and in places LOCPATH, and then ask for the combined
 * result. Those settings belong to the process and last only as long as their scoped objects, so
 * the queries must come before the objects go.
 */
#include <gtest/gtest.h>

#include "HostTreeFixture.h"
#include "LocaleFixture.h"
#include "SystemInfo.h"
#include "posix/LocaleIds.h"
#include "posix/LocaleText.h"

namespace {

// The locale variables of the C library, set to one locale name for the scope.
struct TLocaleEnv {
    // LC_ALL overrides the single categories and these override LANG, so a value inherited from
    // the tester's shell would hide the name under test. Unsetting them first leaves LANG to
    // decide.
    explicit TLocaleEnv(const std::string& lang)
        : all("LC_ALL", std::nullopt),
          ctype("LC_CTYPE", std::nullopt),
          numeric("LC_NUMERIC", std::nullopt),
          time("LC_TIME", std::nullopt),
          language("LANG", lang) {}
    TScopedEnv all, ctype, numeric, time, language;
};

}  // namespace

// The encoding after the dot plays no part, while a modifier can change the script and with it the
// identifier: uz_UZ is 0443 and uz_UZ@cyrillic is 0843. Names without a Windows language give 0.
TEST(LocaleInfo, PosixLocaleNamesToWindowsIdentifiers) {
    const struct {
        const char* Posix;
        uint32_t Lcid;
    } cases[] = {
        {"pl_PL.UTF-8", 0x0415},
        {"pl", 0x0415},
        {"en_US.UTF-8", 0x0409},
        {"en_GB", 0x0809},
        {"de_CH.UTF-8", 0x0807},
        {"de_DE@euro", 0x0407},
        {"sr_RS@latin", 0x241A},
        // Without a modifier the C library's locale has the language's usual script there.
        {"sr_RS", 0x281A},
        {"uz_UZ.UTF-8", 0x0443},
        {"uz_UZ@cyrillic", 0x0843},
        {"zh_TW.Big5", 0x0404},
        {"ja_JP.eucJP", 0x0411},
        {"C", 0},
        {"POSIX", 0},
        {"C.UTF-8", 0},
        {"", 0},
        {"eo", 0},
    };
    for (const auto& c : cases) {
        EXPECT_EQ(hostinfo::WindowsLcidOf(hostinfo::IcuLocaleOfPosix(c.Posix)), c.Lcid) << c.Posix;
    }
}

TEST(LocaleInfo, LocaleInEffectWithItsScriptFlags) {
    // Locales that map to 0, such as C and eo, are reported here as 1033, English (United States).
    const struct {
        const char* Lang;
        uint32_t Lcid;
        bool FarEast, MiddleEast;
    } cases[] = {
        {"pl_PL.UTF-8", 0x0415, false, false}, {"C", 1033, false, false},
        {"ja_JP.UTF-8", 0x0411, true, false},  {"ko_KR.UTF-8", 0x0412, true, false},
        {"he_IL.UTF-8", 0x040D, false, true},  {"fa_IR", 0x0429, false, true},
        {"eo.UTF-8", 1033, false, false},
    };
    for (const auto& c : cases) {
        TLocaleEnv env(c.Lang);
        const TLocaleInfo info = LocaleInfo();
        EXPECT_EQ(info.Lcid, c.Lcid) << c.Lang;
        EXPECT_EQ(info.FarEast, c.FarEast) << c.Lang;
        EXPECT_EQ(info.MiddleEast, c.MiddleEast) << c.Lang;
    }
    TLocaleEnv pl("pl_PL.UTF-8");
    // Must be declared after the LANG settings, whose constructor unsets LC_ALL. Being destroyed
    // first, it also puts back that unset state before the original value returns.
    TScopedEnv all("LC_ALL", "ja_JP.UTF-8");
    EXPECT_EQ(LocaleInfo().Lcid, 0x0411u) << "LC_ALL wins over LANG";
}

TEST(LocaleInfo, SeparatorsOfTheCLocale) {
    TLocaleEnv env("C");
    const TLocaleInfo info = LocaleInfo();
    EXPECT_EQ(info.DecimalSep, '.');
    // The C locale itself has no thousands separator, so the comma is the fallback.
    EXPECT_EQ(info.ThousandSep, ',');
    EXPECT_EQ(info.DateSep, '/');
    EXPECT_EQ(info.TimeSep, ':');
}

TEST(LocaleInfo, SeparatorTextsAsAnsiCharacters) {
    // The character # is the fallback passed in, and it shows that a text was rejected. Both the
    // no-break space (C2 A0) and the narrow one (E2 80 AF) become A0, and the curly apostrophe
    // becomes a plain one. A lone A0 is not valid UTF-8 and is taken as an ANSI byte already, but
    // a cut-off sequence, a letter with no ANSI counterpart or a text of two characters gives the
    // fallback.
    const struct {
        const char* Text;
        char Expected;
    } cases[] = {
        {",", ','},
        {".", '.'},
        {"", '#'},
        {"\xC2\xA0", '\xA0'},
        {"\xE2\x80\xAF", '\xA0'},
        {"\xE2\x80\x99", '\''},
        {"\xC2\xB7", '\xB7'},
        {"\xA0", '\xA0'},
        {"\xE5\xB9\xB4", '#'},
        {"\xE2\x80", '#'},
        {"ab", '#'},
    };
    for (const auto& c : cases) {
        EXPECT_EQ(hostinfo::AnsiSeparator(c.Text, '#'), c.Expected) << c.Text;
    }
}

TEST(LocaleInfo, SeparatorsOfDateAndTimeFormats) {
    // The separator is what follows the first field. Short forms count as what they stand for, so
    // %D acts as %m/%d/%y, and the O in %OH belongs to the field. In "%Y. %m. %d." the dot wins
    // over the space after it.
    const struct {
        const char* Format;
        char Expected;
    } cases[] = {
        {"%d.%m.%Y", '.'},
        {"%m/%d/%y", '/'},
        {"%Y-%m-%d", '-'},
        {"%D", '/'},
        {"%F", '-'},
        {"%H:%M:%S", ':'},
        {"%T", ':'},
        {"%OH.%OM", '.'},
        {"%Y. %m. %d.", '.'},
        {"%Y\xE5\xB9\xB4%m\xE6\x9C\x88%d\xE6\x97\xA5", '#'},
        {"", '#'},
        {"%d", '#'},
    };
    for (const auto& c : cases) {
        EXPECT_EQ(hostinfo::FormatSeparator(c.Format, '#'), c.Expected) << c.Format;
    }
}

TEST(LocaleInfo, CLibraryNamesOfLocales) {
    using Names = std::vector<std::string>;
    // The UTF-8 name comes first as the preferred one. A script appears as a modifier only if it
    // is not the language's usual one in the C library, so uz_Latn_UZ needs none and sr_Latn_RS
    // needs @latin. Without a country, or with a script that has no modifier, the list is empty.
    EXPECT_EQ(hostinfo::PosixLocaleNamesOf("pl_PL"), (Names{"pl_PL.UTF-8", "pl_PL"}));
    EXPECT_EQ(hostinfo::PosixLocaleNamesOf("uz_Latn_UZ"), (Names{"uz_UZ.UTF-8", "uz_UZ"}));
    EXPECT_EQ(hostinfo::PosixLocaleNamesOf("uz_Cyrl_UZ"),
              (Names{"uz_UZ.UTF-8@cyrillic", "uz_UZ@cyrillic"}));
    EXPECT_EQ(hostinfo::PosixLocaleNamesOf("sr_Latn_RS"),
              (Names{"sr_RS.UTF-8@latin", "sr_RS@latin"}));
    EXPECT_EQ(hostinfo::PosixLocaleNamesOf("zh_Hant_TW"), (Names{"zh_TW.UTF-8", "zh_TW"}));
    EXPECT_TRUE(hostinfo::PosixLocaleNamesOf("pl").empty());
    EXPECT_TRUE(hostinfo::PosixLocaleNamesOf("uz_Arab_UZ").empty());
}

// The name and the separators come from the same locale: the C library's, or its C locale when
// the user's locale is not installed.
TEST(LocaleInfo, InstalledAndMissingLocalesByLang) {
    const TCompiledLocales& installed = CompiledLocales();
    // An empty set: its folder serves as LOCPATH for the rows where the locale must not be found.
    const TCompiledLocales none{};
    // The identifier comes from the name in LANG alone, so it stays 0415 even where the Polish
    // locale is missing. The display name and the separators need the installed locale: without it
    // the name is absent and the decimal comma turns into the C locale's dot.
    const struct {
        const char* Lang;
        bool Installed;
        uint32_t Lcid;
        const char* Name;  // none: "<unknown>" in the report
        char Decimal, Thousand, Date, Time;
    } cases[] = {
        {"pl_PL.UTF-8", true, 0x0415, "Polish (Poland)", ',', '\xA0', '.', ':'},
        {"pl_PL.UTF-8", false, 0x0415, nullptr, '.', ',', '/', ':'},
        {"uz_UZ.UTF-8", true, 0x0443, "Uzbek (Latin, Uzbekistan)", '.', ',', '/', ':'},
        {"uz_UZ.UTF-8", false, 0x0443, nullptr, '.', ',', '/', ':'},
        {"C.UTF-8", false, 1033, "English (United States)", '.', ',', '/', ':'},
    };
    if (!installed.Has("pl_PL.UTF-8") || !installed.Has("uz_UZ.UTF-8"))
        GTEST_SKIP() << "localedef cannot compile the test locales here";
    for (const auto& c : cases) {
        TLocaleEnv env(c.Lang);
        // Has to stay in scope until the display name is fetched below, since that lookup depends
        // on the installed locales too.
        TScopedEnv path("LOCPATH", (c.Installed ? installed : none).Folder());
        const TLocaleInfo info = LocaleInfo();
        const std::string row = std::string(c.Lang) + (c.Installed ? " installed" : " missing");
        EXPECT_EQ(info.Lcid, c.Lcid) << row;
        const auto name = LanguageDisplayName(info.Lcid);
        if (c.Name)
            EXPECT_EQ(name, c.Name) << row;
        else
            EXPECT_FALSE(name.has_value()) << row << ": " << name.value_or("");
        EXPECT_EQ(info.DecimalSep, c.Decimal) << row;
        EXPECT_EQ(info.ThousandSep, c.Thousand) << row;
        EXPECT_EQ(info.DateSep, c.Date) << row;
        EXPECT_EQ(info.TimeSep, c.Time) << row;
    }
}

TEST(LocaleInfo, LanguageNamesInTheProgramsLanguage) {
    const TCompiledLocales& installed = CompiledLocales();
    if (!installed.Has("pl_PL.UTF-8") || !installed.Has("nb_NO.UTF-8"))
        GTEST_SKIP() << "localedef cannot compile the test locales here";
    TScopedEnv path("LOCPATH", installed.Folder());
    EXPECT_EQ(LanguageDisplayName(0x0415), "Polish (Poland)");
    EXPECT_EQ(LanguageDisplayName(1033), "English (United States)");
    // The name arrives in the ANSI code page, where å is the single byte E5 and not the two bytes
    // of UTF-8.
    EXPECT_EQ(LanguageDisplayName(0x0414), "Norwegian Bokm\xE5l (Norway)");
    EXPECT_FALSE(LanguageDisplayName(0x1234).has_value());
    EXPECT_FALSE(LanguageDisplayName(0).has_value());
}
