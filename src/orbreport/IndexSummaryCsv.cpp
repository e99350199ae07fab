#include "IndexSummaryCsv.h"

#include <map>
#include <ostream>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

#include "IndexReportSource.h"
#include "PrivacyCheck.h"
#include "ReportFlags.h"
#include "TextForms.h"

namespace {

// Appends Cell as CsvField writes Shown (its UTF-8 form, made only when Cell is not printable
// ASCII, the most of any report text, which stands as it is).
template <class Shown>
void AppendCell(std::string& out, std::string_view cell, Shown shown) {
    bool plain = true;
    bool comma = false;
    bool quote = false;
    for (const char c : cell) {
        plain = plain && c >= 0x20 && c < 0x7F;
        comma = comma || c == ',';
        quote = quote || c == '"';
    }
    if (!plain) {
        out += CsvField(shown(cell));
        return;
    }
    if (cell.empty()) return;
    const bool formula = std::string_view("=+-@").find(cell.front()) != std::string_view::npos;
    const bool quoted = comma || quote || (!formula && cell.front() == ' ') || cell.back() == ' ';
    if (quoted) out += '"';
    if (formula) out += '\'';
    if (quote) {
        for (const char c : cell) {
            if (c == '"') out += '"';
            out += c;
        }
    } else {
        out.append(cell);
    }
    if (quoted) out += '"';
}

void AppendText(std::string& out, std::string_view cell) {
    AppendCell(out, cell, [](std::string_view text) { return Utf8OfAnsi(text); });
}

}  // namespace

bool WriteIndexSummaryCsv(TIndexReportSource& source, std::ostream& out) {
    constexpr std::size_t kFlushAt = std::size_t{1} << 20;
    using T = TStoredRowView;
    std::string text;
    text.reserve(kFlushAt + 4096);
    // The privacy column's few texts, each made once.
    std::map<std::pair<bool, int64_t>, std::string> privacyTexts;
    bool failed = false;
    std::vector<T::TText> all;
    for (std::size_t t = 0; t < T::tTextCount; ++t) all.push_back(static_cast<T::TText>(t));
    source.ForEachRow(all, [&](const T& row) {
        failed = failed || !row.Loaded;
        AppendCell(text, row.Texts[T::tFile],
                   [](std::string_view name) { return ShownFileName(std::string(name)); });
        for (const T::TText column :
             {T::tRID, T::tType, T::tFlags, T::tSubject, T::tBuild, T::tVersion, T::tOS, T::tDBMS,
              T::tCPU, T::tMemoryMB, T::tLocale, T::tLocaleID, T::tDomains, T::tDelivery,
              T::tError}) {
            text += ',';
            AppendText(text, row.Texts[column]);
        }
        text += ',';
        if (row.ClientServerDiffer) AppendText(text, kClientServerDiffer);
        text += ',';
        if (row.Loaded) {
            auto [privacy, added] = privacyTexts.try_emplace({row.Hidden, row.Left});
            if (added)
                privacy->second =
                    PrivacyText({true, row.Hidden, static_cast<std::size_t>(row.Left)});
            AppendText(text, privacy->second);
        }
        text += "\r\n";
        if (text.size() >= kFlushAt) {
            out << text;
            text.clear();
        }
    });
    out << text;
    return failed;
}
