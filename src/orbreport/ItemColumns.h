#pragma once
// Item columns: beside the items of an index, the values of one item name in one domain name of
// all the reports written in one chunk (a batch of a run), in one row, so that a field
// "Domain.Item" of every report is read from a few rows. A report's values in a column are those
// of the lines of that name in its first domain of that name, in their order. The README
// describes the tables.

#include <cstddef>
#include <cstdint>
#include <functional>
#include <string>
#include <string_view>
#include <unordered_map>
#include <vector>

// A hash of texts that finds a std::string by a std::string_view.
struct TTextHash {
    using is_transparent = void;
    std::size_t operator()(std::string_view text) const {
        return std::hash<std::string_view>()(text);
    }
};
template <class T>
using TTextMap = std::unordered_map<std::string, T, TTextHash, std::equal_to<>>;

// The tables of the item columns, made with the other tables of an index.
extern const char* const kItemColumnsSchema;

// The key of a chunk's column K (from 0), so that the columns of one chunk lie together.
constexpr int64_t ColumnKey(int64_t chunk, int64_t k) {
    return chunk * (int64_t{1} << 32) + k;
}
// The chunk of the column whose key is Key.
constexpr int64_t ChunkOfColumn(int64_t key) {
    return key >> 32;
}

// A list of report keys as a chunk keeps it (the reports written in it, those dropped since).
std::string EncodedReports(const std::vector<int64_t>& reports);
// The keys of such a list; raises EReportIndexError when it is damaged.
std::vector<int64_t> DecodedReports(std::string_view encoded);

// One column of one chunk being made: each value stored once, the reports' values in the order
// they came.
class TColumnEncoder {
public:
    TColumnEncoder() = default;
    // Moved, never copied: it keeps pointers into its own map.
    TColumnEncoder(TColumnEncoder&&) = default;
    TColumnEncoder& operator=(TColumnEncoder&&) = default;

    // Appends a value of Report's; a report's values come one after another, in their order.
    void Append(int64_t report, std::string_view value);
    // The column as its row keeps it.
    std::string Encoded() const;

private:
    // The place of each distinct value; the keys stay where they are as the map grows.
    TTextMap<uint32_t> places_;
    std::vector<const std::string*> values_;
    // For each value appended, the change of report key and the value's place.
    std::string steps_;
    int64_t last_ = 0;
    // The value appended last: a value often comes again in the next report.
    const std::string* lastValue_ = nullptr;
    uint32_t lastPlace_ = 0;
};

// The values of a column as its row keeps it, report by report in the order they were appended.
class TColumnDecoder {
public:
    // Raises EReportIndexError when Encoded is no column.
    explicit TColumnDecoder(std::string_view encoded);

    // The distinct values, each valid as long as the encoded column.
    const std::vector<std::string_view>& Values() const { return values_; }
    // The next value appended: its report and its place in Values(). False after the last.
    bool Next(int64_t& report, uint32_t& value);

private:
    std::string_view rest_;
    std::vector<std::string_view> values_;
    int64_t last_ = 0;
};
