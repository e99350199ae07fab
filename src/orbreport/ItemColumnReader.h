#pragma once
// Reading fields "Domain.Item" of every report of an index from its item columns
// (ItemColumns.h).

#include <cstdint>
#include <deque>
#include <memory>
#include <string>
#include <string_view>
#include <unordered_map>
#include <utility>
#include <vector>

#include "SqlDatabase.h"

class TItemColumnReader {
public:
    // Reads from Db, in the transaction the caller holds open.
    explicit TItemColumnReader(TSqlDatabase& db);

    // Reads the fields (domain and key) not read before, those of one item name in one pass
    // over its rows.
    void Read(const std::vector<std::pair<std::string, std::string>>& fields);
    // As ItemValue, of the report whose key is Report: the value of its first line "Key=..." of
    // its first domain named Domain; empty when there is none. The field is read when it was not
    // yet. Valid as long as the reader.
    std::string_view Value(int64_t report, const std::string& domain, const std::string& key);

private:
    // The values of one field, each stored once, by report.
    struct TField {
        std::string Domain;
        std::string Key;
        std::deque<std::string> Values;
        std::unordered_map<std::string_view, uint32_t> Places;
        std::unordered_map<int64_t, uint32_t> ByReport;
    };

    // The field read as Domain and Key; null when it was not.
    const TField* Find(const std::string& domain, const std::string& key) const;
    // The reports dropped from each chunk since it was written, in order.
    const std::unordered_map<int64_t, std::vector<int64_t>>& Dropped();

    TSqlDatabase& db_;
    TSqlStatement columns_;
    // A command asks for a few fields, of every report in turn.
    std::vector<std::unique_ptr<TField>> fields_;
    bool droppedRead_ = false;
    std::unordered_map<int64_t, std::vector<int64_t>> dropped_;
};
