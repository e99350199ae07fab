#include "CheckedReport.h"

#include <algorithm>

#include "TagGenUtils.h"

namespace {

std::string Quoted(const std::string& s) {
    return "\"" + s + "\"";
}

const std::string& DomainTagName() {
    static const std::string name = TEnvirInfo().GetTagName();
    return name;
}

// Offset in the text of the first character the engine has not taken: the stream stands past
// it, and the lexer may hold a few characters pushed back.
std::size_t UnreadOffset(TTagEngine& engine, const TTagStrStream& source) {
    const std::size_t consumed = source.Position() == 0 ? 0 : source.Position() - 1;
    const auto pushedBack = static_cast<std::size_t>(engine.Lexer().Reader().Stack().Length());
    return consumed < pushedBack ? 0 : consumed - pushedBack;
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

std::string TCheckedReport::GetTagName() const {
    return TFeedbackReport::StaticClassInfo().Name().substr(1);
}

TTagObject* TCheckedReport::BeginRead() {
    pending_.clear();
    faults_.clear();
    return TFeedbackReport::BeginRead();
}

std::unique_ptr<TObject> TCheckedReport::CreateChild(TObject& instance,
                                                     const std::string& elemName) {
    TTagEngine* engine = Engine();
    const TTagStrStream* source = engine ? engine->Lexer().Reader().StringSource() : nullptr;
    if (source && elemName != DomainTagName()) {
        // The element's start tag has just been read (and given back for the domain to read).
        const std::size_t after = UnreadOffset(*engine, *source);
        const auto length = static_cast<std::size_t>(engine->CurrentNode().TotalLength);
        pending_.push_back({after < length ? 0 : after - length,
                            "element " + Quoted(elemName) + " read as a domain is not an " +
                                DomainTagName() + " element"});
    }
    return TFeedbackReport::CreateChild(instance, elemName);
}

bool TCheckedReport::ReadTag(TTagEngine& engine, const std::string& tagName) {
    if (!TFeedbackReport::ReadTag(engine, tagName)) return false;
    const TTagStrStream* source = engine.Lexer().Reader().StringSource();
    if (!source) return true;
    std::string text;
    source->GetText(text);
    const std::size_t unread = std::min(UnreadOffset(engine, *source), text.size());
    // The root's end tag, when it was read, is the last token taken.
    const TTagLexNode& node = engine.CurrentNode();
    if (!node.Valid || node.PushedBack || node.Kind != ttEndTag || node.Name != tagName) {
        pending_.push_back({unread, "the document ends before the end tag of " + tagName});
    } else if (!taglib::IsBlank(text.data() + unread, text.size() - unread)) {
        std::size_t first = unread;
        while (static_cast<unsigned char>(text[first]) <= ' ') ++first;
        pending_.push_back({first, "text after the end tag of " + tagName});
    }
    PlaceFaults(text);
    return true;
}
