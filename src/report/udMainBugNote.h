#pragma once
// The report builder: report identifiers, the assembly of a report from the user's input and the
// six environment domains, and the address that receives reports. A data module built from its
// definition, which holds the system-information components the collectors read.

#include <array>
#include <functional>
#include <string>
#include <vector>

#include "DataModule.h"
#include "FeedbackReport.h"
#include "HostRoots.h"
#include "Registry.h"
#include "SysInfoComponents.h"

// A collector fills one domain; it may raise, and lines appended before that stay.
using TDomainCollector = std::function<void(TEnvirInfo& info)>;
// One collector for each domain bit; an empty entry stands for the module's own.
using TDomainCollectors = std::array<TDomainCollector, kDomainCount>;

class TdmMainBugNote : public TDataModule, public THostRootsOwner {
    ORB_CLASS_INFO();

public:
    // Builds the module and its components from its definition. Collectors take the place of the
    // module's own for the domains whose entries are set. The module, its components and its
    // collectors read this computer's facts, registry and files under Roots.
    explicit TdmMainBugNote(TComponent* owner, TDomainCollectors collectors = {},
                            THostRoots roots = {});

    const THostRoots& HostRoots() const override { return roots_; }

    // Five hexadecimal digits from the computer name, the time and a random number.
    std::string NewReportID();
    // Refills Report in place and collects every domain selected in Domains.
    void BuildReport(const std::string& rid, TEnvirDomains domains, TFeedbackType feedbackType,
                     const std::string& subject, const std::string& body, TBugFlags bugFlags,
                     TFeedbackReport& report);
    TEnvirInfo& AddDomain(const std::string& name, TFeedbackReport& report);
    // Runs Collector on a new domain; an Exception becomes the domain's "Error=" line, anything
    // else raised goes on to the caller.
    void RunCollector(const std::string& name, TFeedbackReport& report,
                      const TDomainCollector& collector);
    // The collector of the domain of bit Index: the one handed in, else the module's own.
    TDomainCollector CollectorOf(int index);
    // The mail address that receives reports.
    std::string GetBugsAddress();

    void CollectAppVer(TEnvirInfo& info);
    void CollectDBMS(TEnvirInfo& info);
    void CollectSysVer(TEnvirInfo& info);
    void CollectCPU(TEnvirInfo& info);
    void CollectInternet(TEnvirInfo& info);
    void CollectLocale(TEnvirInfo& info);

    // "<file name>=<version> / <size>", or "=none" when the file is not beside the program.
    void AddExeVersionItem(const std::string& fileName, TStringList& items);
    std::string GetServerPath();
    // "fbserver.exe=<product version>[/<special build>]", or empty without the server file.
    std::string GetFbServerItem();
    // The fixed file version of a system library; empty when it cannot be read.
    std::string GetDllVersion(const std::string& fileName);
    // "Service.<name>=Running" for each running process whose line contains one of Names.
    void AddRunningServices(TStringList& items, const std::vector<std::string>& names);

    TLMDSysInfo* LMDSysInfo1 = nullptr;
    TcxCpu40* cxCpu401 = nullptr;
    TKvExecManagerComponent* KvExecManager1 = nullptr;

private:
    TDomainCollectors collectors_;
    THostRoots roots_;
};

void AddItem(const std::string& name, const std::string& value, TStringList& items);
// The registry read below is that of the Wine prefix of Roots (Linux).
// Reads a string value; false when the key or the value is missing. Value is empty then.
bool ReadRegString(TRegRoot root, const std::string& key, const std::string& name,
                   std::string& value, const THostRoots& roots = THostRoots::System());
// Reads a 32-bit integer value; false when the key or the value is missing. Value is 0 then.
bool ReadRegInteger(TRegRoot root, const std::string& key, const std::string& name, int32_t& value,
                    const THostRoots& roots = THostRoots::System());
bool ReadClientSetting(const std::string& name, std::string& value,
                       const THostRoots& roots = THostRoots::System());
bool ReadServerSetting(const std::string& name, std::string& value,
                       const THostRoots& roots = THostRoots::System());
bool ReadFirebirdSetting(const std::string& name, std::string& value,
                         const THostRoots& roots = THostRoots::System());
bool ReadFirebirdSetting(const std::string& name, int32_t& value,
                         const THostRoots& roots = THostRoots::System());
// The build label fixed when the program is built.
std::string GetBuildLabel();
