/*
 * Turns field names into a TReportField and reads such a field's value from a report. A name is
 * looked up among the summary's columns first and split as "Domain.Item" only when none matches.
 * Parsing leaves Column set for the former and empty for the latter, and FieldValue chooses its
 * way by that.
 */
#include "ReportFields.h"

#include <iterator>

namespace {

struct TColumnField {
    const char* Name;
    const char* Domain;
    const char* Key;
    std::string (*Value)(const TReportRow& row);
};

// ColumnList names the columns in this order in the error for an unknown field.
const TColumnField kColumnFields[] = {
    {"file", "", "", [](const TReportRow& r) { return r.File; }},
    {"rid", "", "", [](const TReportRow& r) { return r.RID; }},
    {"type", "", "", [](const TReportRow& r) { return r.Type; }},
    {"flags", "", "", [](const TReportRow& r) { return JoinedNames(r.Flags); }},
    {"subject", "", "", [](const TReportRow& r) { return r.Subject; }},
    {"build", "AppVer", "BuildVer", [](const TReportRow& r) { return r.Build; }},
    {"version", "AppVer", "RegClientVersion", [](const TReportRow& r) { return r.Version; }},
    {"os", "SysVer", "OSVersion", [](const TReportRow& r) { return r.OS; }},
    {"dbms", "DBMS", "DBMSVersion", [](const TReportRow& r) { return r.DBMS; }},
    {"cpu", "CPU", "CPUName", [](const TReportRow& r) { return r.CPU; }},
    {"memory_mb", "CPU", "RAMTotal", [](const TReportRow& r) { return r.MemoryMB; }},
    {"locale", "Locale", "DefaultLocale", [](const TReportRow& r) { return r.Locale; }},
    {"locale_id", "Locale", "DefaultLocaleID", [](const TReportRow& r) { return r.LocaleID; }},
    {"domains", "", "", [](const TReportRow& r) { return JoinedNames(r.Domains); }},
    {"delivery", "", "", [](const TReportRow& r) { return r.Delivery; }},
    {"error", "", "", [](const TReportRow& r) { return r.Error; }},
};

std::string ColumnList() {
    std::string list;
    for (const TColumnField& column : kColumnFields)
        list += (list.empty() ? "" : ", ") + std::string(column.Name);
    return list;
}

}  // namespace

bool ParseReportField(const std::string& name, TReportField& field, std::string& error) {
    // Cleared first, so that no domain, key or function of an earlier use stays; after a failure
    // only Name is set.
    field = TReportField();
    field.Name = name;
    for (const TColumnField& column : kColumnFields) {
        if (name != column.Name) continue;
        field.Domain = column.Domain;
        field.Key = column.Key;
        field.Column = column.Value;
        return true;
    }
    // Split at the first dot, so that later dots stay in the key: "AppVer.BuildVer" has its dot at
    // 6 and gives "AppVer" and "BuildVer". A name with nothing before or after that dot is
    // refused.
    const std::size_t dot = name.find('.');
    if (dot != std::string::npos && dot > 0 && dot + 1 < name.size()) {
        field.Domain = name.substr(0, dot);
        field.Key = name.substr(dot + 1);
        return true;
    }
    error = "unknown field \"" + name + "\" (" + ColumnList() + " or Domain.Item)";
    return false;
}

bool ParseReportFields(const std::string& list, std::vector<TReportField>& fields,
                       std::string& error) {
    fields.clear();
    std::size_t start = 0;
    for (;;) {
        const std::size_t comma = list.find(',', start);
        TReportField field;
        // For the last name comma is npos, and the huge length this gives is cut by substr at the
        // end of the list. An empty name, as in "os,,cpu", fails as an unknown field.
        if (!ParseReportField(list.substr(start, comma - start), field, error)) return false;
        fields.push_back(std::move(field));
        if (comma == std::string::npos) return true;
        start = comma + 1;
    }
}

std::string FieldValue(const TSourcedReport& report, const TReportField& field) {
    // Columns come before the test for an error, since a refused report still has a file name and
    // an error to show.
    if (field.Column) return field.Column(report.Row);
    if (!report.Row.Error.empty() || !report.Item) return {};
    return report.Item(field.Domain, field.Key);
}
