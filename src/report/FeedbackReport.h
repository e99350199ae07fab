#pragma once
// The feedback report and its environment domains.

#include <cstdint>
#include <memory>
#include <string>

#include "StringList.h"
#include "uOrbUtils.h"

enum TFeedbackType : uint8_t {
    fdtInfo,
    fdtSmallError,
    fdtMediumError,
    fdtCriticalError,
    fdtFuncOrder,
};

enum TBugFlag : uint8_t { bfRepeatable, bfMultimachine, bfLogIncluded };

// Bit i is the flag of ordinal i.
using TBugFlags = uint8_t;
constexpr TBugFlags BugFlag(TBugFlag flag) { return static_cast<TBugFlags>(1u << flag); }

// Bit 0 "AppVer", 1 "DBMS", 2 "SysVer", 3 "CPU", 4 "Internet", 5 "Locale".
using TEnvirDomains = uint8_t;
constexpr int kDomainCount = 6;
// Name of the domain of bit Index.
const char* DomainNameOf(int index);

const TTypeData& FeedbackTypeInfo();
const TTypeData& BugFlagTypeInfo();

// One environment domain: its name and its "name=value" lines.
class TEnvirInfo : public TStoredObject {
    ORB_CLASS_INFO();
    TEnvirInfo() : TStoredObject(nullptr) {}

    TStringList* Items() const { return items_.get(); }
    // Copies the lines of List into the owned list.
    void SetItems(TStringList* list);

    std::string DomainName;

private:
    std::unique_ptr<TStringList> items_ = std::make_unique<TStringList>();
};

class TFeedbackReport : public TStoredObject {
    ORB_CLASS_INFO();
    TFeedbackReport() : TStoredObject(nullptr) {}

    // Replaces the flag list by the names of the flags set, in ordinal order.
    void SetBugFlags(TBugFlags flags);
    TStringList* BugFlagList() const { return bugFlagList_.get(); }
    void SetBugFlagList(TStringList* list);
    // Always "1.0"; the format version has no storage.
    std::string ReportVersion() const { return "1.0"; }
    void SetReportVersion(const std::string&) {}

    // Every domain, whatever the element is called.
    std::unique_ptr<TObject> CreateChild(TObject& instance, const std::string& elemName) override;
    int DomainCount() const { return ChildCount(); }
    TEnvirInfo& Domain(int index) const { return static_cast<TEnvirInfo&>(*Child(index)); }

    std::string RID;
    std::string Subject;
    std::string Body;
    TFeedbackType FeedbackType = fdtInfo;
    std::string ReportGenerator;

private:
    std::unique_ptr<TStringList> bugFlagList_ = std::make_unique<TStringList>();
};

// Same fields, flags, generator and domains with the same names and lines.
bool operator==(const TFeedbackReport& a, const TFeedbackReport& b);
