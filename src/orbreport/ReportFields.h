#pragma once
// The fields reports are grouped and compared by: the columns of "orbreport summary" and any
// item as "Domain.Item".

#include <functional>
#include <string>
#include <vector>

#include "ReportSource.h"

struct TReportField {
    // As given: "build", "AppVer.BuildVer".
    std::string Name;
    // The item the field shows ("AppVer" and "BuildVer" for "build" too); empty for a column
    // that is no item (file, rid, type, flags, subject, domains, delivery, error).
    std::string Domain;
    std::string Key;
    // The value of a column of the row; empty for a field named as "Domain.Item".
    std::function<std::string(const TReportRow& row)> Column;
};

// The field Name names; false with Error saying why when it names none.
bool ParseReportField(const std::string& name, TReportField& field, std::string& error);
// The fields of a comma-separated List; false with Error when one names no field.
bool ParseReportFields(const std::string& list, std::vector<TReportField>& fields,
                       std::string& error);

// The field's value of Report, code-page text as the report holds it.
std::string FieldValue(const TSourcedReport& report, const TReportField& field);
