/*
 * Copies a loaded report's domain names and item lines into one string and finds them again by
 * offset. The constructor measures everything first, reserves once, then appends domain by domain,
 * keeping a span for each name and line. The look-ups return views into that string, so these live
 * no longer than the object.
 */
#include "FlatReport.h"

#include "FeedbackReport.h"

TFlatReport::TFlatReport(const TFeedbackReport& report)
    : body_(report.Body), generator_(report.ReportGenerator) {
    std::size_t size = 0, lines = 0;
    for (int d = 0; d < report.DomainCount(); ++d) {
        const TEnvirInfo& domain = report.Domain(d);
        size += domain.DomainName.size();
        const TStringList& items = *domain.Items();
        lines += static_cast<std::size_t>(items.Count());
        for (int i = 0; i < items.Count(); ++i) size += items[i].size();
    }
    text_.reserve(size);
    lines_.reserve(lines);
    domains_.reserve(static_cast<std::size_t>(report.DomainCount()));
    for (int d = 0; d < report.DomainCount(); ++d) {
        const TEnvirInfo& domain = report.Domain(d);
        const TStringList& items = *domain.Items();
        TDomain flat;
        flat.Name = Append(domain.DomainName);
        flat.FirstLine = lines_.size();
        flat.Lines = static_cast<std::size_t>(items.Count());
        for (int i = 0; i < items.Count(); ++i) lines_.push_back(Append(items[i]));
        domains_.push_back(flat);
    }
}

std::string_view TFlatReport::DomainName(std::size_t domain) const {
    const TSpan name = domains_[domain].Name;
    // The view is made before substr: a substr of the string itself would be a temporary.
    return std::string_view(text_).substr(name.At, name.Size);
}

std::string_view TFlatReport::Line(std::size_t place) const {
    const TSpan line = lines_[place];
    return std::string_view(text_).substr(line.At, line.Size);
}

TFlatReport::TSpan TFlatReport::Append(std::string_view text) {
    // Taken before the append: after "SysVer" (6 bytes), a line of 10 bytes gets {6, 10}.
    const TSpan span{static_cast<uint32_t>(text_.size()), static_cast<uint32_t>(text.size())};
    text_.append(text);
    return span;
}
