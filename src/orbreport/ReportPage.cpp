/*
 * Builds one HTML page for a report by appending to a single string: the title and facts table
 * first, then the description, then a table for each domain. Report texts are code-page bytes and
 * go through HtmlOfAnsi, while the file name and the back link go through HtmlOfUtf8. The small
 * helpers return or append finished markup, so a text has to be escaped once, before it is joined
 * to the page.
 */
#include "ReportPage.h"

#include "HtmlPage.h"
#include "TextForms.h"

namespace {

// Characters of the subject in the page's title, which a browser shows in a tab.
constexpr std::size_t kTitleLimit = 100;

// Appends the value as it stands, because some values carry markup of their own (the span of
// FlagsText, the marked span of "Stands out"). The caller escapes any report text in it
// beforehand.
void AddFact(std::string& html, const char* name, const std::string& escapedValue) {
    html += "<tr><th>";
    html += name;
    html += "</th><td>";
    html += escapedValue;
    html += "</td></tr>\n";
}

std::string FlagsText(const TStringList& flags) {
    if (flags.Count() == 0) return "<span class=\"empty\">none</span>";
    std::string text;
    for (int i = 0; i < flags.Count(); ++i) text += (i ? ", " : "") + HtmlOfAnsi(flags[i]);
    return text;
}

// The value's cell, marked when a mark names its item.
std::string ValueCell(const std::string& domain, const std::string& key, const std::string& value,
                      const std::vector<TValueMark>& marks) {
    // An item without a name is shown unmarked, so MarksText is not asked about an empty key. The
    // text is escaped here once and serves both the title attribute and the visible note.
    const std::string text = HtmlOfAnsi(key.empty() ? "" : MarksText(marks, domain, key));
    if (text.empty()) return "<td>" + HtmlOfAnsi(value) + "</td>";
    return "<td class=\"mark\" title=\"" + text + "\">" + HtmlOfAnsi(value) +
           " <span class=\"note\">(" + text + ")</span></td>";
}

void AddDomain(std::string& html, const TEnvirInfo& domain, const std::vector<TValueMark>& marks) {
    html += "<h2>" + HtmlOfAnsi(domain.DomainName) + "</h2>\n";
    const TStringList& items = *domain.Items();
    if (items.Count() == 0) {
        html += "<p class=\"empty\">No items.</p>\n";
        return;
    }
    html += "<table class=\"items\">\n<tr><th>Name</th><th>Value</th></tr>\n";
    for (int i = 0; i < items.Count(); ++i) {
        const std::string& line = items[i];
        // The line splits at its first '=', so "A=b=c" gives the name "A" and the value "b=c".
        // Without one, substr(0, npos) takes the whole line as the name and the value stays empty.
        const std::size_t equals = line.find('=');
        const std::string name = line.substr(0, equals);
        const std::string value = equals == std::string::npos ? "" : line.substr(equals + 1);
        html += "<tr><td>" + HtmlOfAnsi(name) + "</td>" +
                ValueCell(domain.DomainName, name, value, marks) + "</tr>\n";
    }
    html += "</table>\n";
}

}  // namespace

std::string ReportPageHtml(const TFeedbackReport& report, const std::string& fileName,
                           const std::string& backLink, const std::vector<TValueMark>& marks) {
    const auto& typeNames = FeedbackTypeInfo().EnumNames;
    // A type number past the known names leaves the type empty instead of reading beyond the list.
    const std::string type =
        report.FeedbackType < typeNames.size() ? typeNames[report.FeedbackType] : "";
    const std::string subject = HtmlOfAnsi(report.Subject);
    // The subject is cut to 101 bytes before the conversion, so the work does not grow with its
    // length; Utf8Truncated then applies the final limit.
    const std::string title = HtmlOfUtf8(
        Utf8Truncated(Utf8OfAnsi(std::string_view(report.Subject).substr(0, kTitleLimit + 1)),
                      kTitleLimit));
    std::string html =
        HtmlPageStart("Report " + HtmlOfAnsi(report.RID) + (title.empty() ? "" : ": " + title));
    if (!backLink.empty())
        html += "<p><a href=\"" + HtmlOfUtf8(backLink) + "\">All reports</a></p>\n";
    html += "<h1>";
    html += subject.empty() ? "<span class=\"empty\">(no subject)</span>" : subject;
    html += "</h1>\n<table class=\"facts\">\n";
    AddFact(html, "RID", HtmlOfAnsi(report.RID));
    AddFact(html, "Type", HtmlOfAnsi(type));
    AddFact(html, "Flags", FlagsText(*report.BugFlagList()));
    AddFact(html, "Subject", subject);
    AddFact(html, "Generator", HtmlOfAnsi(report.ReportGenerator));
    AddFact(html, "File", HtmlOfUtf8(ShownFileName(fileName)));
    if (!marks.empty())
        AddFact(html, "Stands out", "<span class=\"mark\">" + HtmlOfAnsi(MarksText(marks)) + "</span>");
    html += "</table>\n<h2>Description</h2>\n";
    html += report.Body.empty() ? "<p class=\"empty\">No description.</p>\n"
                                : "<pre>" + HtmlOfAnsi(report.Body) + "</pre>\n";
    for (int d = 0; d < report.DomainCount(); ++d) AddDomain(html, report.Domain(d), marks);
    html += HtmlPageEnd();
    return html;
}
