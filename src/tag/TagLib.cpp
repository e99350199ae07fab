/*
 * Turns objects into tagged text and reads them back, escaping and decoding character data on the
 * way. A context supplies the engine, attaches a string stream, sets the root object and runs one
 * document; the object then calls the engine to write or read its start tag, data and end tag.
 * Written text gathers in a line writer and is handed to the stream when the document is flushed.
 * Reading works on one current token in the lexer's node, whose views must be used or copied
 * before the next token is read. Errors go through one handler, and if that handler returns
 * instead of throwing, the method that failed carries on.
 */
#include "TagLib.h"

#include <array>
#include <cstring>
#include <fstream>
#include <iterator>
#include <string_view>
#include <typeinfo>

#include "Convert.h"
#include "TagGenUtils.h"
#include "TagScan.h"

namespace {

constexpr char kHex[] = "0123456789ABCDEF";
// With UseEntities on, character data keeps to this encoding, because bytes above 126 are written
// as numeric references.
const std::string kDeclaration = "xml version=\"1.0\" encoding=\"US-ASCII\"";

// Entity of a markup character, or none.
const char* EntityOf(char ch) {
    // A null result sends the caller to the numeric form or to the plain character.
    switch (ch) {
        case '"': return "&quot;";
        case '&': return "&amp;";
        case '\'': return "&apos;";
        case '<': return "&lt;";
        case '>': return "&gt;";
        default: return nullptr;
    }
}

// 1: the character needs escaping in character data; 2: only when written as one character, or,
// for ">", where it would end "]]>".
constexpr std::array<uint8_t, 256> MakeEscapeTable() {
    std::array<uint8_t, 256> t{};
    // TAB, LF and CR stay 0, so line layout inside character data is written as it is.
    for (int c = 0; c < 256; ++c)
        if ((c < 32 && c != 9 && c != 10 && c != 13) || c > 126) t[c] = 1;
    t['&'] = t['<'] = 1;
    // Class 2 makes the two writers differ: a quote passes through WritePCData unchanged, but
    // WritePCChar turns it into "&quot;".
    t['>'] = t['"'] = t['\''] = 2;
    return t;
}
constexpr auto kEscapeTable = MakeEscapeTable();

// Multiplying by this copies a byte value into all eight bytes: '&' is 0x26, so '&' * kOnes is
// 0x2626262626262626.
constexpr uint64_t kOnes = 0x0101010101010101ull;
constexpr uint64_t kHighs = 0x8080808080808080ull;

// High bit set in every byte of V that is zero (exact as a whole: nonzero iff some byte is).
constexpr uint64_t ZeroBytes(uint64_t v) { return (v - kOnes) & ~v & kHighs; }

// Nonzero when one of the eight bytes of V may need escaping in character data: a control
// character (TAB, LF and CR included, so a hit is only a hint), DEL, a byte above 126, "&", "<"
// or ">".
constexpr uint64_t MayNeedEscape(uint64_t v) {
    // The first term catches bytes from 128 up, the second bytes below 32; XOR with a repeated
    // character turns a matching byte into zero for ZeroBytes to find. A subtraction borrows from
    // the next byte only where a byte is itself a hit, so a borrow may mark a wrong neighbour but
    // never makes a word without hits nonzero.
    return (v & kHighs) | ((v - 32 * kOnes) & ~v & kHighs) | ZeroBytes(v ^ (127 * kOnes)) |
           ZeroBytes(v ^ ('&' * kOnes)) | ZeroBytes(v ^ ('<' * kOnes)) |
           ZeroBytes(v ^ ('>' * kOnes));
}

// Index of the first character from I on that needs escaping in character data or is a ">"
// (escaped only after "]]"), or N.
std::size_t FindEscapeInText(const char* s, std::size_t i, std::size_t n) {
    // Skips clean text eight bytes at a time. The bound keeps the load inside the text, and the
    // first hint ends this loop without moving I, so the byte loop below looks at that word again.
    for (; i + 8 <= n; i += 8) {
        uint64_t word;
        // A memcpy is valid at any alignment. Byte order does not matter, since only "some byte
        // hit" is asked.
        std::memcpy(&word, s + i, sizeof word);
        if (MayNeedEscape(word)) break;
    }
    // Finds the exact position, passes over TAB, LF and CR, and also covers a tail shorter than
    // eight bytes. A ">" is reported although its class is 2, because only Escape looks at the
    // characters before it.
    for (; i < n; ++i)
        if (kEscapeTable[static_cast<unsigned char>(s[i])] == 1 || s[i] == '>') return i;
    return n;
}

// Appends the escaped form of one character: its entity or "&#xHH;".
template <class Out>
void AppendReference(Out& out, char ch) {
    if (const char* entity = EntityOf(ch)) {
        out.append(entity, std::strlen(entity));
    } else {
        // Where char is signed, bytes above 127 are negative and would index kHex out of range
        // without this cast.
        const auto code = static_cast<unsigned char>(ch);
        // Two digits cover every byte: 0xE9 gives kHex[14] and kHex[9], so "&#xE9;".
        const char ref[] = {'&', '#', 'x', kHex[code >> 4], kHex[code & 15], ';'};
        out.append(ref, sizeof ref);
    }
}

// Adapts the engine's line buffer to AppendReference.
struct TLineAppender {
    TFastStringBuffer& line;
    void append(const char* s, std::size_t n) { line.Append(s, n); }
};

// Name comes without "&" and ";", and matching is case-sensitive. These are the five entities
// EntityOf writes, so both directions agree. Failure is told by Found, not by the returned '\0'.
char EntityChar(std::string_view name, bool& found) {
    found = true;
    if (name == "lt") return '<';
    if (name == "gt") return '>';
    if (name == "amp") return '&';
    if (name == "quot") return '"';
    if (name == "apos") return '\'';
    found = false;
    return '\0';
}

// Equality of two tag names, which are short: no library call for a handful of bytes.
inline bool SameName(std::string_view a, std::string_view b) {
    if (a.size() != b.size()) return false;
    for (std::size_t i = 0; i < a.size(); ++i)
        if (a[i] != b[i]) return false;
    return true;
}

bool IsTagKind(TTagTokenKind kind) {
    return kind == ttStartTag || kind == ttEndTag || kind == ttEmptyTag;
}

std::string Quoted(std::string_view s) {
    std::string quoted;
    quoted.reserve(s.size() + 2);
    quoted += '"';
    quoted += s;
    quoted += '"';
    return quoted;
}

// An output-mode string stream whose text goes straight into a string of the caller's instead of
// a buffer of its own; it reports its position like any output-mode string stream.
class TTextCaptureStream : public TTagStrStream {
public:
    // Only a reference is kept, so the string must outlive the stream.
    explicit TTextCaptureStream(std::string& text) : TTagStrStream(kOutputMode), text_(text) {}
    void WriteChar(char ch) override { text_.push_back(ch); }
    void WriteStr(const std::string& s, int32_t count) override {
        // A count of zero or less writes nothing, and one beyond the end of S is cut to its length
        // by append.
        if (count > 0) text_.append(s, 0, static_cast<std::size_t>(count));
    }
    // When nothing was written before, S's storage is taken over instead of copied.
    void WriteTaking(std::string& s) override {
        // The swap leaves S with the empty string's old storage, which the caller can fill again;
        // the clear below makes S empty in both branches.
        if (text_.empty()) text_.swap(s);
        else text_.append(s);
        s.clear();
    }

private:
    std::string& text_;
};

std::unique_ptr<TTagLibContext>& LibContextSlot() {
    // Built on the first call, so it is ready even when used during static initialization
    // elsewhere.
    static std::unique_ptr<TTagLibContext> slot;
    return slot;
}

}  // namespace

ORB_DEFINE_CLASS(TTagObject, &TPersistentClassInfo()) {}

// Drops a leading "T" and everything from the first "Object" on: "TOrderObject" becomes "Order".
std::string TTagObject::GetTagName() const {
    std::string name = ClassNameOf(*this);
    if (!name.empty() && name[0] == 'T') name.erase(0, 1);
    auto cut = name.find("Object");
    if (cut != std::string::npos) name.erase(cut);
    return name;
}

bool TTagObject::ReadTag(TTagEngine& engine, const std::string& tagName) {
    // False means an end tag or the end of the input came first; Text is then unchanged.
    if (!engine.ReadStartTag(tagName)) return false;
    engine.ReadPCData(Text);
    engine.ReadEndTag(tagName);
    return true;
}

void TTagObject::WriteTag(TTagEngine& engine, const std::string& tagName) {
    engine.WriteStartTag(tagName);
    engine.WritePCData(Text);
    engine.WriteEndTag(tagName);
}

bool TTagObject::ReadAs(TTagEngine& engine, const std::string& tagName) {
    return ReadTag(engine, tagName.empty() ? GetTagName() : tagName);
}

void TTagObject::WriteAs(TTagEngine& engine, const std::string& tagName) {
    WriteTag(engine, tagName.empty() ? GetTagName() : tagName);
}

void TTagObject::RaiseError(const std::string& message, int32_t code) const {
    throw ETagError(message, code);
}

std::string EscapeChar(char ch) {
    if (const char* entity = EntityOf(ch)) return entity;
    // The same test as the escape table. This function sees no neighbouring characters, so ">" is
    // escaped in every case.
    auto code = static_cast<unsigned char>(ch);
    if ((code < 32 && code != 9 && code != 10 && code != 13) || code > 126)
        return std::string("&#x") + kHex[code >> 4] + kHex[code & 15] + ";";
    return std::string(1, ch);
}

// ---- TTagPCDataStream ----

char TTagPCDataStream::ReadChar() { return engine_.ReadPCChar(); }

int32_t TTagPCDataStream::ReadStr(std::string& s, int32_t count) {
    s.clear();
    // A count of 0 reads until ReadPCChar returns '\0', which it does at the next "<" or the end
    // of the input; a negative count reads nothing.
    while (count == 0 || static_cast<int32_t>(s.size()) < count) {
        char ch = ReadChar();
        if (ch == '\0') break;
        s.push_back(ch);
    }
    return static_cast<int32_t>(s.size());
}

void TTagPCDataStream::WriteChar(char ch) { engine_.WritePCChar(ch); }

void TTagPCDataStream::WriteStr(const std::string& s, int32_t count) {
    // Zero stands for the whole string, and exactly "\r\n" with count 2 becomes the engine's own
    // line break. Other counts take a prefix; max turns a negative one into 0, which would
    // otherwise convert to a huge length and write everything.
    if (count == 0) engine_.WritePCData(s);
    else if (count == 2 && s == "\r\n") engine_.NewLine();
    else engine_.WritePCData(s.substr(0, static_cast<std::size_t>(std::max(count, 0))));
}

void TTagPCDataStream::GetPositionText(std::string& s) { s = engine_.GetPositionText(); }

// ---- TTagEngine ----

TTagEngine::TTagEngine(TTagLibContext* context) : context_(context) {}

TTagEngine::~TTagEngine() = default;

void TTagEngine::Initialize() {
    MakeLexer();
    WhitespaceMode = 2;
    StrictStartTags = true;
    UseEntities = true;
}

TTagLexer& TTagEngine::MakeLexer() {
    lexer_ = CreateLexer();
    const TTagLexer& lexer = *lexer_;
    // Only a lexer of exactly this class may be used for the one-step reads in ReadElementContent
    // and ReadNextElementOf; a derived one could change how tokens are read.
    plainLexer_ = typeid(lexer) == typeid(TTagLexer);
    // Needs a fully built object: inside the base constructor typeid would give TTagEngine for a
    // derived engine too.
    plainEngine_ = typeid(*this) == typeid(TTagEngine);
    if (stream_) lexer_->SetStream(stream_);
    return *lexer_;
}

std::unique_ptr<TTagLexer> TTagEngine::CreateLexer() {
    auto lexer = std::make_unique<TTagLexer>();
    // The handler captures this engine, so the lexer must not be used after the engine is gone.
    lexer->OnError = [this](TTagLexer& sender) { LexerError(sender); };
    return lexer;
}

void TTagEngine::Error(const std::string& message, int32_t code) {
    DoError(*this, code, message, GetPositionText());
}

void TTagEngine::DoError(TTagEngine& sender, int32_t code, const std::string& message,
                         const std::string& context) {
    // A handler that returns swallows the error and the code after the Error call runs on.
    // ReadStartTag, for example, then returns true for a tag whose name did not match.
    if (OnError) {
        OnError(sender, code, message, context);
        return;
    }
    throw ETagError("TagLib error, code = " + std::to_string(code) + ", message = " + message +
                        ", context = " + context,
                    tagerr::kEngine);
}

void TTagEngine::LexerError(TTagLexer& sender) {
    DoError(*this, sender.ErrorCode(), sender.ErrorMessage(), sender.ErrorContext());
}

void TTagEngine::SetRoot(TTagObject* obj) {
    root_ = obj;
    ResetState();
}

void TTagEngine::ResetState() {
    Reset();
    // A count left from an earlier document would make ReadPCChar return the first characters of
    // the next one without checking them for "<" or "&".
    pendingCount_ = 0;
}

std::string TTagEngine::GetPositionText() {
    if (!stream_) return "<unknown>";
    std::string s;
    stream_->GetPositionText(s);
    return s;
}

void TTagEngine::SetStream(TTagStream* s) {
    stream_ = s;
    Lexer().SetStream(s);
}

void TTagEngine::CheckAssigned(const void* obj, const std::string& name) {
    if (!obj) Error("Object not assigned: " + name, tagerr::kNotAssigned);
}

void TTagEngine::WriteDeclaration() {
    WriteProcessingInstruction(kDeclaration);
    NewLine();
}

void TTagEngine::WriteRoot() {
    CheckAssigned(root_, "TagEngine.Root");
    // Tested again because CheckAssigned returns when OnError has taken the error.
    if (root_) root_->Write(*this);
}

void TTagEngine::WriteDocument() {
    // Output left over from a document that failed is not part of this one.
    lineWriter_.Truncate(0);
    Reset();
    if (WriteHeader) WriteDeclaration();
    BeforeWriteRoot();
    WriteRoot();
    AfterWriteRoot();
    // Comes last, so an exception in any step above leaves this hand-over undone.
    Flush();
}

void TTagEngine::Flush() {
    // The line writer hands its joined text over and keeps the engine's spare string in return,
    // so that writing one document after another does not allocate a document-sized block each
    // time; the context's own save stream takes the text over in the same way.
    lineWriter_.TakeText(flushText_);
    if (stream_) stream_->WriteTaking(flushText_);
}

void TTagEngine::ReadDocument() {
    CheckAssigned(root_, "TTagEngine.Root");
    if (!root_) return;
    // The object BeginRead returns, which need not be root_, gets both Read and EndRead. EndRead
    // runs only if Read returned normally.
    TTagObject* root = root_->BeginRead();
    root->Read(*this);
    root->EndRead();
}

void TTagEngine::WriteStartTag(const std::string& name, bool empty, bool keepOpen) {
    tagBuffer_.SetLength(0);
    tagBuffer_.Append('<');
    tagBuffer_.Append(name.data(), name.size());
    // With keepOpen the buffer holds just "<name" and nothing goes to the line writer yet; this
    // flag records that the tag is to end as an empty one. Another WriteStartTag before then would
    // clear the buffer.
    EmptyTagPending = empty && keepOpen;
    if (keepOpen) return;
    if (empty) tagBuffer_.Append("/>", 2);
    else tagBuffer_.Append('>');
    lineWriter_.Write(tagBuffer_.Data(), static_cast<std::size_t>(tagBuffer_.Length()));
}

void TTagEngine::WriteEndTag(const std::string& name) {
    auto& line = lineWriter_.CurrentLine();
    line.Append("</", 2);
    line.Append(name.data(), name.size());
    line.Append('>');
}

void TTagEngine::WritePCData(const std::string& s) {
    // Without entities the text goes out untouched, so any markup characters in it become markup.
    if (!UseEntities) {
        lineWriter_.Write(s);
        return;
    }
    Escape(s, escapeBuffer_);
    auto& line = lineWriter_.CurrentLine();
    // A "]]>" may also be completed by character data written right after other character data;
    // its ">" is escaped then too.
    const std::string_view text = escapeBuffer_;
    // Views the line's own storage, so it must be examined before the first Append, which may move
    // that storage.
    const std::string_view tail(line.Data(), static_cast<std::size_t>(line.Length()));
    std::size_t closing = std::string_view::npos;
    // Escape sees only the new text and leaves a ">" at index 0 or 1 alone. If the line ends in
    // "]]" and the text is ">x", closing is 0 and "&gt;x" is added; if it ends in "]" and the text
    // is "]>x", closing is 1 and "]&gt;x" is added.
    if (text.starts_with(">") && tail.ends_with("]]")) closing = 0;
    else if (text.starts_with("]>") && tail.ends_with("]")) closing = 1;
    if (closing == std::string_view::npos) {
        line.Append(text.data(), text.size());
        return;
    }
    line.Append(text.data(), closing);
    line.Append("&gt;", 4);
    line.Append(text.data() + closing + 1, text.size() - closing - 1);
}

void TTagEngine::WritePCChar(char ch) {
    // Both nonzero classes are escaped here, so ">" and quotes always become entities when
    // entities are on.
    if (!UseEntities || kEscapeTable[static_cast<unsigned char>(ch)] == 0) {
        lineWriter_.WriteChar(ch);
        return;
    }
    TLineAppender out{lineWriter_.CurrentLine()};
    AppendReference(out, ch);
}

void TTagEngine::WriteElement(const std::string& name, const std::string& value) {
    WriteStartTag(name, false, false);
    WritePCData(value);
    WriteEndTag(name);
}

void TTagEngine::Escape(const std::string& s, std::string& r) {
    // R must not be the same string as S, which would be emptied here before it is read.
    r.clear();
    const char* data = s.data();
    const std::size_t n = s.size();
    std::size_t runStart = 0;
    for (std::size_t i = FindEscapeInText(data, 0, n); i < n;
         i = FindEscapeInText(data, i + 1, n)) {
        // A ">" that does not follow "]]" stays in the current run. In "a]]>b" the hit is at 3
        // with "]" at 1 and 2, so the result is "a]]&gt;b"; "a>b" is copied unchanged.
        if (data[i] == '>' && (i < 2 || data[i - 1] != ']' || data[i - 2] != ']')) continue;
        r.append(data + runStart, i - runStart);
        AppendReference(r, data[i]);
        runStart = i + 1;
    }
    r.append(data + runStart, n - runStart);
}

void TTagEngine::Unescape(std::string_view s, std::string& r) {
    const char* end = s.data() + s.size();
    const char* firstRef = taglib::FindChar(s.data(), end, '&');
    // Text without a reference is copied in one go. On the other path R is cleared first, so S
    // must not be a view into R.
    if (firstRef == end) {
        r.assign(s.data(), s.size());
        return;
    }
    r.clear();
    const std::size_t firstAmp = static_cast<std::size_t>(firstRef - s.data());
    // The decoded text is never longer than the text.
    r.reserve(s.size());
    // From is the start of the plain text not yet copied and amp the next "&". For "a&lt;b", "a"
    // is copied, semi is 4, the name is "lt", "<" is added, from becomes 5 and "b" is copied as
    // the rest.
    std::size_t from = 0;
    std::size_t amp = firstAmp;
    for (;;) {
        r.append(s.data() + from, amp - from);
        const std::size_t semi = s.find(';', amp + 1);
        // An "&" with no ";" after it is no reference; it and the rest are kept literally.
        if (semi == std::string_view::npos) {
            r.append(s.data() + amp, s.size() - amp);
            return;
        }
        const std::string_view name = s.substr(amp + 1, semi - amp - 1);
        if (!name.empty() && name[0] == '#') {
            int32_t code;
            if (name.size() > 1 && (name[1] == 'x' || name[1] == 'X')) {
                code = taglib::HexToInt(std::string(name.substr(2)));
            } else {
                const std::string digits(name.substr(1));
                bool decimal = !digits.empty();
                for (char ch : digits)
                    if (!taglib::IsDigit(ch) && ch != '-' && ch != '+') decimal = false;
                // Raised when nothing follows "#" or when something other than digits and signs
                // does. It is thrown directly and does not pass through OnError.
                if (!decimal) throw EConvertError("'" + digits + "' is not a valid integer value");
                code = StrToInt(digits);
            }
            // Each reference gives one byte, the low eight bits of its code: "&#65;" and "&#x41;"
            // both give "A", and code 0x141 also gives 0x41.
            r.push_back(static_cast<char>(code & 0xFF));
        } else {
            bool found;
            char ch = EntityChar(name, found);
            if (!found) Error("Invalid entity", tagerr::kInvalidEntity);
            r.push_back(ch);
        }
        from = semi + 1;
        if (from >= s.size()) return;
        amp = s.find('&', from);
        if (amp == std::string_view::npos) {
            r.append(s.data() + from, s.size() - from);
            return;
        }
    }
}

bool TTagEngine::NextTag() {
    for (;;) {
        if (!LexerNext()) return false;
        TTagLexNode& node = Lexer().Node();
        TTagTokenKind kind = Lexer().TokenKind();
        if (kind == ttComment || kind == ttProcessingInstruction || kind == ttSystemTag) continue;
        // Mode 0 keeps blank text and mode 1 drops it. In the default mode 2 it is kept only right
        // before an end tag: the blank in "<a> </a>" is content, the one in "<a> <b>" is dropped.
        if (kind == ttText && WhitespaceMode != 0 && taglib::IsBlank(node.Text)) {
            if (WhitespaceMode == 1) continue;
            if (Lexer().PeekKind() != ttEndTag) continue;
        }
        return true;
    }
}

bool TTagEngine::ReadStartTag(std::string_view name) {
    bool found;
    // Text, comments and other non-tag tokens before the tag are skipped without an error.
    while ((found = LexerNext()) && !IsTagKind(Lexer().TokenKind())) {
    }
    const TTagLexNode& node = Lexer().Node();
    // An end tag means there is no further element at this level. It has been read by now and is
    // not pushed back here.
    if (!found || Lexer().TokenKind() == ttEndTag) return false;
    TTagTokenKind kind = Lexer().TokenKind();
    if (kind != ttStartTag && kind != ttEmptyTag) Error("Start tag not found", tagerr::kStartNotFound);
    // An empty name accepts any tag.
    if (!name.empty() && !SameName(name, node.Name))
        Error("Start tag with a specified ( " + Quoted(name) + " ) name not found. Current tag: " +
                  Quoted(node.Name),
              tagerr::kStartMismatch);
    // With StrictStartTags, which Initialize turns on, "<a/>" is an error even when its name
    // matches.
    if (StrictStartTags && kind == ttEmptyTag)
        Error("Wrong type of start tag with a specified ( " + Quoted(name) +
                  " ) name detected. Current tag: " + Quoted(node.Name),
              tagerr::kStartMismatch);
    return true;
}

bool TTagEngine::ReadStartTag(std::string& name, std::string& attributes) {
    if (!ReadStartTag(std::string_view(name))) return false;
    const TTagLexNode& node = Lexer().Node();
    // Name works both ways: it states the expected tag, or when empty receives the one found. Both
    // strings are copied because the node's views end with the next token.
    if (!SameName(name, node.Name)) name.assign(node.Name.data(), node.Name.size());
    attributes.assign(node.Text.data(), node.Text.size());
    return true;
}

void TTagEngine::ReadPCData(std::string& s) {
    // Peek leaves the token marked as pushed back. Text is taken by clearing that mark; any other
    // token keeps it, so in "<a></a>" the value is empty and the end tag is still there for
    // ReadEndTag.
    Lexer().Peek();
    TTagLexNode& node = Lexer().Node();
    if (node.PushedBack && node.Valid && node.Kind == ttText) {
        node.PushedBack = false;
        if (UseEntities) Unescape(node.Text, s);
        else s.assign(node.Text.data(), node.Text.size());
    } else {
        s.clear();
    }
}

bool TTagEngine::ReadEndTag(std::string_view name) {
    // Text and comments before the tag are passed over; a start or empty tag found instead is an
    // error.
    if (!Lexer().SkipToTag()) return false;
    const TTagLexNode& node = Lexer().Node();
    if (node.Kind != ttEndTag) Error("End tag not found", tagerr::kEndNotFound);
    if (!name.empty() && !SameName(name, node.Name))
        Error("End tag with a specified ( " + Quoted(name) + " ) name not found. Current tag: " +
                  Quoted(node.Name),
              tagerr::kEndMismatch);
    return true;
}

bool TTagEngine::ReadElement(std::string& name, std::string& value) {
    if (!ReadStartTag(std::string_view(name))) return false;
    const TTagLexNode& node = Lexer().Node();
    // The real name is stored now, since the end tag is checked against it after the node has
    // moved on.
    if (!SameName(name, node.Name)) name.assign(node.Name.data(), node.Name.size());
    return ReadElementContent(name, value);
}

bool TTagEngine::ReadNextElementOf(std::string_view name, std::string& value) {
    TTagLexer& lexer = Lexer();
    // The order matters: ReadExactStartTag consumes the tag when it succeeds, so the class checks
    // come first. On false nothing has been read, and the caller can still use the general
    // methods.
    if (!plainEngine_ || !plainLexer_ || !lexer.ReadExactStartTag(name)) return false;
    ReadElementContent(name, value);
    return true;
}

bool TTagEngine::ReadElementContent(std::string_view name, std::string& value) {
    TTagLexer& lexer = Lexer();
    const TTagLexNode& node = lexer.Node();
    // An empty tag has no content and no end tag to read; Value keeps its old contents.
    if (node.Kind == ttEmptyTag) return false;
    // The usual element, character data and its own end tag, read in one step; what the
    // general path would see at each point (the current token, the position) is the same.
    if (plainLexer_) {
        bool hasReference = false;
        const int text = lexer.ReadTextBeforeEndTag(name, hasReference);
        // Zero means the end tag followed at once and has already been read, so TakeEndTag must
        // not be called.
        if (text == 0) {
            value.clear();
            return true;
        }
        if (text > 0) {
            // The library's own Unescape gives text without a reference unchanged.
            if (UseEntities && (hasReference || !plainEngine_)) Unescape(node.Text, value);
            else value.assign(node.Text.data(), node.Text.size());
            // Must follow the copy into Value, because taking the end tag replaces the token
            // node.Text belongs to.
            lexer.TakeEndTag();
            return true;
        }
    }
    // Reached for a derived lexer or when the quick read returned -1, as it does when a comment
    // stands between the data and the end tag.
    ReadPCData(value);
    ReadEndTag(name);
    return true;
}

char TTagEngine::ReadPCChar() {
    TTagLexerBuffer& reader = Lexer().Reader();
    char ch = reader.ReadChar();
    // Characters decoded from a reference return without the checks below, so the "<" from "&lt;"
    // counts as data, not as the start of a tag.
    if (pendingCount_ > 0) {
        --pendingCount_;
        return ch;
    }
    if (ch == '<') {
        // Put back so that the lexer still finds the tag; the '\0' returned tells the caller that
        // the data ends here.
        reader.WriteChar(ch);
        return '\0';
    }
    if (ch != '&') return ch;
    std::string reference, decoded;
    Lexer().ReadEntity(ch, reference);
    Unescape(reference, decoded);
    // Pushed in reverse, because the buffer returns the last character pushed first.
    for (auto it = decoded.rbegin(); it != decoded.rend(); ++it) reader.WriteChar(*it);
    pendingCount_ = static_cast<int32_t>(decoded.size());
    if (pendingCount_ == 0) return '\0';
    // Counts off the character returned now; later calls deliver the rest.
    --pendingCount_;
    return reader.ReadChar();
}

TTagPCDataStream& TTagEngine::GetPCDataStream() {
    // Created on first use and then shared, so every caller gets the same stream bound to this
    // engine.
    if (!pcDataStream_) pcDataStream_ = std::make_unique<TTagPCDataStream>(*this);
    return *pcDataStream_;
}

// ---- TTagLibContext ----

TTagLibContext::~TTagLibContext() { SetEngine(nullptr); }

std::unique_ptr<TTagEngine> TTagLibContext::CreateEngine() {
    return EngineClass ? EngineClass(*this) : MakeTagEngine<TTagEngine>(this);
}

TTagEngine& TTagLibContext::GetEngine() {
    // An engine given through SetEngine is used as it is; the context builds and owns one only
    // when none is set.
    if (!engine_ && !ownEngine_) {
        ownEngine_ = CreateEngine();
        engine_ = ownEngine_.get();
    }
    return *engine_;
}

void TTagLibContext::SetEngine(TTagEngine* e) {
    if (e == engine_) return;
    // Destroys the context's own engine when another one or null takes its place, which ends
    // references obtained from GetEngine. An engine passed in is not owned and must outlive its
    // use here.
    if (ownEngine_ && ownEngine_.get() != e) ownEngine_.reset();
    engine_ = e;
}

void TTagLibContext::SaveToString(TTagObject* obj, bool /*flag*/, std::string& s) {
    TTagEngine& engine = GetEngine();
    // The text is collected in a string the context keeps and handed over by swapping, so that a
    // document is not copied once more from a stream buffer; S is left as it was on failure.
    savedText_.clear();
    TTextCaptureStream stream(savedText_);
    // Declared after the stream and so destroyed before it: even when an exception passes through,
    // the engine is not left pointing to a dead local stream.
    struct Detach {
        TTagEngine& engine;
        ~Detach() { engine.SetStream(nullptr); }
    } detach{engine};
    engine.SetStream(&stream);
    engine.SetRoot(obj);
    engine.WriteDocument();
    // Reached only after the whole document was written. The context keeps the old storage of S
    // for the next save.
    s.swap(savedText_);
    savedText_.clear();
}

void TTagLibContext::SaveToFile(TTagObject* obj, const std::string& fileName, bool flag) {
    std::ofstream file(fileName, std::ios::binary | std::ios::trunc);
    if (!file) throw EFileError("Cannot create file \"" + fileName + "\"");
    std::string text;
    SaveToString(obj, flag, text);
    file.write(text.data(), static_cast<std::streamsize>(text.size()));
    // Closing flushes the buffered output, so a late write error shows up in the check that
    // follows.
    file.close();
    if (!file) throw EFileError("Cannot write file \"" + fileName + "\"");
}

void TTagLibContext::LoadFromString(const std::string& s, TTagObject* obj) {
    TTagEngine& engine = GetEngine();
    TTagStrStream stream(0);
    // The same order of destruction as in SaveToString: the engine lets go of the stream before
    // the stream is gone.
    struct Detach {
        TTagEngine& engine;
        ~Detach() { engine.SetStream(nullptr); }
    } detach{engine};
    stream.SetTextView(s);
    engine.SetStream(&stream);
    engine.SetRoot(obj);
    engine.ReadDocument();
}

void TTagLibContext::LoadFromFile(const std::string& fileName, TTagObject* obj) {
    std::ifstream file(fileName, std::ios::binary);
    if (!file) throw EFileError("Cannot open file \"" + fileName + "\"");
    // The extra parentheses keep this from being parsed as a function declaration.
    std::string text((std::istreambuf_iterator<char>(file)), std::istreambuf_iterator<char>());
    if (file.bad()) throw EFileError("Cannot read file \"" + fileName + "\"");
    auto nul = text.find('\0');
    // The readers take '\0' as the end of the input, so the text is cut at the first one.
    if (nul != std::string::npos) text.resize(nul);
    LoadFromString(text, obj);
}

TTagLibContext& GetLibContext() {
    auto& slot = LibContextSlot();
    // Also builds a new context after SetLibContext was given null. The reference returned is good
    // until the next SetLibContext.
    if (!slot) slot = std::make_unique<TTagLibContext>();
    return *slot;
}

// Takes ownership and destroys the previous context together with any engine it owned.
void SetLibContext(std::unique_ptr<TTagLibContext> ctx) { LibContextSlot() = std::move(ctx); }
