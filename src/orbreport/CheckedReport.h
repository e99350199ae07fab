#pragma once
// A report that notes, while the library reads it, what keeps the document from being a whole
// report document. The library reads a document cut short as far as it goes, turns every element
// of the root that names no property into a domain whatever its name, keeps the last of two
// elements of one property, takes a NUL character for the end of the text and reads numeric
// references beyond a byte as something else; every command of orbreport wants none of these.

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

    // Loads Text as LoadReportDocument does, then looks at the text itself; Faults() tells what
    // keeps it from being whole. Raises what the library raises, with the line and column of a
    // numeric reference the library refuses put before its message.
    bool Load(const std::string& text);
    // The same through Engine (a thread's own; see LoadReportDocument).
    bool Load(const std::string& text, TTagEngine& engine);

    // The report's own tag name, not one made of this class's name.
    std::string GetTagName() const override;
    TTagObject* BeginRead() override;
    bool ReadTag(TTagEngine& engine, const std::string& tagName) override;
    void ReadOwnProperties() override;
    void ReadProperty(TObject& instance, const TPropInfo& prop) override;
    std::unique_ptr<TObject> CreateChild(TObject& instance, const std::string& elemName) override;

    // After Load, in document order: text before the root other than the declaration (and a
    // byte order mark); text inside the root besides its elements; a NUL
    // character; a numeric reference to no byte; a property element twice or missing; an
    // identifier that is not five characters 0-9 and A-F; each element read as a domain that is
    // not an "EnvirInfo" element; then the root's end tag missing, or followed by anything but
    // blanks ending in a line end (every line of a document ends with one, the last too).
    const std::vector<TDocumentFault>& Faults() const { return faults_; }
    // The faults as one line: "line L, column C: message", joined by "; ".
    std::string FaultText() const;

private:
    // Offsets into the text until the read ends; the line and column are worked out then.
    struct TPending {
        std::size_t Offset;
        std::string Message;
    };
    void PlaceFaults(const std::string& text);
    // Offset of the start of the element whose start tag the engine has just read or given back.
    std::size_t ElementStart() const;
    void CheckTextBeforeRoot(std::size_t rootStart);
    void CheckText(const std::string& text);

    const std::string* text_ = nullptr;
    std::vector<std::string> propertiesRead_;
    std::size_t ridOffset_ = 0;
    std::vector<TPending> pending_;
    std::vector<TDocumentFault> faults_;
};
