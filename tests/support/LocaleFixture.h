#pragma once
// C library locales for tests, compiled once per test program into a temporary folder from the
// locale sources of the machine (localedef), and made visible to the C library for a scope
// through LOCPATH. Header-only; Linux only.
//
//   const TCompiledLocales& locales = CompiledLocales();   // compiles on first use
//   if (!locales.Has("pl_PL.UTF-8")) GTEST_SKIP() << ...;   // no sources on this machine
//   TScopedEnv path("LOCPATH", locales.Folder());           // the C library now finds them

#include <cstdlib>
#include <filesystem>
#include <initializer_list>
#include <set>
#include <string>

#include "ScopedEnv.h"
#include "TempFolder.h"

class TCompiledLocales {
public:
    // Compiles each "ll_CC.UTF-8" or "ll_CC.UTF-8@modifier" name from its source "ll_CC" or
    // "ll_CC@modifier"; a name whose source is missing is left out.
    explicit TCompiledLocales(std::initializer_list<const char*> names) {
        for (const std::string name : names) {
            std::string source = name.substr(0, name.find('.'));
            if (const auto at = name.find('@'); at != std::string::npos) source += name.substr(at);
            const std::string command = "localedef -c -i '" + source + "' -f UTF-8 '" + folder_ +
                                        "/" + name + "' >/dev/null 2>&1";
            if (std::system(command.c_str()) == -1) continue;
            if (std::filesystem::exists(folder_ + "/" + name + "/LC_CTYPE")) compiled_.insert(name);
        }
    }
    TCompiledLocales(const TCompiledLocales&) = delete;
    TCompiledLocales& operator=(const TCompiledLocales&) = delete;

    const std::string& Folder() const { return folder_; }
    bool Has(const std::string& name) const { return compiled_.count(name) != 0; }

private:
    TTempFolder temp_{"orb-loc-"};
    std::string folder_ = temp_.Path();
    std::set<std::string> compiled_;
};

// The locales the platform tests need, absent from a minimal C library installation.
inline const TCompiledLocales& CompiledLocales() {
    static const TCompiledLocales locales{"pl_PL.UTF-8", "uz_UZ.UTF-8", "nb_NO.UTF-8"};
    return locales;
}
