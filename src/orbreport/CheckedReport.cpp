#include "CheckedReport.h"

#include <algorithm>
#include <array>
#include <cstring>

#include "ReportDocument.h"
#include "TagGenUtils.h"
#include "TextForms.h"

namespace {

// An element's name quoted in a message, cut so that a huge name makes no huge message.
std::string Quoted(const std::string& s) {
    return "\"" + ShortenedText(s, 64) + "\"";
}

const std::string& DomainTagName() {
    static const std::string name = TEnvirInfo().GetTagName();
    return name;
}

// The property elements of a report document: all of them always there, once each, but the
// flag list, there only when a flag is set.
constexpr std::array<const char*, 6> kAlwaysThere = {
    "RID", "Subject", "Body", "FeedbackType", "ReportVersion", "ReportGenerator"};
constexpr const char* kFlagList = "BugFlagList";

bool IsHexDigit(char c) {
    return (c >= '0' && c <= '9') || (c >= 'A' && c <= 'F');
}

bool IsIdentifier(const std::string& rid) {
    return rid.size() == 5 && std::all_of(rid.begin(), rid.end(), IsHexDigit);
}

// Offset in the text of the first character the engine has not taken: the stream stands past
// it, and the lexer may hold a few characters pushed back.
std::size_t UnreadOffset(TTagEngine& engine, const TTagStrStream& source) {
    const std::size_t consumed = source.Position() == 0 ? 0 : source.Position() - 1;
    const auto pushedBack = static_cast<std::size_t>(engine.Lexer().Reader().Stack().Length());
    return consumed < pushedBack ? 0 : consumed - pushedBack;
}

// A numeric reference "&#...;" at the start of Text: its length, and its value, or -1 for one
// the library refuses (no digits, a digit out of place, a number beyond 32 bits).
struct TReference {
    std::size_t Length = 0;
    int64_t Value = -1;
};

TReference ReferenceAt(const std::string& text, std::size_t at) {
    std::size_t i = at + 2;
    const bool hex = i < text.size() && (text[i] == 'x' || text[i] == 'X');
    if (hex) ++i;
    const std::size_t digits = i;
    int64_t value = 0;
    bool valid = true;
    for (; i < text.size() && text[i] != ';' && text[i] != '<' && i - at < 40; ++i) {
        const char c = text[i];
        int digit = -1;
        if (c >= '0' && c <= '9') digit = c - '0';
        else if (hex && c >= 'a' && c <= 'f') digit = c - 'a' + 10;
        else if (hex && c >= 'A' && c <= 'F') digit = c - 'A' + 10;
        if (digit < 0) valid = false;
        else if (valid) value = value * (hex ? 16 : 10) + digit;
        if (value > 0x7FFFFFFF) valid = false;
    }
    TReference reference;
    if (i >= text.size() || text[i] != ';') return reference;
    reference.Length = i + 1 - at;
    if (valid && i > digits) reference.Value = value;
    return reference;
}

}  // namespace

// Line and column of each pending fault, in one pass over the text, with every line break the
// library counts as one.
void TCheckedReport::PlaceFaults(const std::string& text) {
    std::stable_sort(pending_.begin(), pending_.end(),
                     [](const TPending& a, const TPending& b) { return a.Offset < b.Offset; });
    int64_t line = 1, column = 1;
    // The library's positions are 1-based.
    int64_t i = 1;
    for (TPending& fault : pending_) {
        const auto end = static_cast<int64_t>(std::min(fault.Offset, text.size())) + 1;
        while (i < end) {
            const int breakLength = taglib::LineBreakLength(text, i);
            if (breakLength > 0) {
                ++line;
                column = 1;
                i += breakLength;
            } else {
                ++column;
                ++i;
            }
        }
        faults_.push_back({line, column, std::move(fault.Message)});
    }
    pending_.clear();
}

ORB_DEFINE_CLASS(TCheckedReport, &TFeedbackReport::StaticClassInfo()) {}

bool TCheckedReport::Load(const std::string& text) {
    return Load(text, GetPersistContext().GetEngine());
}

bool TCheckedReport::Load(const std::string& text, TTagEngine& engine) {
    text_ = &text;
    struct Forget {
        const std::string*& text;
        ~Forget() { text = nullptr; }
    } forget{text_};
    bool found = false;
    try {
        found = LoadReportDocument(text, *this, engine);
    } catch (Exception& e) {
        // The library names no place for a numeric reference it refuses; the first one is it.
        pending_.clear();
        faults_.clear();
        const bool placed = e.Message().find("Line: ") != std::string::npos;
        for (std::size_t at = placed ? std::string::npos : text.find("&#"); at != std::string::npos;
             at = text.find("&#", at + 2))
            if (ReferenceAt(text, at).Value < 0) {
                pending_.push_back({at, ""});
                PlaceFaults(text);
                e.SetMessage("line " + std::to_string(faults_[0].Line) + ", column " +
                             std::to_string(faults_[0].Column) + ": " + e.Message());
                faults_.clear();
                break;
            }
        e.SetMessage(ShortenedText(e.Message(), 400));
        throw;
    }
    if (!found) return false;
    CheckText(text);
    PlaceFaults(text);
    return true;
}

std::string TCheckedReport::FaultText() const {
    std::string text;
    for (const TDocumentFault& fault : faults_) {
        if (!text.empty()) text += "; ";
        text += "line " + std::to_string(fault.Line) + ", column " + std::to_string(fault.Column) +
                ": " + fault.Message;
    }
    return text;
}

std::string TCheckedReport::GetTagName() const {
    return TFeedbackReport::StaticClassInfo().Name().substr(1);
}

TTagObject* TCheckedReport::BeginRead() {
    pending_.clear();
    faults_.clear();
    propertiesRead_.clear();
    ridOffset_ = 0;
    return TFeedbackReport::BeginRead();
}

std::size_t TCheckedReport::ElementStart() const {
    TTagEngine* engine = Engine();
    const TTagStrStream* source = engine ? engine->Lexer().Reader().StringSource() : nullptr;
    if (!source) return 0;
    const std::size_t after = UnreadOffset(*engine, *source);
    const auto length = static_cast<std::size_t>(engine->CurrentNode().TotalLength);
    return after < length ? 0 : after - length;
}

void TCheckedReport::ReadOwnProperties() {
    // The root's start tag has just been read.
    CheckTextBeforeRoot(ElementStart());
    TFeedbackReport::ReadOwnProperties();
}

void TCheckedReport::CheckTextBeforeRoot(std::size_t rootStart) {
    if (!text_) return;
    const std::string& text = *text_;
    const auto blanksFrom = [&](std::size_t i) {
        while (i < rootStart && static_cast<unsigned char>(text[i]) <= ' ' && text[i] != '\0') ++i;
        return i;
    };
    // A byte order mark, as some editors put before a text they saved.
    std::size_t i = blanksFrom(text.compare(0, 3, "\xEF\xBB\xBF") == 0 ? 3 : 0);
    if (text.compare(i, 5, "<?xml") == 0) {
        const std::size_t end = text.find("?>", i);
        if (end != std::string::npos && end < rootStart) i = blanksFrom(end + 2);
    }
    if (i < rootStart)
        pending_.push_back({i, "text before the start tag of " + GetTagName()});
}

void TCheckedReport::ReadProperty(TObject& instance, const TPropInfo& prop) {
    if (&instance == this) {
        const std::size_t start = ElementStart();
        const bool known = prop.Name == kFlagList ||
                           std::find_if(kAlwaysThere.begin(), kAlwaysThere.end(), [&](const char* n) {
                               return prop.Name == n;
                           }) != kAlwaysThere.end();
        if (!known)
            pending_.push_back({start, "element " + Quoted(prop.Name) +
                                           " is not an element of a report document"});
        else if (std::find(propertiesRead_.begin(), propertiesRead_.end(), prop.Name) !=
                 propertiesRead_.end())
            pending_.push_back({start, "a second " + Quoted(prop.Name) + " element"});
        else
            propertiesRead_.push_back(prop.Name);
        if (prop.Name == "RID") ridOffset_ = start;
    }
    TFeedbackReport::ReadProperty(instance, prop);
}

std::unique_ptr<TObject> TCheckedReport::CreateChild(TObject& instance,
                                                     const std::string& elemName) {
    if (elemName != DomainTagName())
        // The element's start tag has just been read (and given back for the domain to read).
        pending_.push_back({ElementStart(), "element " + Quoted(elemName) +
                                                " read as a domain is not an " + DomainTagName() +
                                                " element"});
    return TFeedbackReport::CreateChild(instance, elemName);
}

bool TCheckedReport::ReadTag(TTagEngine& engine, const std::string& tagName) {
    if (!TFeedbackReport::ReadTag(engine, tagName)) return false;
    const TTagStrStream* source = engine.Lexer().Reader().StringSource();
    if (!source || !text_) return true;
    const std::string& text = *text_;
    const std::size_t unread = std::min(UnreadOffset(engine, *source), text.size());
    // The root's end tag, when it was read, is the last token taken.
    const TTagLexNode& node = engine.CurrentNode();
    const bool ended = node.Valid && !node.PushedBack && node.Kind == ttEndTag &&
                       node.Name == tagName;
    const std::size_t endTag =
        ended ? unread - std::min(unread, static_cast<std::size_t>(node.TotalLength)) : unread;
    for (const char* name : kAlwaysThere)
        if (std::find(propertiesRead_.begin(), propertiesRead_.end(), name) ==
            propertiesRead_.end())
            pending_.push_back({endTag, "no " + Quoted(name) + " element"});
    if (!IsIdentifier(RID) &&
        std::find(propertiesRead_.begin(), propertiesRead_.end(), "RID") != propertiesRead_.end())
        pending_.push_back({ridOffset_, "the identifier " + Quoted(TerminalText(RID)) +
                                            " is not five characters 0-9 and A-F"});
    if (!taglib::IsBlank(Text))
        pending_.push_back({endTag, "text inside " + tagName + " besides its elements"});
    if (!ended) {
        pending_.push_back({unread, "the document ends before the end tag of " + tagName});
    } else if (!taglib::IsBlank(text.data() + unread, text.size() - unread)) {
        std::size_t first = unread;
        while (static_cast<unsigned char>(text[first]) <= ' ' && text[first] != '\0') ++first;
        if (text[first] != '\0') pending_.push_back({first, "text after the end tag of " + tagName});
    }
    return true;
}

// What only the text shows: a NUL character, which ends the text for the library whatever
// follows, and numeric references to no byte of the code page, which it reads all the same.
void TCheckedReport::CheckText(const std::string& text) {
    const std::size_t nul = text.find('\0');
    if (nul != std::string::npos)
        pending_.push_back({nul, "a NUL character, which ends the document for the library"});
    for (std::size_t at = text.find("&#"); at != std::string::npos && at < nul;
         at = text.find("&#", at + 2)) {
        const TReference reference = ReferenceAt(text, at);
        if (reference.Length > 0 && (reference.Value <= 0 || reference.Value > 0xFF))
            pending_.push_back({at, "the numeric reference " +
                                        Quoted(text.substr(at, reference.Length)) +
                                        " names no character of one byte"});
    }
}
