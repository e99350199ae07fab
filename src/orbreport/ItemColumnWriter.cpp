/*
 * Gathers the item lines of reports in memory by domain and name, writes them as a chunk with one
 * row per column, and keeps earlier chunks up to date as reports leave them. Add fills pending_,
 * Drop notes a leaving report in the chunk that holds it, and EndBatch brings both to the tables.
 * The last EndBatch also packs: thin chunks are decoded into pending_ and written again with the
 * batch's own reports. Once ReadChunks has run, chunks_ and chunkOf_ mirror the tables, and
 * WriteChunk and DeleteChunk must keep them so.
 */
#include "ItemColumnWriter.h"

#include <algorithm>
#include <unordered_set>

#include "FlatReport.h"

// The reference stays good while more domains are added, since the map's nodes do not move; Add
// holds it while its lines make new columns.
TChunkColumns::TDomain& TChunkColumns::Domain(std::string_view domain) {
    if (const auto known = domains_.find(domain); known != domains_.end()) return known->second;
    return domains_.emplace(std::string(domain), TDomain()).first->second;
}

// Tries the column that the line at this place had in the report before, and only on a mismatch
// cuts out the name and looks it up; Column then notes the new place, so the next report hits
// again. The name ends at the first "=": "Path=a=b" gives "Path" and "a=b".
TColumnEncoder* TChunkColumns::LineColumn(TDomain& names, std::string_view domain,
                                          std::string_view line, std::size_t place,
                                          std::string_view& value) {
    // A name holds no "=": a line that starts with the name and "=" is a line of that name.
    if (place < names.ByPlace.size()) {
        TColumn& column = columns_[names.ByPlace[place]];
        const std::size_t size = column.Name.size();
        // The size is tested first so that line[size] exists. A known name "Ver" does not take the
        // line "Version=1", whose character 3 is "s", not "=".
        if (line.size() > size && line[size] == '=' && line.compare(0, size, column.Name) == 0) {
            value = line.substr(size + 1);
            return &column.Encoder;
        }
    }
    const std::size_t equals = line.find('=');
    // A line without "=" has no value to give.
    if (equals == std::string_view::npos) return nullptr;
    value = line.substr(equals + 1);
    return &Column(names, domain, line.substr(0, equals), place);
}

// The reference holds only until the next new column, which may move the elements of columns_; use
// it before asking for another.
TColumnEncoder& TChunkColumns::Column(TDomain& names, std::string_view domain,
                                      std::string_view name, std::size_t place) {
    std::size_t column = columns_.size();
    if (const auto known = names.ByName.find(name); known != names.ByName.end()) {
        column = known->second;
    } else {
        names.ByName.emplace(std::string(name), column);
        columns_.push_back({std::string(domain), std::string(name), {}});
    }
    // kNoPlace has to leave here: kNoPlace + 1 wraps to 0, so the resize would empty ByPlace and
    // the write after it would run out of bounds.
    if (place == kNoPlace) return columns_[column].Encoder;
    if (place >= names.ByPlace.size()) names.ByPlace.resize(place + 1);
    names.ByPlace[place] = column;
    return columns_[column].Encoder;
}

TItemColumnWriter::TItemColumnWriter(TSqlDatabase& db)
    : db_(db),
      insertChunk_(db, "INSERT INTO item_chunks(reports) VALUES(?1)"),
      insertColumn_(db, "INSERT INTO item_columns(id, domain, name, entries) VALUES(?1, ?2, ?3, ?4)"),
      setDropped_(db, "UPDATE item_chunks SET dropped = ?2 WHERE id = ?1"),
      chunkColumns_(db,
                    "SELECT domain, name, entries FROM item_columns WHERE id BETWEEN ?1 AND ?2"
                    " ORDER BY id"),
      deleteColumns_(db, "DELETE FROM item_columns WHERE id BETWEEN ?1 AND ?2"),
      deleteChunk_(db, "DELETE FROM item_chunks WHERE id = ?1") {}

// The key is listed even when no line gives a value, so that the chunk counts the report and a
// later Drop finds it.
void TItemColumnWriter::Add(int64_t report, const TFlatReport& loaded) {
    changed_ = true;
    pending_.Reports.push_back(report);
    for (std::size_t d = 0; d < loaded.DomainCount(); ++d) {
        const std::string_view name = loaded.DomainName(d);
        // A later domain of a name already met is passed over, so that a report's values in a
        // column come from one domain.
        bool earlier = false;
        for (std::size_t e = 0; e < d && !earlier; ++e) earlier = loaded.DomainName(e) == name;
        if (earlier) continue;
        TChunkColumns::TDomain& names = pending_.Domain(name);
        const std::size_t first = loaded.FirstLine(d);
        std::string_view value;
        for (std::size_t i = 0; i < loaded.LineCount(d); ++i)
            if (TColumnEncoder* column =
                    pending_.LineColumn(names, name, loaded.Line(first + i), i, value))
                column->Append(report, value);
    }
}

// A report that no chunk counts is passed over. Taking it out of chunkOf_ makes a second Drop do
// nothing, so Dropped holds no key twice and its size can be set against that of Reports.
void TItemColumnWriter::Drop(int64_t report) {
    ReadChunks();
    const auto where = chunkOf_.find(report);
    if (where == chunkOf_.end()) return;
    changed_ = true;
    TChunk& chunk = chunks_.at(where->second);
    chunk.Dropped.push_back(report);
    marked_.push_back(where->second);
    chunkOf_.erase(where);
}

void TItemColumnWriter::EndBatch(bool last) {
    // A chunk is marked once per dropped report. Each must come up once below, as chunks_.at would
    // throw for a chunk already deleted.
    std::sort(marked_.begin(), marked_.end());
    marked_.erase(std::unique(marked_.begin(), marked_.end()), marked_.end());
    for (const int64_t id : marked_) {
        const TChunk& chunk = chunks_.at(id);
        if (chunk.Dropped.size() >= chunk.Reports.size()) {
            DeleteChunk(id);
        } else {
            // The whole list is written over the old one, so it has to hold the drops of earlier
            // runs too, which ReadChunks took in.
            const std::string dropped = EncodedReports(chunk.Dropped);
            setDropped_.Bind(1, id).BindBlob(2, dropped).Run();
        }
    }
    marked_.clear();
    // Packing comes before the write so that the batch's reports can share a chunk with those of
    // thin ones; WriteChunk then takes what Pack left pending.
    if (last && changed_) Pack();
    WriteChunk();
}

void TItemColumnWriter::ReadChunks() {
    if (read_) return;
    TSqlStatement chunks(db_, "SELECT id, reports, dropped FROM item_chunks");
    while (chunks.Step()) {
        const int64_t id = chunks.Int(0);
        TChunk& chunk = chunks_[id];
        chunk.Reports = DecodedReports(chunks.Blob(1));
        chunk.Dropped = DecodedReports(chunks.Blob(2));
        const std::unordered_set<int64_t> dropped(chunk.Dropped.begin(), chunk.Dropped.end());
        // Dropped reports get no entry, so Drop cannot count them again.
        for (const int64_t report : chunk.Reports)
            if (!dropped.count(report)) chunkOf_[report] = id;
    }
    read_ = true;
}

void TItemColumnWriter::WriteChunk() {
    if (pending_.Reports.empty()) return;
    const std::string reports = EncodedReports(pending_.Reports);
    insertChunk_.BindBlob(1, reports).Run();
    // Taken before the column rows go in, since their inserts change the last id.
    const int64_t id = db_.LastInsertId();
    int64_t k = 0;
    for (const TChunkColumns::TColumn& column : pending_.Columns()) {
        const std::string entries = column.Encoder.Encoded();
        insertColumn_.Bind(1, ColumnKey(id, k++)).Bind(2, column.Domain).Bind(3, column.Name);
        insertColumn_.BindBlob(4, entries).Run();
    }
    // When the chunks were not read yet, nothing is noted: ReadChunks will find this one in the
    // table. The keys are entered before Reports is moved away.
    if (read_) {
        for (const int64_t report : pending_.Reports) chunkOf_[report] = id;
        chunks_[id].Reports = std::move(pending_.Reports);
    }
    pending_ = TChunkColumns();
}

// The keys run up to just before the next chunk's first: for chunk 3 from 12884901888 to
// 17179869183. chunkOf_ is left alone: either no report of the chunk counts any more, or Pack has
// made them pending and WriteChunk gives them their new chunk.
void TItemColumnWriter::DeleteChunk(int64_t chunk) {
    deleteColumns_.Bind(1, ColumnKey(chunk, 0)).Bind(2, ColumnKey(chunk + 1, 0) - 1).Run();
    deleteChunk_.Bind(1, chunk).Run();
    chunks_.erase(chunk);
}

void TItemColumnWriter::Pack() {
    ReadChunks();
    // The keys are collected first because the loop that packs them erases from chunks_ and adds
    // to it.
    std::vector<int64_t> packed;
    bool dropped = false;
    for (const auto& [id, chunk] : chunks_) {
        const std::size_t counted = chunk.Reports.size() - chunk.Dropped.size();
        // With 1000 reports and 499 dropped, 501 count and the chunk stays; one more drop makes it
        // 500 against 500 and it is packed.
        if (counted < kFewReports || (!chunk.Dropped.empty() && chunk.Dropped.size() >= counted)) {
            packed.push_back(id);
            dropped = dropped || !chunk.Dropped.empty();
        }
    }
    // One chunk alone, with nothing dropped and nothing to join, would come out as it is.
    if (pending_.Reports.empty() && packed.size() <= 1 && !dropped) return;
    for (const int64_t id : packed) {
        const TChunk& chunk = chunks_.at(id);
        const std::unordered_set<int64_t> gone(chunk.Dropped.begin(), chunk.Dropped.end());
        for (const int64_t report : chunk.Reports)
            if (!gone.count(report)) pending_.Reports.push_back(report);
        chunkColumns_.Bind(1, ColumnKey(id, 0)).Bind(2, ColumnKey(id + 1, 0) - 1);
        while (chunkColumns_.Step()) {
            const std::string_view domain = chunkColumns_.Text(0);
            TChunkColumns::TDomain& names = pending_.Domain(domain);
            // The column is made at the first value that still counts, so one whose reports are
            // all gone leaves no row.
            TColumnEncoder* column = nullptr;
            TColumnDecoder entries(chunkColumns_.Blob(2));
            int64_t report = 0;
            uint32_t value = 0;
            while (entries.Next(report, value)) {
                if (gone.count(report)) continue;
                if (!column) column = &pending_.Column(names, domain, chunkColumns_.Text(1),
                                                          TChunkColumns::kNoPlace);
                column->Append(report, entries.Values()[value]);
            }
        }
        // Ends the read before its rows are deleted and frees the statement for the next chunk's
        // keys.
        chunkColumns_.Reset();
        DeleteChunk(id);
        // With 400 reports pending, chunks of 300, 300 and 200 give one chunk of 1000 here and
        // leave 200 to EndBatch. A chunk written here is not in packed, so it is not packed again.
        if (pending_.Reports.size() >= 2 * kFewReports) WriteChunk();
    }
}
