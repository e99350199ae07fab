#pragma once
// A report that notes, while the library reads it, what keeps the document from being whole. The
// library reads a document cut short as far as it goes, and turns every element of the root that
// names no property into a domain, whatever its name; "orbreport check" wants neither.

#include <cstdint>
#include <memory>
#include <string>
#include <vector>

#include "FeedbackReport.h"

// Something wrong at a place of the document; Line and Column count from 1, line breaks as the
// library's own messages count them.
struct TDocumentFault {
    int64_t Line = 1;
    int64_t Column = 1;
    std::string Message;
};

class TCheckedReport : public TFeedbackReport {
    ORB_CLASS_INFO();

    // The report's own tag name, not one made of this class's name.
    std::string GetTagName() const override;
    TTagObject* BeginRead() override;
    bool ReadTag(TTagEngine& engine, const std::string& tagName) override;
    std::unique_ptr<TObject> CreateChild(TObject& instance, const std::string& elemName) override;

    // After LoadReportDocument: in document order, each element read as a domain that is not an
    // "EnvirInfo" element; then the root's end tag missing, or followed by anything but blanks
    // ending in a line end (every line of a document ends with one, the last too).
    const std::vector<TDocumentFault>& Faults() const { return faults_; }

private:
    // Offsets into the text until the read ends; the line and column are worked out then.
    struct TPending {
        std::size_t Offset;
        std::string Message;
    };
    void PlaceFaults(const std::string& text);

    std::vector<TPending> pending_;
    std::vector<TDocumentFault> faults_;
};
