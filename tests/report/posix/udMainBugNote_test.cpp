/*
 * Builds feedback reports from made-up process tables, registry values and program files, and
 * compares the collected lines text for text. Bit n of the domain set selects domain n, and the
 * chosen domains take consecutive places in the report. The fixture tests go through a shared
 * builder whose roots point into temporary trees, with or without a Wine prefix; registry values
 * added to the prefix are written before the builder reads them. The plain tests make their own
 * builder to swap components or collectors, or to see what happens when a collector fails.
 */
#include "udMainBugNote.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <filesystem>
#include <fstream>
#include <memory>
#include <regex>
#include <stdexcept>

#include "AnsiCodePage.h"
#include "Application.h"
#include "HostTreeFixture.h"
#include "KvEnc02.h"
#include "KvErrors.h"
#include "KvVerInf.h"
#include "OrbVersion.h"
#include "ProcTreeFixture.h"
#include "SystemCalls.h"
#include "VersionFixtures.h"
#include "WinePrefixFixture.h"

namespace {

using namespace VersionFixtures;

// The tests put the client key in the user's part of the registry, and the server and Firebird
// keys in the machine's.
const char* const kClient = R"(Software\Kestrava\Orbanel\Client)";
const char* const kServer = R"(Software\Kestrava\Orbanel\Server)";
const char* const kFirebird = R"(Software\Firebird Project\Firebird Server\Instances)";

// Copies a domain's items in order, so that one comparison covers their number, order and text,
// and a failure prints the whole list.
std::vector<std::string> Lines(const TEnvirInfo& domain) {
    std::vector<std::string> lines;
    for (int i = 0; i < domain.Items()->Count(); ++i) lines.push_back(domain.Items()->Strings(i));
    return lines;
}

// A PE program file whose version block has the standard numbers and, optionally, a special
// build text.
std::string ProgramWithVersion(const std::string& specialBuild = "") {
    TVersionResourceInfo info = StandardInfo();
    // An empty text adds no SpecialBuild string at all, rather than one with an empty value.
    if (!specialBuild.empty()) info.Strings.push_back({"SpecialBuild", specialBuild});
    TPeVersionEntry entry;
    entry.Data = Resource(info);
    auto bytes = MakePeImage({entry}).Bytes;
    // Built from the iterator range, the string keeps the zero bytes of the image, so its size is
    // the file size that the tests expect in the report lines.
    return std::string(bytes.begin(), bytes.end());
}

// Every test starts from an empty process table, and with no Wine prefix unless it asks for one.
class ReportBuilderTest : public ::testing::Test {
protected:
    // Members are built in the order of their declaration, so proc and prefix exist by the time
    // the builder's roots are taken from them. Declaring the builder above them would read objects
    // not yet constructed.
    explicit ReportBuilderTest(bool withPrefix)
        : builder(nullptr, {},
                  withPrefix ? prefix.Roots(proc.Roots()) : NoWinePrefix(proc.Roots())) {}

    TProcTreeFixture proc;
    TWinePrefixFixture prefix;  // the builder's prefix when the test asked for one
    TdmMainBugNote builder;
    TFeedbackReport report;

    // Turns a domain number into a set of one bit: Collect(1) passes 2 and gets the DBMS domain
    // alone, which is why the result is always at index 0. The reference points into the shared
    // report, so read it before the next build.
    TEnvirInfo& Collect(int bit) {
        builder.BuildReport("ABCDE", static_cast<TEnvirDomains>(1u << bit), fdtInfo, "", "", 0,
                            report);
        return report.Domain(0);
    }
};

class ReportBuilderWithoutPrefix : public ReportBuilderTest {
protected:
    ReportBuilderWithoutPrefix() : ReportBuilderTest(false) {}
};

// Every key is written even when there is no value for it. An executable that is not found reads
// "none", which keeps it apart from one found without a version, such as "OrbAdmin.exe= / 2"
// further down.
TEST_F(ReportBuilderWithoutPrefix, AppVerWritesItsFourteenLinesWhenNothingIsInstalled) {
    EXPECT_EQ(Lines(Collect(0)),
              (std::vector<std::string>{
                  "AppName=Orbanel", "AppLang=English", "BuildVer=" + GetBuildLabel(),
                  "RegClientVersion=", "RegClientRoot=", "RegServerVersion=", "RegServerRoot=",
                  "Orbanel.exe=none", "OrbMailService.exe=none", "OrbWebService.exe=none",
                  "OrbAdmin.exe=none", "OrbDBAdmin.exe=none", "DBPath=", "ServerPath="}));
}

TEST_F(ReportBuilderWithoutPrefix, DbmsWithoutFirebirdHasThreeLines) {
    EXPECT_EQ(Lines(Collect(1)), (std::vector<std::string>{"DBMSVersion=", "DBMSPath=",
                                                           "DBMSUsageCount=0"}));
}

// Two processes of the same name give two lines, the upper-case name gives none, and fbguard is
// matched without an extension. OrbMailService runs too, but it belongs to the AppVer domain and
// so is missing here.
TEST_F(ReportBuilderWithoutPrefix, RunningServicesMatchCaseSensitivelyAndRepeat) {
    proc.AddProcess(420, "fbserver.exe", 1).Exe("/opt/fb/fbserver.exe");
    proc.AddProcess(421, "fbserver.exe", 1).Exe("/opt/fb/fbserver.exe");
    proc.AddProcess(422, "FBSERVER.EXE", 1).Exe("/opt/fb/FBSERVER.EXE");
    proc.AddProcess(430, "fbguard", 1).Exe("/opt/fb/fbguard");
    proc.AddProcess(500, "OrbMailService.exe", 1).Exe("/opt/orb/OrbMailService.exe");
    std::vector<std::string> lines = Lines(Collect(1));
    // The first three lines are the fixed DBMS values; the service lines follow them.
    EXPECT_EQ(std::vector<std::string>(lines.begin() + 3, lines.end()),
              (std::vector<std::string>{"Service.fbserver=Running", "Service.fbserver=Running",
                                        "Service.fbguard=Running"}));
}

// The folders listed through the system-call table, counted by a test.
std::vector<std::string> listedFolders;

TEST_F(ReportBuilderWithoutPrefix, EachReportTakesOneProcessSnapshotForAllItsDomains) {
    proc.AddProcess(420, "fbserver.exe", 1).Exe("/opt/fb/fbserver.exe");
    proc.AddProcess(500, "OrbMailService.exe", 1).Exe("/opt/orb/OrbMailService.exe");
    hostinfo::TSystemCallsOverride calls;
    // The list outlives a single test, so it is emptied before the counting starts.
    listedFolders.clear();
    // The replacement records the path and then calls the real opendir, so the builder still sees
    // the fixture's process table. It captures nothing, which is why the list is at namespace
    // scope.
    calls->OpenDir = [](const char* path) {
        listedFolders.emplace_back(path);
        return ::opendir(path);
    };
    // Only listings of the process root itself count as snapshots; other folders opened during a
    // build do not matter.
    const auto snapshots = [&] {
        return std::count(listedFolders.begin(), listedFolders.end(), proc.Roots().Proc);
    };
    // 0x3F has bits 0 to 5 set, which asks for all six domains.
    builder.BuildReport("ABCDE", 0x3F, fdtInfo, "", "", 0, report);
    EXPECT_EQ(snapshots(), 1);
    // Both domains that list services saw the same table.
    EXPECT_EQ(Lines(report.Domain(0)).back(), "Service.OrbMailService=Running");
    EXPECT_EQ(Lines(report.Domain(1)).back(), "Service.fbserver=Running");
    // The next report reads the table again.
    builder.BuildReport("ABCDF", 0x3F, fdtInfo, "", "", 0, report);
    // The list was not emptied between the builds, so the total is two: one snapshot for each
    // report.
    EXPECT_EQ(snapshots(), 2);
}

TEST_F(ReportBuilderWithoutPrefix, EmptyDomainSetStillFillsTheReportFields) {
    builder.BuildReport("12345", 0, fdtFuncOrder, "Title", "Body\r\n",
                        BugFlag(bfLogIncluded) | BugFlag(bfRepeatable), report);
    EXPECT_EQ(report.DomainCount(), 0);
    EXPECT_EQ(report.RID, "12345");
    EXPECT_EQ(report.Subject, "Title");
    EXPECT_EQ(report.FeedbackType, fdtFuncOrder);
    // The flag names come in the order of the flags, whichever way the caller combined them, and
    // each ends with a line break.
    EXPECT_EQ(report.BugFlagList()->Text(), "bfRepeatable\r\nbfLogIncluded\r\n");
    std::string program = GetModulePath();
    // Keeps what follows the last slash or backslash. With no separator, find_last_of gives npos,
    // and adding 1 wraps to 0, which keeps the whole name.
    program = program.substr(program.find_last_of("/\\") + 1);
    EXPECT_EQ(report.ReportGenerator, program + ", " + kProjectVersion);
}

TEST_F(ReportBuilderWithoutPrefix, BuildingAgainKeepsOnlyTheSecondInput) {
    builder.BuildReport("11111", 0x3F, fdtInfo, "first", "", BugFlag(bfMultimachine), report);
    // 0x28 is bits 3 and 5, so CPU and Locale move up to places 0 and 1. The six domains, the
    // title and the flag of the first build must all be gone.
    builder.BuildReport("22222", 0x28, fdtCriticalError, "second", "", 0, report);
    EXPECT_EQ(report.RID, "22222");
    EXPECT_EQ(report.Subject, "second");
    EXPECT_EQ(report.BugFlagList()->Count(), 0);
    ASSERT_EQ(report.DomainCount(), 2);
    EXPECT_EQ(report.Domain(0).DomainName, "CPU");
    EXPECT_EQ(report.Domain(1).DomainName, "Locale");
}

TEST_F(ReportBuilderWithoutPrefix, AllDomainsAreCollectedInOrderWithTheirKeys) {
    builder.BuildReport("ABCDE", 0x3F, fdtInfo, "", "", 0, report);
    ASSERT_EQ(report.DomainCount(), kDomainCount);
    // One row for each domain in bit order, holding the keys its lines must start with. A domain
    // may have more lines after these, as AppVer does.
    const std::vector<std::vector<std::string>> keys = {
        {"AppName", "AppLang", "BuildVer"},
        {"DBMSVersion", "DBMSPath", "DBMSUsageCount"},
        {"OSVersion", "MSPlus", "ComCtl32", "MSVCRT", "ComputerName", "CurrentUser", "ScreenRes",
         "ScreenPPI", "WinPath", "WinSysPath", "TempPath"},
        {"CPUType", "CPUName", "CPUIntName", "CPUSpeed", "CPUCount", "RAMTotal", "RAMFree",
         "VirtMemoryTotal", "VirtMemoryFree"},
        {"InternetConnType"},
        {"DefaultLocale", "DefaultLocaleID", "FarEast", "MiddleEast", "TimeDiff2UTC",
         "DecimalSep", "ThousandSep", "DateSep", "TimeSep", "KeyboardLayout", "KeyboardType"},
    };
    for (int d = 0; d < kDomainCount; ++d) {
        const TEnvirInfo& domain = report.Domain(d);
        EXPECT_EQ(domain.DomainName, DomainNameOf(d));
        for (std::size_t i = 0; i < keys[d].size(); ++i) {
            // Stops the test before Strings is asked for a line that the domain does not have.
            ASSERT_LT(static_cast<int>(i), domain.Items()->Count()) << domain.DomainName;
            // rfind with position 0 matches only at the start of the line. The added "=" keeps
            // "DefaultLocale" from accepting the line of "DefaultLocaleID".
            EXPECT_EQ(domain.Items()->Strings(static_cast<int>(i)).rfind(keys[d][i] + "=", 0), 0u)
                << domain.Items()->Strings(static_cast<int>(i));
        }
    }
    // The locale number is written as a dollar sign and at least four upper-case hexadecimal
    // digits.
    EXPECT_TRUE(std::regex_match(report.Domain(5).Items()->Strings(1),
                                 std::regex(R"(DefaultLocaleID=\$[0-9A-F]{4,})")));
}

class ReportBuilderWithPrefix : public ReportBuilderTest {
protected:
    ReportBuilderWithPrefix() : ReportBuilderTest(true) {}
};

// RootDir is stored as a number where text is expected. Reading it raises an exception that ends
// this domain: the lines before it stay, the error line is last, and the server version set here
// never appears. The DBMS domain is still collected afterwards.
TEST_F(ReportBuilderWithPrefix, WronglyTypedRootDirEndsAppVerWithItsErrorLine) {
    prefix.AddUserString(kClient, "Version", "3.1.7")
        .AddUserDword(kClient, "RootDir", 5)
        .AddMachineString(kServer, "Version", "3.1.2");
    prefix.Write();
    builder.BuildReport("ABCDE", 0x03, fdtInfo, "", "", 0, report);
    ASSERT_EQ(report.DomainCount(), 2);
    EXPECT_EQ(Lines(report.Domain(0)),
              (std::vector<std::string>{
                  "AppName=Orbanel", "AppLang=English", "BuildVer=" + GetBuildLabel(),
                  "RegClientVersion=3.1.7",
                  "Error=ERegistryException: Invalid data type for 'RootDir'"}));
    EXPECT_EQ(report.Domain(1).Items()->Strings(0), "DBMSVersion=");
}

// The product's executables in the prefix, when not beside the program: in the client's, then the
// server's root folder, names matched without case; the Polish root folder in the Polish code
// page, as the report shows it.
TEST_F(ReportBuilderWithPrefix, ProductExecutablesAreFoundInTheRootsTheRegistryNames) {
    TAnsiCodePageOverride polish(1250);
    // The letter d is written as \x64 because a hexadecimal escape takes in every hexadecimal
    // digit after it, so a plain d would become part of \xF3.
    const std::string clientRoot = "C:\\Program Files\\Orbanel \xA3\xF3\x64\x9F\\";  // Łódź
    const std::string withVersion = ProgramWithVersion();
    const std::string size = std::to_string(withVersion.size());
    // The client's root ends with a backslash and the server's does not. Files are found under
    // both, and the report shows each root as it was stored.
    prefix.AddUserString(kClient, "RootDir", clientRoot)
        .AddMachineString(kServer, "RootDir", R"(C:\Orbanel Server)");
    prefix.AddFile(clientRoot + "orbanel.exe", withVersion);
    prefix.AddFile(clientRoot + "OrbAdmin.exe", "MZ");
    // Six bytes with no version block: the file counts as found, the version stays empty and the
    // line reads "OrbWebService.exe= / 6".
    prefix.AddFile(clientRoot + "OrbWebService.exe", "webapp");
    prefix.AddFile(R"(C:\Orbanel Server\OrbMailService.exe)", withVersion);
    prefix.AddFile(R"(C:\Orbanel Server\OrbAdmin.exe)", withVersion);
    // The name differs in case from the one asked for; the report line uses the spelling
    // OrbDBAdmin.exe, with the 13 bytes of this text as its size.
    prefix.AddFile(R"(C:\Orbanel Server\ORBDBADMIN.EXE)", "not a program");
    prefix.Write();
    EXPECT_EQ(Lines(Collect(0)),
              (std::vector<std::string>{
                  "AppName=Orbanel", "AppLang=English", "BuildVer=" + GetBuildLabel(),
                  "RegClientVersion=", "RegClientRoot=" + clientRoot, "RegServerVersion=",
                  R"(RegServerRoot=C:\Orbanel Server)", "Orbanel.exe=2.1.0.345 / " + size,
                  "OrbMailService.exe=2.1.0.345 / " + size, "OrbWebService.exe= / 6",
                  "OrbAdmin.exe= / 2",  // the client's root before the server's
                  "OrbDBAdmin.exe= / 13", "DBPath=", "ServerPath="}));
}

// The second and third addresses bring their " / " with them whenever the value exists, even if it
// is empty. So the CGI address alone starts with a separator, an empty last address leaves one at
// the end, and a missing value adds nothing.
TEST_F(ReportBuilderWithPrefix, ServerPathJoinsTheAddressesThatExist) {
    struct Case {
        std::vector<std::pair<const char*, const char*>> values;
        std::string expected;
    } cases[] = {
        {{}, ""},
        {{{"ServerAddrCGI", "http://srv/cgi"}}, " / http://srv/cgi"},
        {{{"ServerAddress", "srv:3050"}, {"ServerAddrUStatus", ""}}, "srv:3050 / "},
        {{{"ServerAddress", "a"}, {"ServerAddrCGI", "b"}, {"ServerAddrUStatus", "c"}}, "a / b / c"},
    };
    for (const auto& c : cases) {
        TWinePrefixFixture fixture;
        // Creates the key itself, so that the case without values reads an existing but empty key.
        fixture.AddUserKey(kClient);
        for (const auto& [name, value] : c.values) fixture.AddUserString(kClient, name, value);
        fixture.Write();
        // Each case has its own prefix and so needs its own reader; the fixture's builder looks at
        // a different one.
        TdmMainBugNote reader(nullptr, {}, fixture.Roots(proc.Roots()));
        EXPECT_EQ(reader.GetServerPath(), c.expected);
    }
}

TEST_F(ReportBuilderWithPrefix, FirebirdInstalledInThePrefixIsReported) {
    prefix.AddMachineString(kFirebird, "Version", "WI-V2.5.9.27139")
        .AddMachineString(kFirebird, "DefaultInstance", R"(C:\Program Files\Firebird\)")
        .AddMachineDword(kFirebird, "UsageCount", 2);
    prefix.AddFile(R"(C:\Program Files\Firebird\bin\fbserver.exe)", ProgramWithVersion("beta 3"));
    prefix.Write();
    EXPECT_EQ(Lines(Collect(1)),
              (std::vector<std::string>{"DBMSVersion=WI-V2.5.9.27139",
                                        R"(DBMSPath=C:\Program Files\Firebird\)",
                                        "DBMSUsageCount=2", "fbserver.exe=2.1/beta 3"}));
    // Replacing the file is enough to change the answer: the version is read from it again on this
    // call. Without a special build text the slash is left out as well.
    prefix.AddFile(R"(C:\Program Files\Firebird\bin\fbserver.exe)", ProgramWithVersion());
    EXPECT_EQ(builder.GetFbServerItem(), "fbserver.exe=2.1");
}

// A system library without a version, or none at all, gives an empty item.
TEST_F(ReportBuilderWithPrefix, DllVersionIsTheFixedFileVersionOfTheSystemLibrary) {
    prefix.AddFile(R"(C:\windows\system32\comctl32.dll)", ProgramWithVersion());
    prefix.AddFile(R"(C:\windows\system32\msvcrt.dll)", "MZ");
    prefix.Write();
    EXPECT_EQ(builder.GetDllVersion("comctl32.dll"), "2.1.0.345");
    EXPECT_EQ(builder.GetDllVersion("msvcrt.dll"), "");
    EXPECT_EQ(builder.GetDllVersion("missing.dll"), "");
}

TEST_F(ReportBuilderWithoutPrefix, ProductExecutablesBesideTheProgramReportVersionAndSize) {
    namespace fs = std::filesystem;
    const fs::path folder = fs::path(GetModulePath()).parent_path();
    const std::string withVersion = ProgramWithVersion();
    // These files go into the real folder of the test program, where other tests expect no such
    // executables. The destructor removes them however the test ends.
    struct Written {
        fs::path path;
        ~Written() { fs::remove(path); }
    } mail{folder / "OrbMailService.exe"}, admin{folder / "OrbAdmin.exe"};
    // Each temporary stream closes at the end of its statement, so the files are complete before
    // the builder reads their version and size.
    std::ofstream(mail.path, std::ios::binary) << withVersion;
    std::ofstream(admin.path, std::ios::binary) << "not a program";
    TStringList items;
    builder.AddExeVersionItem("OrbMailService.exe", items);
    builder.AddExeVersionItem("OrbAdmin.exe", items);
    builder.AddExeVersionItem("Orbanel.exe", items);
    EXPECT_EQ(items.Strings(0),
              "OrbMailService.exe=2.1.0.345 / " + std::to_string(withVersion.size()));
    EXPECT_EQ(items.Strings(1), "OrbAdmin.exe= / 13");
    EXPECT_EQ(items.Strings(2), "Orbanel.exe=none");
}

// A collector that fails halfway: two lines are already in the domain when it raises its error.
void TwoLinesThenFail(TEnvirInfo& info) {
    AddItem("A", "1", *info.Items());
    AddItem("B", "2", *info.Items());
    RaiseIntError("EXMAN01", "Stop failed");
}

TEST(ReportBuilder, FailingCollectorKeepsItsLinesAndEndsWithTheErrorLine) {
    TdmMainBugNote builder(nullptr);
    TFeedbackReport report;
    // The exception does not leave RunCollector. Its class name and message become the last line,
    // after the two lines already added.
    builder.RunCollector("CPU", report, &TwoLinesThenFail);
    ASSERT_EQ(report.DomainCount(), 1);
    EXPECT_EQ(Lines(report.Domain(0)),
              (std::vector<std::string>{"A=1", "B=2", "Error=EKvIntError: EXMAN01: Stop failed"}));
}

TEST(ReportBuilder, IsADataModuleOwningItsSystemInformationComponents) {
    TApplication app;
    TdmMainBugNote& module = app.CreateForm<TdmMainBugNote>();
    EXPECT_EQ(module.Name(), "dmMainBugNote");
    EXPECT_EQ(module.Owner(), &app);
    // The order of the components is checked as well as their names, and each public field must
    // point to the very component the module owns.
    ASSERT_EQ(module.ComponentCount(), 3);
    struct Expected {
        const char* name;
        const char* className;
        TComponent* field;
    } const expected[] = {{"LMDSysInfo1", "TLMDSysInfo", module.LMDSysInfo1},
                          {"cxCpu401", "TcxCpu40", module.cxCpu401},
                          {"KvExecManager1", "TKvExecManager", module.KvExecManager1}};
    for (int i = 0; i < 3; ++i) {
        EXPECT_EQ(module.Components(i)->Name(), expected[i].name);
        EXPECT_EQ(ClassNameOf(*module.Components(i)), expected[i].className);
        EXPECT_EQ(module.Components(i), expected[i].field) << expected[i].name;
    }
    EXPECT_FALSE(module.KvExecManager1->Visible());
    EXPECT_EQ(module.KvExecManager1->Manager().Name, "KvExecManager1");
}

// The module's components read this computer's facts where the module does.
TEST(ReportBuilder, ItsComponentsReadUnderTheRootsOfTheModule) {
    THostTreeFixture host;
    host.Write("proc/meminfo", "MemTotal: 2048000 kB\nMemAvailable: 1024000 kB\n")
        .Write("proc/cpuinfo",
               "processor\t: 0\ncpu family\t: 6\nmodel name\t: Test CPU @ 1.50GHz\n\n"
               "processor\t: 1\ncpu family\t: 6\n")
        .Write("proc/42/stat", "42 (fbserver) S 1 42 0\n");
    TWinePrefixFixture prefix;
    prefix.Write();
    // The prefix is laid over the host tree, so one set of roots serves both the proc files and
    // the Windows folder.
    TdmMainBugNote builder(nullptr, {}, prefix.Roots(host.Roots()));
    EXPECT_EQ(builder.cxCpu401->CpuName(), "Test CPU @ 1.50GHz");
    // The speed comes from the "1.50GHz" in the model name, which is 1500 MHz; the made-up cpuinfo
    // has no separate speed line.
    EXPECT_EQ(builder.cxCpu401->SpeedNormal(), 1500u);
    EXPECT_EQ(builder.LMDSysInfo1->ProcessorNumber(), 2);
    EXPECT_EQ(builder.LMDSysInfo1->MemPhysTotal(), 2048000u);
    // Compares the folders themselves and not their spelling, since two different paths can lead
    // to the same folder.
    EXPECT_TRUE(
        std::filesystem::equivalent(builder.LMDSysInfo1->WinPath(), prefix.DriveC() + "/windows"));
    TStringList processes;
    builder.KvExecManager1->Manager().GetProcessList(processes);
    // Process numbers are written in hexadecimal: 42 becomes 2A.
    EXPECT_EQ(processes.Text(), "2A, 1: fbserver\r\n");
}

// Fixed answers in place of the system's.
class TStandInSysInfo : public TLMDSysInfo {
public:
    // It starts without an owner, because the test hands it to the module later. Only the two
    // names below are replaced; everything else is answered by the base class.
    TStandInSysInfo() : TLMDSysInfo(nullptr) {}
    std::string Computername() const override { return "STANDIN-PC"; }
    std::string CurrentUser() const override { return "tester"; }
};

TEST(ReportBuilder, AStandInComponentUnderTheSameNameIsReadByTheCollectors) {
    TdmMainBugNote builder(nullptr, {}, NoWinePrefix());
    builder.FreeComponent(*builder.LMDSysInfo1);
    // Freeing the component also clears the module's field, so no dangling pointer is left behind.
    EXPECT_EQ(builder.LMDSysInfo1, nullptr);
    auto standIn = std::make_unique<TStandInSysInfo>();
    standIn->SetName("LMDSysInfo1");
    builder.InsertComponent(std::move(standIn));
    TFeedbackReport report;
    builder.BuildReport("ABCDE", 1u << 2, fdtInfo, "", "", 0, report);
    const std::vector<std::string> lines = Lines(report.Domain(0));
    ASSERT_GE(lines.size(), 6u);
    // ComputerName and CurrentUser are the fifth and sixth lines of the operating system domain,
    // after the version lines.
    EXPECT_EQ(lines[4], "ComputerName=STANDIN-PC");
    EXPECT_EQ(lines[5], "CurrentUser=tester");
}

TEST(ReportBuilder, CollectorsHandedInReplaceOnlyTheirOwnDomains) {
    TDomainCollectors collectors;
    collectors[2] = [](TEnvirInfo& info) { AddItem("StandIn", "SysVer", *info.Items()); };
    collectors[4] = &TwoLinesThenFail;
    TdmMainBugNote builder(nullptr, collectors, NoWinePrefix());
    TFeedbackReport report;
    // 0x15 is bits 0, 2 and 4, which land in places 0, 1 and 2 of the report. Domain 0 was given
    // no collector and so uses the built-in one.
    builder.BuildReport("ABCDE", 0x15, fdtInfo, "", "", 0, report);
    ASSERT_EQ(report.DomainCount(), 3);
    EXPECT_EQ(report.Domain(0).Items()->Strings(0), "AppName=Orbanel");
    EXPECT_EQ(Lines(report.Domain(1)), std::vector<std::string>{"StandIn=SysVer"});
    EXPECT_EQ(report.Domain(2).DomainName, "Internet");
    EXPECT_EQ(Lines(report.Domain(2)).back(), "Error=EKvIntError: EXMAN01: Stop failed");
}

// Only exceptions of the general class become error lines; anything else stops the build.
TEST(ReportBuilder, AFailureThatIsNoExceptionObjectEndsTheBuildAndReachesTheCaller) {
    TDomainCollectors collectors;
    // A standard exception does not derive from the general class, so it passes through the
    // builder and no error line is written.
    collectors[0] = [](TEnvirInfo&) { throw std::runtime_error("out of memory"); };
    collectors[1] = [](TEnvirInfo& info) { AddItem("Reached", "1", *info.Items()); };
    TdmMainBugNote builder(nullptr, collectors);
    TFeedbackReport report;
    EXPECT_THROW(builder.BuildReport("ABCDE", 0x03, fdtInfo, "Title", "", 0, report),
                 std::runtime_error);
    // The report fields are filled before the collectors run, so the title is there. The failing
    // domain is there too, but empty, and the second collector never ran.
    EXPECT_EQ(report.Subject, "Title");
    ASSERT_EQ(report.DomainCount(), 1);
    EXPECT_EQ(report.Domain(0).Items()->Count(), 0);
}

TEST(ReportBuilder, NewReportIdIsFiveHexadecimalDigits) {
    TdmMainBugNote builder(nullptr);
    // regex_match demands the whole string, so a short number without leading zeros would fail.
    // Several identifiers are drawn, as a single one might happen to have all five digits.
    for (int i = 0; i < 5; ++i)
        EXPECT_TRUE(std::regex_match(builder.NewReportID(), std::regex("[0-9A-F]{5}")));
}

TEST(ReportBuilder, BugsAddressIsDecipheredFromTheBuiltInString) {
    // The cipher is registered before the address is asked for, since deciphering depends on it.
    RegisterCipher();
    TdmMainBugNote builder(nullptr);
    std::string address = builder.GetBugsAddress();
    // A second call must give the same text, which shows that deciphering leaves the stored string
    // unchanged.
    EXPECT_EQ(address, builder.GetBugsAddress());
    EXPECT_NE(address.find('@'), std::string::npos) << address;
}

}  // namespace
