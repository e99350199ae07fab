// A Windows user whose name has a letter beyond ASCII ("Łukasz"): his profile folders reach the
// program as host paths with every letter, so collect --hide-personal keeps its salt there and
// his home folder is known in the code page's form.

#include <windows.h>

#include <gtest/gtest.h>

#include <optional>

#include "AnsiCodePage.h"
#include "FileSystem.h"
#include "NamedFolder.h"
#include "ReportFolder.h"
#include "UserFolders.h"

namespace {

// A variable of the process's environment set in UTF-16 for a scope, then restored.
class TWideEnv {
public:
    TWideEnv(const wchar_t* name, const std::string& hostPath) : name_(name) {
        wchar_t old[32768];
        const DWORD length = GetEnvironmentVariableW(name, old, 32768);
        if (length > 0 && length < 32768) old_ = std::wstring(old, length);
        SetEnvironmentVariableW(name, SystemPath(hostPath).c_str());
    }
    ~TWideEnv() { SetEnvironmentVariableW(name_, old_ ? old_->c_str() : nullptr); }
    TWideEnv(const TWideEnv&) = delete;
    TWideEnv& operator=(const TWideEnv&) = delete;

private:
    const wchar_t* name_;
    std::optional<std::wstring> old_;
};

TEST(ProfileNames, AUserNamedBeyondAsciiKeepsHisSaltAndHisHomeFolder) {
    TNamedFolder folder;
    const std::string home = folder.MakeFolder(U8(u8"Łukasz"));
    const std::string roaming = folder.MakeFolder(U8(u8"Łukasz/AppData/Roaming"));
    const TWideEnv profile(L"USERPROFILE", home);
    const TWideEnv settings(L"APPDATA", roaming);
    EXPECT_EQ(UserHomeFolder(), home);
    EXPECT_EQ(UserSettingsFolder(), roaming);
    {
        const TAnsiCodePageOverride polish(1250);
        EXPECT_TRUE(HostPathText(home).ends_with("\\\xA3ukasz")) << HostPathText(home);
    }

    const std::vector<std::string> hiding = {"collect", "--domains", "SysVer", "--rid", "ABCDE",
                                             "--hide-personal"};
    const CliResult first = RunCommand(hiding);
    const CliResult second = RunCommand(hiding);
    EXPECT_EQ(first.code, 0) << first.err;
    EXPECT_EQ(first.err, "");
    EXPECT_EQ(second.err, "");
    EXPECT_EQ(first.out, second.out) << "the same salt, kept, gives the same tokens";
    EXPECT_EQ(folder.Entries(U8(u8"Łukasz/AppData/Roaming/Orbanel")),
              std::vector<std::string>{"report-salt"});
}

}  // namespace
