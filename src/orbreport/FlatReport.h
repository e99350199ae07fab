#pragma once
// What the index keeps of a loaded report beside its row, in one piece of memory: its body, its
// generator, and its domains with their item lines. The loading thread makes it and frees the
// report at once; the writing thread then reads the texts one after another.

#include <cstddef>
#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

class TFeedbackReport;

class TFlatReport {
public:
    TFlatReport() = default;
    explicit TFlatReport(const TFeedbackReport& report);

    const std::string& Body() const { return body_; }
    const std::string& Generator() const { return generator_; }
    std::size_t DomainCount() const { return domains_.size(); }
    std::string_view DomainName(std::size_t domain) const;
    // The number of lines of the domain, and the place of its first among all lines.
    std::size_t LineCount(std::size_t domain) const { return domains_[domain].Lines; }
    std::size_t FirstLine(std::size_t domain) const { return domains_[domain].FirstLine; }
    std::size_t TotalLines() const { return lines_.size(); }
    // The line at Place among all lines of the report.
    std::string_view Line(std::size_t place) const;

private:
    struct TSpan {
        uint32_t At = 0;
        uint32_t Size = 0;
    };
    struct TDomain {
        TSpan Name;
        std::size_t FirstLine = 0;
        std::size_t Lines = 0;
    };
    TSpan Append(std::string_view text);

    std::string body_, generator_;
    // Every domain name and line, one after the other.
    std::string text_;
    std::vector<TDomain> domains_;
    std::vector<TSpan> lines_;
};
