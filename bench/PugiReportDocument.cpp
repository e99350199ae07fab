/*
 * Converts a report to XML and back through a pugixml DOM. Saving builds the whole tree first and
 * then streams it into the caller's string; loading parses the text, walks the children of the
 * root and lets each element's name choose the field it fills. Both directions rely on the same
 * element names and the same table of feedback type names, so a change on one side needs its match
 * on the other.
 */
#include "PugiReportDocument.h"

#include <cstring>
#include <memory>
#include <pugixml.hpp>

namespace {

// Appends everything pugixml writes to one string.
class StringWriter : public pugi::xml_writer {
public:
    // Keeps a reference, so the string must outlive the writer.
    explicit StringWriter(std::string& text) : text_(text) {}
    void write(const void* data, size_t size) override {
        text_.append(static_cast<const char*>(data), size);
    }

private:
    std::string& text_;
};

// Takes raw text, since pugixml escapes markup characters when it saves. The value passes as a C
// string and so ends at its first null character.
void AddElement(pugi::xml_node parent, const char* name, const std::string& value) {
    parent.append_child(name).append_child(pugi::node_pcdata).set_value(value.c_str());
}

// Items of a string list as "SLI" elements under Name; nothing for an empty list.
void AddList(pugi::xml_node parent, const char* name, const TStringList& list) {
    if (list.Empty()) return;
    pugi::xml_node node = parent.append_child(name);
    for (int i = 0; i < list.Count(); ++i) AddElement(node, "SLI", list[i]);
}

// Replaces the list's content. Item names are not checked: each child element counts as an item,
// while comments and loose text are skipped.
void ReadList(pugi::xml_node node, TStringList& list) {
    list.Clear();
    for (pugi::xml_node item = node.first_child(); item; item = item.next_sibling())
        if (item.type() == pugi::node_element) list.Add(item.child_value());
}

// A name's position in the table is the enum's value, the reverse of the look-up made when saving.
// An unknown name leaves the type unchanged.
bool ReadFeedbackType(const char* text, TFeedbackType& type) {
    const auto& names = FeedbackTypeInfo().EnumNames;
    for (std::size_t i = 0; i < names.size(); ++i)
        if (names[i] == text) {
            type = static_cast<TFeedbackType>(i);
            return true;
        }
    return false;
}

bool Is(pugi::xml_node node, const char* name) {
    return std::strcmp(node.name(), name) == 0;
}

// One element under the root: a property by its name, any other element a domain; false for a
// feedback type that names no value.
bool ReadReportElement(pugi::xml_node node, TFeedbackReport& report) {
    if (Is(node, "RID")) {
        report.RID = node.child_value();
    } else if (Is(node, "Subject")) {
        report.Subject = node.child_value();
    } else if (Is(node, "Body")) {
        report.Body = node.child_value();
    } else if (Is(node, "FeedbackType")) {
        return ReadFeedbackType(node.child_value(), report.FeedbackType);
    } else if (Is(node, "BugFlagList")) {
        ReadList(node, *report.BugFlagList());
    } else if (Is(node, "ReportGenerator")) {
        report.ReportGenerator = node.child_value();
    } else if (!Is(node, "ReportVersion")) {
        // ReportVersion is accepted but ignored; other unknown names end up here. A missing
        // DomainName gives an empty name, because a null pugixml node returns an empty string.
        auto domain = std::make_unique<TEnvirInfo>();
        domain->DomainName = node.child("DomainName").child_value();
        if (pugi::xml_node items = node.child("Items")) ReadList(items, *domain->Items());
        report.AddChild(std::move(domain));
    }
    return true;
}

}  // namespace

void SavePugiReportDocument(const TFeedbackReport& report, std::string& text) {
    pugi::xml_document doc;
    pugi::xml_node declaration = doc.append_child(pugi::node_declaration);
    declaration.append_attribute("version") = "1.0";
    declaration.append_attribute("encoding") = "US-ASCII";
    pugi::xml_node root = doc.append_child("FeedbackReport");
    AddElement(root, "RID", report.RID);
    AddElement(root, "Subject", report.Subject);
    AddElement(root, "Body", report.Body);
    AddElement(root, "FeedbackType", FeedbackTypeInfo().EnumNames[report.FeedbackType]);
    AddList(root, "BugFlagList", *report.BugFlagList());
    AddElement(root, "ReportVersion", report.ReportVersion());
    AddElement(root, "ReportGenerator", report.ReportGenerator);
    for (int d = 0; d < report.DomainCount(); ++d) {
        const TEnvirInfo& domain = report.Domain(d);
        pugi::xml_node node = root.append_child("EnvirInfo");
        AddElement(node, "DomainName", domain.DomainName);
        AddList(node, "Items", *domain.Items());
    }
    // The writer only appends, so text from an earlier save must go first.
    text.clear();
    StringWriter writer(text);
    doc.save(writer, "", pugi::format_raw, pugi::encoding_utf8);
}

bool LoadPugiReportDocument(const std::string& text, TFeedbackReport& report) {
    // Runs before parsing, so even a failed load drops the old domains; the other fields keep
    // their values until an element replaces them.
    report.ClearChildren();
    pugi::xml_document doc;
    // Line breaks inside values are kept as written, as the Tag library keeps them.
    const unsigned options = pugi::parse_default & ~pugi::parse_eol;
    if (!doc.load_buffer(text.data(), text.size(), options, pugi::encoding_utf8)) return false;
    pugi::xml_node root = doc.child("FeedbackReport");
    if (!root) return false;
    for (pugi::xml_node node = root.first_child(); node; node = node.next_sibling())
        if (node.type() == pugi::node_element && !ReadReportElement(node, report)) return false;
    return true;
}
