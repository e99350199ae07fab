/*
 * Turns lists of report keys and whole columns into compact bytes and back. Numbers are LEB128,
 * and a key is kept as its change from the key before, starting at 0, so writer and reader must go
 * through them in the same order. A column is the count of its distinct values, each value after
 * its length, then pairs of key change and value place up to the end. Reading checks lengths and
 * places against what is there and raises through Damaged.
 */
#include "ItemColumns.h"

#include "SqlDatabase.h"

const char* const kItemColumnsSchema =
    "CREATE TABLE item_chunks(id INTEGER PRIMARY KEY AUTOINCREMENT, reports BLOB NOT NULL,"
    " dropped BLOB);"
    "CREATE TABLE item_columns(id INTEGER PRIMARY KEY, domain TEXT NOT NULL, name TEXT NOT NULL,"
    " entries BLOB NOT NULL);"
    "CREATE INDEX item_columns_by_name ON item_columns(domain, name);";

namespace {

[[noreturn]] void Damaged() {
    throw EReportIndexError("the index is damaged (an item column cannot be read)");
}

// Writes Value as LEB128 at Out; the end of what was written.
char* PutNumber(char* out, uint64_t value) {
    // Seven bits a byte, lowest first, the high bit set on all but the last: 300 becomes 0xAC
    // 0x02.
    while (value >= 0x80) {
        *out++ = static_cast<char>(value | 0x80);
        value >>= 7;
    }
    *out++ = static_cast<char>(value);
    return out;
}

// The most bytes of a number.
constexpr std::size_t kNumberBytes = 10;

void PutNumber(std::string& out, uint64_t value) {
    char bytes[kNumberBytes];
    out.append(bytes, PutNumber(bytes, value));
}

uint64_t TakeNumber(std::string_view& in) {
    uint64_t value = 0;
    // Ten bytes at most are taken; a tenth that still has its high bit set ends in Damaged.
    for (int shift = 0; shift < 64; shift += 7) {
        if (in.empty()) Damaged();
        const auto byte = static_cast<unsigned char>(in.front());
        in.remove_prefix(1);
        value |= uint64_t{byte & 0x7Fu} << shift;
        if (byte < 0x80) return value;
    }
    Damaged();
}

// A change of report key as a number without sign: small either way.
uint64_t Step(int64_t from, int64_t to) {
    // The sign goes to the lowest bit: from 3 to 5 gives 4, from 5 to 3 gives 3. Unsigned
    // arithmetic keeps far apart keys from overflowing.
    const uint64_t change = static_cast<uint64_t>(to) - static_cast<uint64_t>(from);
    return (change << 1) ^ (0 - (change >> 63));
}

int64_t Stepped(int64_t from, uint64_t step) {
    const uint64_t change = (step >> 1) ^ (0 - (step & 1));
    return static_cast<int64_t>(static_cast<uint64_t>(from) + change);
}

}  // namespace

std::string EncodedReports(const std::vector<int64_t>& reports) {
    std::string out;
    // The keys 7, 9, 8 are written as 14, 4, 1; they need not ascend.
    int64_t last = 0;
    for (const int64_t report : reports) {
        PutNumber(out, Step(last, report));
        last = report;
    }
    return out;
}

std::vector<int64_t> DecodedReports(std::string_view encoded) {
    std::vector<int64_t> reports;
    int64_t last = 0;
    while (!encoded.empty()) reports.push_back(last = Stepped(last, TakeNumber(encoded)));
    return reports;
}

void TColumnEncoder::Append(int64_t report, std::string_view value) {
    // The same value as last time skips the lookup by hash.
    if (!lastValue_ || *lastValue_ != value) {
        auto place = places_.find(value);
        if (place == places_.end()) {
            place =
                places_.emplace(std::string(value), static_cast<uint32_t>(values_.size())).first;
            // values_ lists the map's own keys by place, so it must grow together with places_.
            values_.push_back(&place->first);
        }
        lastValue_ = &place->first;
        lastPlace_ = place->second;
    }
    char bytes[2 * kNumberBytes];
    steps_.append(bytes, PutNumber(PutNumber(bytes, Step(last_, report)), lastPlace_));
    last_ = report;
}

std::string TColumnEncoder::Encoded() const {
    std::string out;
    PutNumber(out, values_.size());
    for (const std::string* value : values_) {
        PutNumber(out, value->size());
        out += *value;
    }
    return out + steps_;
}

TColumnDecoder::TColumnDecoder(std::string_view encoded) : rest_(encoded) {
    const uint64_t count = TakeNumber(rest_);
    // Each value takes at least the byte of its length, so a greater count is damage; found here,
    // it cannot make reserve ask for huge memory.
    if (count > rest_.size()) Damaged();
    values_.reserve(count);
    for (uint64_t i = 0; i < count; ++i) {
        const uint64_t size = TakeNumber(rest_);
        if (size > rest_.size()) Damaged();
        values_.push_back(rest_.substr(0, size));
        rest_.remove_prefix(size);
    }
}

bool TColumnDecoder::Next(int64_t& report, uint32_t& value) {
    if (rest_.empty()) return false;
    report = last_ = Stepped(last_, TakeNumber(rest_));
    const uint64_t place = TakeNumber(rest_);
    // Callers index Values() with the place unchecked, so it is checked here.
    if (place >= values_.size()) Damaged();
    value = static_cast<uint32_t>(place);
    return true;
}
