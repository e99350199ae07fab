/*
 * Builds the dashboard as one HTML string from entries and chart groups gathered beforehand.
 * DashboardHtml puts the summary, the report type chart, the group charts, the refused files and
 * the table of reports in that order. An entry with Row.Error set is a refused file: it goes into
 * the refused table and is left out of the type chart and the table of reports. Row values are
 * code-page text while file names and chart labels are written as UTF-8, so each text must go
 * through the HtmlOf function of its own encoding.
 */
#include "DashboardPage.h"

#include <algorithm>
#include <map>
#include <unordered_map>
#include <utility>

#include "HtmlPage.h"
#include "TextForms.h"

namespace {

// A chart shows this many values by count; the rest share one bar.
constexpr std::size_t kBarsShown = 12;
// A bar starts at kLabelWidth and is at most kBarWidth long, so it ends by 240 + 260 = 500 and
// leaves 60 of kChartWidth for the count written after it. A change to one of these widths has to
// keep that room.
constexpr int kChartWidth = 560;
constexpr int kLabelWidth = 240;
constexpr int kBarWidth = 260;
constexpr int kRowHeight = 22;
constexpr int kBarHeight = 16;
// Limits the drawn label only; the title element of each bar keeps the whole value.
constexpr std::size_t kLabelLimit = 36;
constexpr const char* kBarColour = "#2f6db5";

using Counts = std::vector<std::pair<std::string, int>>;

// Values (UTF-8) by count, the largest first, equal counts by value.
Counts CountBy(const std::vector<TDashboardEntry>& entries, const std::string TReportRow::*field) {
    // The map hands out its values in order, and stable_sort keeps that order among equal counts;
    // an unordered map or a plain sort would lose it.
    std::map<std::string, int> counts;
    for (const auto& entry : entries)
        if (entry.Row.Error.empty()) ++counts[Utf8OfAnsi(entry.Row.*field)];
    Counts sorted(counts.begin(), counts.end());
    std::stable_sort(sorted.begin(), sorted.end(),
                     [](const auto& a, const auto& b) { return a.second > b.second; });
    // The shared bar takes one of the kBarsShown places, so folding starts at the twelfth value:
    // 20 values give 11 bars of their own and "(9 others)". It stands last whatever its sum, and
    // for at least two values, as 13 give "(2 others)".
    if (sorted.size() > kBarsShown) {
        int rest = 0;
        for (std::size_t i = kBarsShown - 1; i < sorted.size(); ++i) rest += sorted[i].second;
        const std::size_t others = sorted.size() - (kBarsShown - 1);
        sorted.resize(kBarsShown - 1);
        sorted.emplace_back("(" + std::to_string(others) + " others)", rest);
    }
    return sorted;
}

// The title goes into the heading and the aria-label as it is, so it must already be valid HTML;
// GroupChart converts its own.
std::string BarChart(const char* title, const Counts& counts) {
    std::string html = "<div class=\"chart\">\n<h2>" + std::string(title) + "</h2>\n";
    if (counts.empty()) return html + "<p class=\"empty\">No reports.</p>\n</div>\n";
    // Each count comes from at least one entry, so largest is above zero when the bar widths are
    // divided by it.
    int largest = 0;
    for (const auto& [value, count] : counts) largest = std::max(largest, count);
    // Three values give 3 * 22 + 4 = 70: the rows start at y = 2, which leaves 2 below the last
    // one.
    const int height = static_cast<int>(counts.size()) * kRowHeight + 4;
    html += "<svg xmlns=\"http://www.w3.org/2000/svg\" width=\"" + std::to_string(kChartWidth) +
            "\" height=\"" + std::to_string(height) + "\" role=\"img\" aria-label=\"" + title +
            "\" font-family=\"sans-serif\" font-size=\"13\">\n";
    int y = 2;
    for (const auto& [value, count] : counts) {
        const std::string label = value.empty() ? "(none)" : value;
        // Multiplies before dividing, since the integer quotient count / largest would be 0 for
        // all but the largest: 10 of a largest 40 gives 2600 / 40 = 65. The minimum of 2 keeps a
        // bar visible for tiny shares.
        const int width = std::max(2, count * kBarWidth / largest);
        // SVG places text by its baseline, here 3 above the bar's lower edge: 15 for the first
        // bar, which spans 2 to 18.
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

constexpr const char* kMachineColour = "#e08a1e";
// Two bars of this height with a gap of 1 take 17 of the 22 in kRowHeight, so both fit in one row.
constexpr int kGroupBarHeight = 8;

// One bar of a group chart, its count after it.
std::string Bar(int y, int width, const char* colour, std::size_t count) {
    return "<rect class=\"bar\" x=\"" + std::to_string(kLabelWidth) + "\" y=\"" +
           std::to_string(y) + "\" width=\"" + std::to_string(width) + "\" height=\"" +
           std::to_string(kGroupBarHeight) + "\" fill=\"" + colour + "\"/><text x=\"" +
           std::to_string(kLabelWidth + width + 6) + "\" y=\"" +
           std::to_string(y + kGroupBarHeight) + "\" font-size=\"11\" fill=\"#1d2329\">" +
           std::to_string(count) + "</text>";
}

// The groups shown: the largest kBarsShown, the rest sharing one entry whose machines are
// those of all of them.
std::vector<TReportGroup> ShownGroups(std::vector<TReportGroup> groups) {
    // Cuts by position and does not sort, so the groups must arrive with the largest first.
    if (groups.size() <= kBarsShown) return groups;
    TReportGroup rest;
    for (std::size_t i = kBarsShown - 1; i < groups.size(); ++i) {
        rest.Reports += groups[i].Reports;
        // Named machines are merged rather than added up, since one machine can have sent reports
        // in several of the folded groups; the unnamed ones are only a number and can only be
        // summed.
        rest.Machines.Named.merge(groups[i].Machines.Named);
        rest.Machines.Unnamed += groups[i].Machines.Unnamed;
    }
    // Worked out before resize shortens groups: 15 groups leave 11 and "(4 others)".
    rest.Values = {"(" + std::to_string(groups.size() - (kBarsShown - 1)) + " others)"};
    groups.resize(kBarsShown - 1);
    groups.push_back(std::move(rest));
    return groups;
}

// Each group's reports and, beside them, its distinct machines.
std::string GroupChart(const TGroupChart& chart) {
    const std::string title = HtmlOfUtf8(chart.Title);
    std::string html = "<div class=\"chart\">\n<h2>" + title + "</h2>\n";
    if (chart.Groups.empty()) return html + "<p class=\"empty\">No reports.</p>\n</div>\n";
    const std::vector<TReportGroup> groups = ShownGroups(chart.Groups);
    // Starting at 1 keeps the division in width from ever dividing by zero. The shared entry is
    // among the groups compared, so it may set the scale.
    std::size_t largest = 1;
    for (const TReportGroup& group : groups) largest = std::max(largest, group.Reports);
    html += "<p class=\"legend\"><span style=\"color:" + std::string(kBarColour) +
            "\">&#9632;</span> reports <span style=\"color:" + kMachineColour +
            "\">&#9632;</span> machines</p>\n";
    const int height = static_cast<int>(groups.size()) * kRowHeight + 4;
    html += "<svg xmlns=\"http://www.w3.org/2000/svg\" width=\"" + std::to_string(kChartWidth) +
            "\" height=\"" + std::to_string(height) + "\" role=\"img\" aria-label=\"" + title +
            "\" font-family=\"sans-serif\" font-size=\"13\">\n";
    int y = 2;
    for (const TReportGroup& group : groups) {
        // The dashboard groups each chart by a single field, so the first value is the whole
        // label.
        const std::string value = group.Values.empty() ? "" : Utf8OfAnsi(group.Values[0]);
        const std::string label = value.empty() ? "(none)" : value;
        const std::size_t machines = group.Machines.Count();
        // Both bars are scaled by the largest number of reports, so their lengths can be compared:
        // with a largest of 20, 20 reports are 260 wide and 5 machines 65. A count of zero still
        // draws a bar of 2.
        const auto width = [&](std::size_t count) {
            return std::max(2, static_cast<int>(count * kBarWidth / largest));
        };
        html += "<g><title>" + HtmlOfUtf8(label) + ": " + std::to_string(group.Reports) +
                " report(s), " + std::to_string(machines) + " machine(s)</title>";
        html += "<text x=\"" + std::to_string(kLabelWidth - 8) + "\" y=\"" +
                std::to_string(y + kBarHeight - 3) + "\" text-anchor=\"end\" fill=\"#1d2329\">" +
                HtmlOfUtf8(Utf8Truncated(label, kLabelLimit)) + "</text>";
        html += Bar(y, width(group.Reports), kBarColour, group.Reports);
        html += Bar(y + kGroupBarHeight + 1, width(machines), kMachineColour, machines);
        html += "</g>\n";
        y += kRowHeight;
    }
    return html + "</svg>\n</div>\n";
}

std::string Cell(const std::string& ansi) {
    return "<td>" + HtmlOfAnsi(ansi) + "</td>";
}

// A value's cell, marked when one of Marks names its item.
std::string MarkedCell(const std::string& ansi, const std::vector<TValueMark>& marks,
                       const char* domain, const char* key) {
    const std::string text = MarksText(marks, domain, key);
    if (text.empty()) return Cell(ansi);
    return "<td class=\"mark\" title=\"" + HtmlOfAnsi(text) + "\">" + HtmlOfAnsi(ansi) +
           " &#9873;</td>";
}

// A link to the page of Entry, or its file's name when it has none.
std::string PageLink(const TDashboardEntry& entry, const std::string& text) {
    // The text is put in unchanged, with or without a link, so callers pass it as HTML already.
    if (entry.Page.empty()) return text;
    return "<a href=\"" + HtmlOfUtf8(entry.Page) + "\">" + text + "</a>";
}

std::string ReportsTable(const std::vector<TDashboardEntry>& entries) {
    // Copies of one report are one row, at the place of the first.
    std::vector<std::vector<const TDashboardEntry*>> rows;
    // Holds the index of a row and not a pointer to it, as rows may move its elements when it
    // grows.
    std::unordered_map<std::string, std::size_t> firstCopies;
    for (const auto& entry : entries) {
        if (!entry.Row.Error.empty()) continue;
        // An entry without a key is never folded and gets a row of its own.
        if (!entry.DuplicateKey.empty()) {
            // rows.size() is the index the push_back below will give a new row. Keys A, B, A make
            // two rows: the first and third entries, then the second.
            const auto [place, added] = firstCopies.try_emplace(entry.DuplicateKey, rows.size());
            if (!added) {
                rows[place->second].push_back(&entry);
                continue;
            }
        }
        rows.push_back({&entry});
    }
    std::string html =
        "<table class=\"reports\">\n<tr><th>File</th><th>Reports</th><th>RID</th><th>Type</th>"
        "<th>Flags</th><th>Subject</th><th>Build</th><th>Version</th><th>Operating system</th>"
        "<th>Database server</th><th>Processor</th><th>Memory (MB)</th><th>Locale</th>"
        "<th>Domains</th><th>Stands out</th></tr>\n";
    for (const auto& copies : rows) {
        const TDashboardEntry& entry = *copies.front();
        const TReportRow& row = entry.Row;
        const std::vector<TValueMark>& marks = entry.Marks;
        // A report whose page could not be written is listed without a link.
        html += "<tr><td>" + PageLink(entry, HtmlOfUtf8(ShownFileName(row.File))) +
                "</td><td class=\"copies\">" + std::to_string(copies.size());
        // Starts at 1 because the file cell already links the first copy; the others show only
        // their RID, with the values and marks of the row taken from the first.
        for (std::size_t c = 1; c < copies.size(); ++c)
            html += " " + PageLink(*copies[c], HtmlOfAnsi(copies[c]->Row.RID));
        html += "</td>";
        // The two names after marks are the domain and key a mark must carry to flag that cell, so
        // they have to agree with the item the column shows.
        html += Cell(row.RID) + Cell(row.Type) + Cell(JoinedNames(row.Flags)) + Cell(row.Subject) +
                MarkedCell(row.Build, marks, "AppVer", "BuildVer") +
                MarkedCell(row.Version, marks, "AppVer", "RegClientVersion") +
                MarkedCell(row.OS, marks, "SysVer", "OSVersion") +
                MarkedCell(row.DBMS, marks, "DBMS", "DBMSVersion") +
                MarkedCell(row.CPU, marks, "CPU", "CPUName") +
                MarkedCell(row.MemoryMB, marks, "CPU", "RAMTotal") +
                MarkedCell(row.LocaleID.empty() ? row.Locale : row.Locale + " (" + row.LocaleID + ")",
                           marks, "Locale", "DefaultLocale") +
                Cell(JoinedNames(row.Domains)) + Cell(MarksText(marks)) + "</tr>\n";
    }
    return html + "</table>\n";
}

std::string RefusedTable(const std::vector<TDashboardEntry>& entries) {
    std::string html;
    // The rows are gathered first, so that an empty string tells there were none and the header is
    // written only above real rows.
    for (const auto& entry : entries) {
        if (entry.Row.Error.empty()) continue;
        html += "<tr><td>" + HtmlOfUtf8(ShownFileName(entry.Row.File)) +
                "</td><td class=\"error\">" + HtmlOfAnsi(entry.Row.Error) + "</td></tr>\n";
    }
    if (html.empty()) return "<p class=\"empty\">None.</p>\n";
    return "<table>\n<tr><th>File</th><th>Error</th></tr>\n" + html + "</table>\n";
}

}  // namespace

std::string DashboardHtml(const std::vector<TDashboardEntry>& entries,
                          const std::vector<TGroupChart>& charts) {
    const auto refused = std::count_if(entries.begin(), entries.end(),
                                       [](const auto& e) { return !e.Row.Error.empty(); });
    // Counts files and not table rows: 10 entries with 3 refused give 7 reports, even when copies
    // fold those into fewer rows.
    const auto loaded = static_cast<long>(entries.size()) - refused;
    std::string html = HtmlPageStart("Received reports");
    html += "<h1>Received reports</h1>\n<p>" + std::to_string(entries.size()) +
            " file(s): " + std::to_string(loaded) + " report(s), " + std::to_string(refused) +
            " refused.</p>\n<div class=\"charts\">\n";
    html += BarChart("Report type", CountBy(entries, &TReportRow::Type));
    for (const TGroupChart& chart : charts) html += GroupChart(chart);
    html += "</div>\n<h2>Refused files</h2>\n" + RefusedTable(entries);
    html += "<h2>All reports</h2>\n";
    // With every file refused, or none given, a sentence stands in for a table that would have
    // only its header.
    html += loaded ? ReportsTable(entries) : "<p class=\"empty\">No reports.</p>\n";
    return html + HtmlPageEnd();
}
