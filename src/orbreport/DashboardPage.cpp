#include "DashboardPage.h"

#include <algorithm>
#include <map>
#include <utility>

#include "HtmlPage.h"
#include "TextForms.h"

namespace {

// A chart shows this many values by count; the rest share one bar.
constexpr std::size_t kBarsShown = 12;
constexpr int kChartWidth = 560;
constexpr int kLabelWidth = 240;
constexpr int kBarWidth = 260;
constexpr int kRowHeight = 22;
constexpr int kBarHeight = 16;
constexpr std::size_t kLabelLimit = 36;
constexpr const char* kBarColour = "#2f6db5";

using Counts = std::vector<std::pair<std::string, int>>;

// Values (UTF-8) by count, the largest first, equal counts by value.
Counts CountBy(const std::vector<TDashboardEntry>& entries, const std::string TReportRow::*field) {
    std::map<std::string, int> counts;
    for (const auto& entry : entries)
        if (entry.Row.Error.empty()) ++counts[Utf8OfAnsi(entry.Row.*field)];
    Counts sorted(counts.begin(), counts.end());
    std::stable_sort(sorted.begin(), sorted.end(),
                     [](const auto& a, const auto& b) { return a.second > b.second; });
    if (sorted.size() > kBarsShown) {
        int rest = 0;
        for (std::size_t i = kBarsShown - 1; i < sorted.size(); ++i) rest += sorted[i].second;
        const std::size_t others = sorted.size() - (kBarsShown - 1);
        sorted.resize(kBarsShown - 1);
        sorted.emplace_back("(" + std::to_string(others) + " others)", rest);
    }
    return sorted;
}

std::string BarChart(const char* title, const Counts& counts) {
    std::string html = "<div class=\"chart\">\n<h2>" + std::string(title) + "</h2>\n";
    if (counts.empty()) return html + "<p class=\"empty\">No reports.</p>\n</div>\n";
    int largest = 0;
    for (const auto& [value, count] : counts) largest = std::max(largest, count);
    const int height = static_cast<int>(counts.size()) * kRowHeight + 4;
    html += "<svg xmlns=\"http://www.w3.org/2000/svg\" width=\"" + std::to_string(kChartWidth) +
            "\" height=\"" + std::to_string(height) + "\" role=\"img\" aria-label=\"" + title +
            "\" font-family=\"sans-serif\" font-size=\"13\">\n";
    int y = 2;
    for (const auto& [value, count] : counts) {
        const std::string label = value.empty() ? "(none)" : value;
        const int width = std::max(2, count * kBarWidth / largest);
        const std::string textY = std::to_string(y + kBarHeight - 3);
        html += "<g><title>" + HtmlOfUtf8(label) + ": " + std::to_string(count) + "</title>";
        html += "<text x=\"" + std::to_string(kLabelWidth - 8) + "\" y=\"" + textY +
                "\" text-anchor=\"end\" fill=\"#1d2329\">" +
                HtmlOfUtf8(Utf8Truncated(label, kLabelLimit)) + "</text>";
        html += "<rect class=\"bar\" x=\"" + std::to_string(kLabelWidth) + "\" y=\"" +
                std::to_string(y) + "\" width=\"" + std::to_string(width) + "\" height=\"" +
                std::to_string(kBarHeight) + "\" fill=\"" + kBarColour + "\"/>";
        html += "<text x=\"" + std::to_string(kLabelWidth + width + 6) + "\" y=\"" + textY +
                "\" fill=\"#1d2329\">" + std::to_string(count) + "</text></g>\n";
        y += kRowHeight;
    }
    return html + "</svg>\n</div>\n";
}

std::string Cell(const std::string& ansi) {
    return "<td>" + HtmlOfAnsi(ansi) + "</td>";
}

std::string ReportsTable(const std::vector<TDashboardEntry>& entries) {
    std::string html =
        "<table class=\"reports\">\n<tr><th>File</th><th>RID</th><th>Type</th><th>Flags</th>"
        "<th>Subject</th><th>Build</th><th>Version</th><th>Operating system</th>"
        "<th>Database server</th><th>Processor</th><th>Memory (MB)</th><th>Locale</th>"
        "<th>Domains</th></tr>\n";
    for (const auto& entry : entries) {
        const TReportRow& row = entry.Row;
        if (!row.Error.empty()) continue;
        const std::string file = HtmlOfUtf8(ShownFileName(row.File));
        // A report whose page could not be written is listed without a link.
        html += entry.Page.empty()
                    ? "<tr><td>" + file + "</td>"
                    : "<tr><td><a href=\"" + HtmlOfUtf8(entry.Page) + "\">" + file + "</a></td>";
        html += Cell(row.RID) + Cell(row.Type) + Cell(JoinedNames(row.Flags)) + Cell(row.Subject) +
                Cell(row.Build) + Cell(row.Version) + Cell(row.OS) + Cell(row.DBMS) +
                Cell(row.CPU) + Cell(row.MemoryMB) +
                Cell(row.LocaleID.empty() ? row.Locale : row.Locale + " (" + row.LocaleID + ")") +
                Cell(JoinedNames(row.Domains)) + "</tr>\n";
    }
    return html + "</table>\n";
}

std::string RefusedTable(const std::vector<TDashboardEntry>& entries) {
    std::string html;
    for (const auto& entry : entries) {
        if (entry.Row.Error.empty()) continue;
        html += "<tr><td>" + HtmlOfUtf8(ShownFileName(entry.Row.File)) +
                "</td><td class=\"error\">" + HtmlOfAnsi(entry.Row.Error) + "</td></tr>\n";
    }
    if (html.empty()) return "<p class=\"empty\">None.</p>\n";
    return "<table>\n<tr><th>File</th><th>Error</th></tr>\n" + html + "</table>\n";
}

}  // namespace

std::string DashboardHtml(const std::vector<TDashboardEntry>& entries) {
    const auto refused = std::count_if(entries.begin(), entries.end(),
                                       [](const auto& e) { return !e.Row.Error.empty(); });
    const auto loaded = static_cast<long>(entries.size()) - refused;
    std::string html = HtmlPageStart("Received reports");
    html += "<h1>Received reports</h1>\n<p>" + std::to_string(entries.size()) +
            " file(s): " + std::to_string(loaded) + " report(s), " + std::to_string(refused) +
            " refused.</p>\n<div class=\"charts\">\n";
    html += BarChart("Report type", CountBy(entries, &TReportRow::Type));
    html += BarChart("Product build", CountBy(entries, &TReportRow::Build));
    html += BarChart("Operating system", CountBy(entries, &TReportRow::OS));
    html += BarChart("Database server", CountBy(entries, &TReportRow::DBMS));
    html += "</div>\n<h2>Refused files</h2>\n" + RefusedTable(entries);
    html += "<h2>All reports</h2>\n";
    html += loaded ? ReportsTable(entries) : "<p class=\"empty\">No reports.</p>\n";
    return html + HtmlPageEnd();
}
