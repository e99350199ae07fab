#include "udMainBugNote.h"

#include <cstdio>
#include <ctime>

#include "ComponentClasses.h"
#include "FileSystem.h"
#include "HostReadSession.h"
#include "KvErrors.h"
#include "KvFileUtils.h"
#include "KvGenUtils.h"
#include "KvSecUtils.h"
#include "KvVerInf.h"
#include "LocalTime.h"
#include "OrbBuiltinStrings.h"
#include "OrbVersion.h"
#include "Random.h"
#include "WinePaths.h"
#include "uAppVerInfo.h"
#include "uCPUInfo.h"
#include "uInetInfo.h"
#include "uLocaleInfo.h"
#include "uOSInfo.h"
#include "udMainBugNote.def.h"

namespace {

// Reported as it stands in the AppName line, whatever the registry says.
const char* const kProductName = "Orbanel";
const char* const kProductLanguage = "English";
const char* const kProductExecutables[] = {"Orbanel.exe", "OrbMailService.exe",
                                           "OrbWebService.exe", "OrbAdmin.exe", "OrbDBAdmin.exe"};
// These names, and those in the next list, are looked for inside the lines of the process list, so
// they carry no file extension.
const std::vector<std::string> kProductServices = {"OrbMailService", "OrbWebService"};
const std::vector<std::string> kDatabaseServerProcesses = {"fbserver", "fbguard"};
// Indexed by the code of GetInternetConnType, 0 to 3, so the order matters.
const char* const kConnectionTypeTexts[] = {"none", "proxy", "modem", "LAN"};

const char* const kClientKey = "\\Software\\Kestrava\\Orbanel\\Client";
const char* const kServerKey = "\\Software\\Kestrava\\Orbanel\\Server";
const char* const kFirebirdKey = "\\Software\\Firebird Project\\Firebird Server\\Instances";

// The text is cut at 255 characters, because snprintf keeps the last byte of the buffer for the
// terminator. Arguments go through C varargs, so a std::string must be passed as its c_str().
std::string Format(const char* format, auto... args) {
    char buffer[256];
    std::snprintf(buffer, sizeof buffer, format, args...);
    return buffer;
}

// The local date and time, to the second.
std::string CurrentDateTimeText() {
    const std::tm local = LocalTimeOf(std::time(nullptr));
    char buffer[64];
    std::strftime(buffer, sizeof buffer, "%Y-%m-%d %H:%M:%S", &local);
    return buffer;
}

// The running program's folder, up to and including the last separator.
std::string ProgramFolder() {
    std::string path = GetModulePath();
    // Both separators count, so "/opt/orb/report" gives "/opt/orb/"; a path without one gives an
    // empty folder.
    auto last = path.find_last_of("/\\");
    return last == std::string::npos ? std::string() : path.substr(0, last + 1);
}

// "C:\Orb\Orbanel.exe" gives "Orbanel.exe"; a path without a separator comes back whole.
std::string FileNameOf(const std::string& path) {
    auto last = path.find_last_of("/\\");
    return last == std::string::npos ? path : path.substr(last + 1);
}

std::string Flag(bool value) { return value ? "1" : "0"; }

}  // namespace

// An empty value still yields a line, such as "DBPath=", so a reader of the report sees that the
// fact was looked for and not found.
void AddItem(const std::string& name, const std::string& value, TStringList& items) {
    items.Add(name + "=" + value);
}

bool ReadRegString(TRegRoot root, const std::string& key, const std::string& name,
                   std::string& value, const THostRoots& roots) {
    // Clearing first lets a collector reuse one variable for several settings and ignore the
    // result: a missing setting then reports as empty and not as the one read before.
    value.clear();
    auto opened = TRegistryKey::Open(root, key, roots);
    // Asking for the value before reading it keeps a missing value (false) apart from one that
    // exists but is empty (true).
    if (!opened || !opened->ValueExists(name)) return false;
    value = opened->ReadString(name);
    return true;
}

bool ReadRegInteger(TRegRoot root, const std::string& key, const std::string& name, int32_t& value,
                    const THostRoots& roots) {
    // Zero stands for a missing value in the same way, which CollectDBMS relies on for its usage
    // count.
    value = 0;
    auto opened = TRegistryKey::Open(root, key, roots);
    if (!opened || !opened->ValueExists(name)) return false;
    value = opened->ReadInteger(name);
    return true;
}

// Client settings belong to the current user, while the server and Firebird settings below belong
// to the whole machine.
bool ReadClientSetting(const std::string& name, std::string& value, const THostRoots& roots) {
    return ReadRegString(TRegRoot::CurrentUser, kClientKey, name, value, roots);
}

bool ReadServerSetting(const std::string& name, std::string& value, const THostRoots& roots) {
    return ReadRegString(TRegRoot::LocalMachine, kServerKey, name, value, roots);
}

bool ReadFirebirdSetting(const std::string& name, std::string& value, const THostRoots& roots) {
    return ReadRegString(TRegRoot::LocalMachine, kFirebirdKey, name, value, roots);
}

// The type of the variable passed as value picks this overload or the string one above.
bool ReadFirebirdSetting(const std::string& name, int32_t& value, const THostRoots& roots) {
    return ReadRegInteger(TRegRoot::LocalMachine, kFirebirdKey, name, value, roots);
}

std::string GetBuildLabel() { return kBuildLabel; }

ORB_DEFINE_COMPONENT(TdmMainBugNote, &TDataModule::StaticClassInfo()) {}

TdmMainBugNote::TdmMainBugNote(TComponent* owner, TDomainCollectors collectors, THostRoots roots)
    : TDataModule(owner), collectors_(std::move(collectors)), roots_(std::move(roots)) {
    // The fields are registered before the definition is read, since CreateFromDefinition links
    // each created component to the member registered under its name. These names must equal the
    // object names in the definition.
    RegisterField("LMDSysInfo1", LMDSysInfo1);
    RegisterField("cxCpu401", cxCpu401);
    RegisterField("KvExecManager1", KvExecManager1);
    CreateFromDefinition(kdmMainBugNoteDefinition);
}

TDomainCollector TdmMainBugNote::CollectorOf(int index) {
    using TCollectMethod = void (TdmMainBugNote::*)(TEnvirInfo&);
    // The position in this table is the domain's bit number, so its order must follow the bits
    // that DomainNameOf names.
    static constexpr TCollectMethod kOwn[kDomainCount] = {
        &TdmMainBugNote::CollectAppVer,   &TdmMainBugNote::CollectDBMS,
        &TdmMainBugNote::CollectSysVer,   &TdmMainBugNote::CollectCPU,
        &TdmMainBugNote::CollectInternet, &TdmMainBugNote::CollectLocale};
    // An index outside the table gives an empty function, which must not be called.
    if (index < 0 || index >= kDomainCount) return {};
    if (collectors_[index]) return collectors_[index];
    // The function holds a plain pointer to this module, so it must not be kept longer than the
    // module lives.
    return [this, method = kOwn[index]](TEnvirInfo& info) { (this->*method)(info); };
}

// Hashes computer name, time and a random number, and keeps the first five digits of the MD5 text,
// which leaves 16^5 = 1,048,576 possible identifiers. Without the random number, two reports made
// on one computer within the same second would get the same one, as the time has steps of a
// second.
std::string TdmMainBugNote::NewReportID() {
    std::string text = LMDSysInfo1->Computername() + CurrentDateTimeText();
    Randomize();
    text += std::to_string(RandomInt(10000));
    return LeftPart(MD5Hex(text), 5);
}

void TdmMainBugNote::BuildReport(const std::string& rid, TEnvirDomains domains,
                                 TFeedbackType feedbackType, const std::string& subject,
                                 const std::string& body, TBugFlags bugFlags,
                                 TFeedbackReport& report) {
    report.ClearChildren();
    report.RID = rid;
    report.Subject = subject;
    report.Body = body;
    report.FeedbackType = feedbackType;
    report.SetBugFlags(bugFlags);
    report.ReportGenerator = FileNameOf(GetModulePath()) + ", " + GetAppVersion();
    // The collectors share what they read of the host: each file and table is read once.
    const THostReadSession session;
    for (int bit = 0; bit < kDomainCount; ++bit)
        if (domains & (1u << bit)) RunCollector(DomainNameOf(bit), report, CollectorOf(bit));
}

// The report owns the new domain; the reference returned stays usable only while the report keeps
// that child.
TEnvirInfo& TdmMainBugNote::AddDomain(const std::string& name, TFeedbackReport& report) {
    auto domain = std::make_unique<TEnvirInfo>();
    domain->DomainName = name;
    return static_cast<TEnvirInfo&>(*report.AddChild(std::move(domain)));
}

void TdmMainBugNote::RunCollector(const std::string& name, TFeedbackReport& report,
                                  const TDomainCollector& collector) {
    // The domain is added before its collector runs, so a failing one still appears in the report,
    // with the lines it wrote so far followed by the error.
    TEnvirInfo& domain = AddDomain(name, report);
    try {
        collector(domain);
    } catch (const Exception& e) {
        domain.Items()->Add("Error=" + e.ClassName() + ": " + e.Message());
    }
}

// The address is held encrypted and is decrypted anew at each call; nothing is cached.
std::string TdmMainBugNote::GetBugsAddress() {
    return DecryptProc(BuiltinCipherKey(), kEncBugsAddress);
}

void TdmMainBugNote::CollectAppVer(TEnvirInfo& info) {
    TStringList& items = *info.Items();
    std::string value;
    AddItem("AppName", kProductName, items);
    AddItem("AppLang", kProductLanguage, items);
    AddItem("BuildVer", GetBuildLabel(), items);
    // The results of these reads are ignored on purpose of the format: a missing setting leaves
    // value empty and gives an empty item.
    ReadClientSetting("Version", value, roots_);
    AddItem("RegClientVersion", value, items);
    ReadClientSetting("RootDir", value, roots_);
    AddItem("RegClientRoot", value, items);
    ReadServerSetting("Version", value, roots_);
    AddItem("RegServerVersion", value, items);
    ReadServerSetting("RootDir", value, roots_);
    AddItem("RegServerRoot", value, items);
    for (const char* exe : kProductExecutables) AddExeVersionItem(exe, items);
    ReadServerSetting("DBPath", value, roots_);
    AddItem("DBPath", value, items);
    AddItem("ServerPath", GetServerPath(), items);
    AddRunningServices(items, kProductServices);
}

void TdmMainBugNote::CollectDBMS(TEnvirInfo& info) {
    TStringList& items = *info.Items();
    std::string value;
    int32_t usageCount = 0;
    ReadFirebirdSetting("Version", value, roots_);
    AddItem("DBMSVersion", value, items);
    ReadFirebirdSetting("DefaultInstance", value, roots_);
    AddItem("DBMSPath", value, items);
    ReadFirebirdSetting("UsageCount", usageCount, roots_);
    AddItem("DBMSUsageCount", std::to_string(usageCount), items);
    std::string server = GetFbServerItem();
    // Without the server file there is no line at all, unlike the settings above, which then show
    // an empty value or 0.
    if (!IsEmptyStr(server)) items.Add(server);
    AddRunningServices(items, kDatabaseServerProcesses);
}

void TdmMainBugNote::CollectSysVer(TEnvirInfo& info) {
    TStringList& items = *info.Items();
    AddItem("OSVersion", GetOSVersionText(roots_), items);
    AddItem("MSPlus", Flag(LMDSysInfo1->PlusAvailable()), items);
    AddItem("ComCtl32", GetDllVersion("comctl32.dll"), items);
    AddItem("MSVCRT", GetDllVersion("msvcrt.dll"), items);
    AddItem("ComputerName", LMDSysInfo1->Computername(), items);
    AddItem("CurrentUser", LMDSysInfo1->CurrentUser(), items);
    TScreenInfo screen = ScreenInfo();
    // Width, height and colour depth, for example "1920 / 1080 / 32".
    AddItem("ScreenRes", Format("%d / %d / %d", screen.Width, screen.Height, screen.ColorDepth),
            items);
    AddItem("ScreenPPI", std::to_string(screen.PixelsPerInch), items);
    AddItem("WinPath", LMDSysInfo1->WinPath(), items);
    AddItem("WinSysPath", LMDSysInfo1->WinSysPath(), items);
    AddItem("TempPath", LMDSysInfo1->TempPath(), items);
}

void TdmMainBugNote::CollectCPU(TEnvirInfo& info) {
    TStringList& items = *info.Items();
    TMemoryInfo memory = MemoryInfo(roots_);
    AddItem("CPUType", LMDSysInfo1->ProcessorType(), items);
    AddItem("CPUName", cxCpu401->CpuName(), items);
    AddItem("CPUIntName", GetCPUIdentifier(roots_), items);
    AddItem("CPUSpeed", std::to_string(cxCpu401->SpeedNormal()), items);
    AddItem("CPUCount", std::to_string(LMDSysInfo1->ProcessorNumber()), items);
    // Kilobytes become whole megabytes, rounded down: 16,777,215 KB is reported as 16383.
    AddItem("RAMTotal", std::to_string(memory.PhysTotalKB / 1024), items);
    AddItem("RAMFree", std::to_string(memory.PhysFreeKB / 1024), items);
    AddItem("VirtMemoryTotal", std::to_string(memory.VirtTotalKB / 1024), items);
    AddItem("VirtMemoryFree", std::to_string(memory.VirtFreeKB / 1024), items);
}

void TdmMainBugNote::CollectInternet(TEnvirInfo& info) {
    int code = GetInternetConnType(roots_);
    // Code 2 gives "modem"; a negative code or one above 3 is reported like code 0 and never
    // reaches the table.
    AddItem("InternetConnType", code >= 0 && code <= 3 ? kConnectionTypeTexts[code] : "none",
            *info.Items());
}

void TdmMainBugNote::CollectLocale(TEnvirInfo& info) {
    TStringList& items = *info.Items();
    TLocaleInfo locale = LocaleInfo();
    AddItem("DefaultLocale", LanguageDisplayName(locale.Lcid).value_or("<unknown>"), items);
    // Four hexadecimal digits at least, padded with zeros: 0x409 is written as "$0409".
    AddItem("DefaultLocaleID", Format("$%.4X", static_cast<unsigned>(locale.Lcid)), items);
    AddItem("FarEast", Flag(locale.FarEast), items);
    AddItem("MiddleEast", Flag(locale.MiddleEast), items);
    AddItem("TimeDiff2UTC", std::to_string(LMDSysInfo1->TimeZoneDiff()), items);
    // The separators are single characters; building a string of length one writes the character
    // itself, where std::to_string would write its code.
    AddItem("DecimalSep", std::string(1, locale.DecimalSep), items);
    AddItem("ThousandSep", std::string(1, locale.ThousandSep), items);
    AddItem("DateSep", std::string(1, locale.DateSep), items);
    AddItem("TimeSep", std::string(1, locale.TimeSep), items);
    AddItem("KeyboardLayout", GetKeyboardLayoutText(roots_), items);
    AddItem("KeyboardType", GetKeyboardTypeText(roots_), items);
}

namespace {

// The host file of a product executable: beside the running program (its name matched without
// case); where the Wine prefix of Roots holds the product (Linux, where the program never runs
// from the product's folder), then in the client's and the server's root folder that the
// registry names. Empty when it is in none of them.
std::string LocateProductExecutable(const std::string& fileName, const THostRoots& roots) {
    const std::string beside = HostPathInFolder(ProgramFolder(), fileName);
    if (FileExists(beside, roots)) return beside;
    if (!WinePrefix(roots)) return {};
    std::string root;
    // The client's folder is tried before the server's, so if both hold the file, the client's
    // copy is the one reported.
    for (bool (*readSetting)(const std::string&, std::string&, const THostRoots&) :
         {&ReadClientSetting, &ReadServerSetting}) {
        // An empty root is passed over as well, since joining it would leave a path without the
        // product's folder.
        if (!readSetting("RootDir", root, roots) || IsEmptyStr(root)) continue;
        // The registry holds Windows paths, hence the backslash on any host. HostPathOf then turns
        // the found path into one the host can open.
        const std::string path = JoinPath(root, fileName, '\\');
        if (FileExists(path, roots)) return HostPathOf(path, roots);
    }
    return {};
}

}  // namespace

void TdmMainBugNote::AddExeVersionItem(const std::string& fileName, TStringList& items) {
    const std::string path = LocateProductExecutable(fileName, roots_);
    if (path.empty()) {
        AddItem(fileName, "none", items);
        return;
    }
    // The path is already a host path, so it is read without roots_. An exception here is not
    // caught, so it ends the calling collector and becomes that domain's error line.
    auto reader = CreateVersionInfo(path);
    std::string version = reader->GetFileVersion();
    AddItem(fileName, version + " / " + std::to_string(GetFileSize64(path)), items);
}

// Joins up to three client settings in a fixed order: values A, B and C give "A / B / C", and A
// and B alone give "A / B". With none of them set the result is empty.
std::string TdmMainBugNote::GetServerPath() {
    std::string result, value;
    if (ReadClientSetting("ServerAddress", value, roots_)) result = value;
    if (ReadClientSetting("ServerAddrCGI", value, roots_)) result += " / " + value;
    if (ReadClientSetting("ServerAddrUStatus", value, roots_)) result += " / " + value;
    return result;
}

std::string TdmMainBugNote::GetFbServerItem() {
    std::string instance;
    ReadFirebirdSetting("DefaultInstance", instance, roots_);
    // The instance setting names the server's folder, and the program is expected in its "bin"
    // subfolder.
    std::string path = JoinPath(JoinPath(instance, "bin", '\0'), "fbserver.exe", '\0');
    if (!FileExists(path, roots_)) return "";
    auto reader = CreateVersionInfo(path, roots_);
    std::string result = "fbserver.exe=" + reader->GetProductVersion();
    // The special build is added only when present: "fbserver.exe=2.5/X" with one,
    // "fbserver.exe=2.5" without.
    std::string special = reader->GetSpecialBuild();
    if (!IsEmptyStr(special)) result += "/" + special;
    return result;
}

std::string TdmMainBugNote::GetDllVersion(const std::string& fileName) {
    try {
        auto reader = CreateVersionInfo(fileName, roots_);
        return FormatVersionNumbers(reader->GetFileVersionNumbers());
    } catch (const EKvIntError&) {
        // The library is not found or has no fixed version: an empty item. Any other failure is
        // no property of the library and goes on to the collector.
        return "";
    }
}

// Catches its own exceptions, so a process list that cannot be read costs one error line and the
// calling collector keeps its other items.
void TdmMainBugNote::AddRunningServices(TStringList& items, const std::vector<std::string>& names) {
    try {
        TStringList list;
        KvExecManager1->Manager().GetProcessList(list);
        // Runs from the end because Delete moves the later entries down; going forward would skip
        // the entry after each deleted one.
        for (int i = list.Count() - 1; i >= 0; --i)
            if (!ContainsAnyOf(list.Strings(i), names)) list.Delete(i);
        // Lines are gathered here and added only once all are parsed, so a failure halfway leaves
        // the error line without a partial list of services.
        std::vector<std::string> lines;
        for (int i = 0; i < list.Count(); ++i) {
            std::string rest = list.Strings(i), head, name;
            // The part up to the first colon is dropped and the name then ends at the next dot:
            // "12: fbserver.exe" becomes "Service.fbserver=Running".
            SplitAtFirst(rest, ":", head);
            SplitAtFirst(rest, ".", name);
            lines.push_back("Service." + TrimBlanks(name) + "=Running");
        }
        for (auto& line : lines) items.Add(std::move(line));
    } catch (const Exception& e) {
        items.Add("Error=" + e.ClassName() + ": " + e.Message());
    }
}
