/*
 * Describes the feedback report and its environment domains to the object streaming layer, and
 * supplies the copying and comparing they need. The two class definitions tie each stored name to
 * a member or an accessor pair. String lists are copied into lists the objects own, so a caller
 * keeps its own list. Flags are held as names, and their bit positions follow the order of the
 * names in BugFlagTypeInfo.
 */
#include "FeedbackReport.h"

namespace {
const char* const kDomainNames[kDomainCount] = {"AppVer", "DBMS", "SysVer", "CPU", "Internet",
                                                "Locale"};
}

const char* DomainNameOf(int index) {
    // An index out of range gives an empty string, not null.
    return index >= 0 && index < kDomainCount ? kDomainNames[index] : "";
}

const TTypeData& FeedbackTypeInfo() {
    // The names stand in the order of the enumeration's values, so a new value needs its name at
    // the same position.
    static const TTypeData type{
        "TFeedbackType",
        {"fdtInfo", "fdtSmallError", "fdtMediumError", "fdtCriticalError", "fdtFuncOrder"}};
    return type;
}

const TTypeData& BugFlagTypeInfo() {
    static const TTypeData type{"TBugFlag", {"bfRepeatable", "bfMultimachine", "bfLogIncluded"}};
    return type;
}

ORB_DEFINE_CLASS(TEnvirInfo, &TStoredObject::StaticClassInfo()) {
    c.String("DomainName", &TEnvirInfo::DomainName);
    c.Object("Items", &TEnvirInfo::Items, TStringListClassInfo(), &TEnvirInfo::SetItems);
}

ORB_DEFINE_CLASS(TFeedbackReport, &TStoredObject::StaticClassInfo()) {
    c.String("RID", &TFeedbackReport::RID);
    c.String("Subject", &TFeedbackReport::Subject);
    c.String("Body", &TFeedbackReport::Body);
    c.Enum("FeedbackType", &TFeedbackReport::FeedbackType, FeedbackTypeInfo());
    c.Object("BugFlagList", &TFeedbackReport::BugFlagList, TStringListClassInfo(),
             &TFeedbackReport::SetBugFlagList);
    c.String("ReportVersion", &TFeedbackReport::ReportVersion, &TFeedbackReport::SetReportVersion);
    c.String("ReportGenerator", &TFeedbackReport::ReportGenerator);
}

void TEnvirInfo::SetItems(TStringList* list) {
    // Null is ignored, and so is the object's own list, which is already in place.
    if (list && list != items_.get()) items_->Assign(*list);
}

void TFeedbackReport::SetBugFlagList(TStringList* list) {
    if (list && list != bugFlagList_.get()) bugFlagList_->Assign(*list);
}

void TFeedbackReport::SetBugFlags(TBugFlags flags) {
    bugFlagList_->Clear();
    const auto& names = BugFlagTypeInfo().EnumNames;
    for (std::size_t i = 0; i < names.size(); ++i)
        if (flags & (1u << i)) bugFlagList_->Add(names[i]);
}

// Domain() casts children to TEnvirInfo without a check, so nothing else may be created here.
std::unique_ptr<TObject> TFeedbackReport::CreateChild(TObject&, const std::string&) {
    return std::make_unique<TEnvirInfo>();
}

bool operator==(const TFeedbackReport& a, const TFeedbackReport& b) {
    // Comparing the counts first keeps Domain(i) within range for both reports below.
    if (a.RID != b.RID || a.Subject != b.Subject || a.Body != b.Body ||
        a.FeedbackType != b.FeedbackType || a.ReportGenerator != b.ReportGenerator ||
        !(*a.BugFlagList() == *b.BugFlagList()) || a.DomainCount() != b.DomainCount())
        return false;
    // Domains are compared by position, so the same ones in another order make the reports
    // unequal.
    for (int i = 0; i < a.DomainCount(); ++i) {
        const TEnvirInfo& x = a.Domain(i);
        const TEnvirInfo& y = b.Domain(i);
        if (x.DomainName != y.DomainName || !(*x.Items() == *y.Items())) return false;
    }
    return true;
}
