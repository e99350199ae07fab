#pragma once
// Writing the item columns (ItemColumns.h) of an index while its reports are written.

#include <cstddef>
#include <cstdint>
#include <map>
#include <unordered_map>
#include <vector>

#include "ItemColumns.h"
#include "SqlDatabase.h"

class TFlatReport;

// The columns of a chunk being made: the reports written in it and their values by domain and
// item name.
class TChunkColumns {
public:
    // The columns of one domain name.
    struct TDomain {
        TTextMap<std::size_t> ByName;
        // The column of each line of the report before, by the line's place: reports mostly have
        // the same lines in the same order, so the name is compared, not looked up.
        std::vector<std::size_t> ByPlace;
    };
    // The columns of the domain named Domain, to find the column of an item name in.
    TDomain& Domain(std::string_view domain);
    // The column of the line Line at Place of its domain named Domain (Names as Domain gives
    // it), and the line's value into Value; null for a line without "=".
    TColumnEncoder* LineColumn(TDomain& names, std::string_view domain, std::string_view line,
                               std::size_t place, std::string_view& value);
    // The column of the item Name, the line at Place of its domain named Domain (Names as Domain
    // gives it), or at kNoPlace.
    TColumnEncoder& Column(TDomain& names, std::string_view domain, std::string_view name,
                           std::size_t place);
    static constexpr std::size_t kNoPlace = SIZE_MAX;

    struct TColumn {
        std::string Domain;
        std::string Name;
        TColumnEncoder Encoder;
    };
    const std::vector<TColumn>& Columns() const { return columns_; }
    // The reports written in the chunk, in their order.
    std::vector<int64_t> Reports;

private:
    TTextMap<TDomain> domains_;
    std::vector<TColumn> columns_;
};

// The item columns of one run of the index: the reports of each batch in one chunk; the values
// of a report dropped or replaced no longer counted in the chunk that holds them; at the end of
// the run the chunks with few reports still counted packed together anew. All is written in the
// transaction of the batch being written.
class TItemColumnWriter {
public:
    explicit TItemColumnWriter(TSqlDatabase& db);

    // The report Loaded, written as the report whose key is Report in this batch.
    void Add(int64_t report, const TFlatReport& loaded);
    // The report whose key is Report, written in an earlier batch, is dropped or replaced.
    void Drop(int64_t report);
    // Writes the batch's chunk and what was dropped; called in the batch's transaction before it
    // commits. At the end of a run (Last) the chunks worth packing are packed first.
    void EndBatch(bool last);

    // A chunk is packed anew when fewer of its reports than this still count, or when as many
    // of them were dropped as still count; packing makes chunks of about twice as many.
    static constexpr std::size_t kFewReports = 500;

private:
    // What the index holds of a chunk written before.
    struct TChunk {
        std::vector<int64_t> Reports;
        std::vector<int64_t> Dropped;
    };

    void ReadChunks();
    void WriteChunk();
    void DeleteChunk(int64_t chunk);
    void Pack();

    TSqlDatabase& db_;
    TSqlStatement insertChunk_, insertColumn_, setDropped_, chunkColumns_, deleteColumns_,
        deleteChunk_;
    TChunkColumns pending_;
    // Read from the index at the first drop or packing, then kept up to date.
    bool read_ = false;
    std::map<int64_t, TChunk> chunks_;
    // The chunk each report still counted is in.
    std::unordered_map<int64_t, int64_t> chunkOf_;
    // The chunks that reports were dropped from in this batch.
    std::vector<int64_t> marked_;
    // Whether this run wrote or dropped anything.
    bool changed_ = false;
};
