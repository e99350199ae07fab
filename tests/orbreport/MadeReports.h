#pragma once
// Made reports of known machines, builds and subjects for the tests of groups, folded copies,
// marks and the privacy check.

#include <string>
#include <vector>

#include "ReportFolder.h"

// What a made report holds; an empty Machine leaves its "SysVer" domain out.
struct MadeReport {
    std::string rid;
    std::string machine;
    std::string build = "B1";
    std::string dbms = "2.5.9";
    std::string subject = "Crash on start";
    std::string client = "1.2.0";
    std::string server = "1.2.0";
    TFeedbackType type = fdtMediumError;
    std::vector<std::string> moreSysVer = {};
};

inline std::string MadeDocument(const MadeReport& made) {
    std::vector<DomainLines> domains = {
        {"AppVer",
         {"AppName=Orbanel", "BuildVer=" + made.build, "RegClientVersion=" + made.client,
          "RegServerVersion=" + made.server}},
        {"DBMS", {"DBMSVersion=" + made.dbms}}};
    if (!made.machine.empty()) {
        std::vector<std::string> sysVer = {"OSVersion=Windows 10", "ComputerName=" + made.machine};
        sysVer.insert(sysVer.end(), made.moreSysVer.begin(), made.moreSysVer.end());
        domains.push_back({"SysVer", sysVer});
    }
    domains.push_back({"Locale", {"DefaultLocale=Polish (Poland)"}});
    return ReportDocument(made.rid, made.subject, "", made.type, 0, domains);
}
