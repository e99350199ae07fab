/*
 * Finds the value of an item in a report by reading whole item columns once and keeping the result
 * for each field. Value looks a field up with Find and calls Read when it is not there yet. Read
 * decodes the columns chunk by chunk and leaves out the reports that Dropped lists for the chunk.
 * Fields given to Read together share passes, so a caller that knows them beforehand should ask
 * for them at once.
 */
#include "ItemColumnReader.h"

#include <algorithm>
#include <map>

#include "ItemColumns.h"

TItemColumnReader::TItemColumnReader(TSqlDatabase& db)
    : db_(db), columns_(db, "SELECT id, entries FROM item_columns WHERE domain = ?1 AND name = ?2") {}

// Read once and kept. The flag is needed because an empty map is also a valid result. The lists
// are sorted for the binary search in Read.
const std::unordered_map<int64_t, std::vector<int64_t>>& TItemColumnReader::Dropped() {
    if (droppedRead_) return dropped_;
    TSqlStatement chunks(db_, "SELECT id, dropped FROM item_chunks WHERE dropped IS NOT NULL");
    while (chunks.Step()) {
        std::vector<int64_t>& dropped = dropped_[chunks.Int(0)];
        dropped = DecodedReports(chunks.Blob(1));
        std::sort(dropped.begin(), dropped.end());
    }
    droppedRead_ = true;
    return dropped_;
}

void TItemColumnReader::Read(const std::vector<std::pair<std::string, std::string>>& fields) {
    // What is looked for under one item name: a key holding "=" reaches into the value, so that
    // "A=B" is the rest of the first value of A that starts with "B=".
    struct TWanted {
        std::string Rest;
        TField* Field;
        // The place in Field of each value of the chunk read, kNone when it does not match.
        std::vector<uint32_t> Places;
    };
    constexpr uint32_t kNone = UINT32_MAX;
    std::map<std::pair<std::string, std::string>, std::vector<TWanted>> byName;
    for (const auto& [domain, key] : fields) {
        // A field enters fields_ before its columns are read, so a pair given twice in one call is
        // skipped the second time.
        if (Find(domain, key)) continue;
        TField& field = *fields_.emplace_back(std::make_unique<TField>());
        field.Domain = domain;
        field.Key = key;
        // A line's name is what stands before its first "=".
        const std::size_t equals = key.find('=');
        // The key "A=B" is filed under the name "A" with the Rest "B=": of the values "C=1", "B=2"
        // and "B=3" in one report, it yields "2". A plain key has an empty Rest, which matches any
        // value. Keys with the same name share one pass.
        byName[{domain, key.substr(0, equals)}].push_back(
            {equals == std::string::npos ? "" : key.substr(equals + 1) + "=", &field, {}});
    }
    const auto& allDropped = Dropped();
    for (auto& [name, wanted] : byName) {
        columns_.Bind(1, name.first).Bind(2, name.second);
        while (columns_.Step()) {
            const auto dropped = allDropped.find(ChunkOfColumn(columns_.Int(0)));
            const std::vector<int64_t>* gone =
                dropped == allDropped.end() ? nullptr : &dropped->second;
            TColumnDecoder entries(columns_.Blob(1));
            const std::vector<std::string_view>& values = entries.Values();
            for (TWanted& one : wanted) {
                // Value numbers hold for one chunk only, so the places are made anew for each.
                one.Places.assign(values.size(), kNone);
                for (std::size_t v = 0; v < values.size(); ++v) {
                    if (values[v].compare(0, one.Rest.size(), one.Rest) != 0) continue;
                    const std::string_view rest = values[v].substr(one.Rest.size());
                    TField& field = *one.Field;
                    auto place = field.Places.find(rest);
                    if (place == field.Places.end()) {
                        // The text is copied into Values and the place is keyed by the copy, as
                        // rest only views the decoder's data. A text met again, in this chunk or a
                        // later one, reuses its place.
                        const std::string& kept = field.Values.emplace_back(rest);
                        place = field.Places
                                    .emplace(kept, static_cast<uint32_t>(field.Values.size() - 1))
                                    .first;
                    }
                    one.Places[v] = place->second;
                }
            }
            int64_t report = 0, last = 0;
            // Without first, a report whose id is 0 would equal the initial last and skip its
            // lookup.
            bool counted = true, first = true;
            uint32_t value = 0;
            while (entries.Next(report, value)) {
                // A report's values come together: whether it counts is looked up once.
                if (gone && (first || report != last))
                    counted = !std::binary_search(gone->begin(), gone->end(), report);
                first = false;
                last = report;
                if (!counted) continue;
                // The first value that matches is the field's; later ones leave it.
                for (const TWanted& one : wanted)
                    if (one.Places[value] != kNone) one.Field->ByReport.try_emplace(report, one.Places[value]);
            }
        }
        columns_.Reset();
    }
}

const TItemColumnReader::TField* TItemColumnReader::Find(const std::string& domain,
                                                          const std::string& key) const {
    for (const auto& field : fields_)
        if (field->Key == key && field->Domain == domain) return field.get();
    return nullptr;
}

std::string_view TItemColumnReader::Value(int64_t report, const std::string& domain,
                                          const std::string& key) {
    const TField* field = Find(domain, key);
    // Read adds the field even when nothing matches, so the second Find succeeds and an absent
    // item is not queried again. An absent item and an empty value both come back as an empty
    // view.
    if (!field) {
        Read({{domain, key}});
        field = Find(domain, key);
    }
    const auto value = field->ByReport.find(report);
    return value == field->ByReport.end() ? std::string_view() : field->Values[value->second];
}
