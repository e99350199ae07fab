/*
 * Splits a character stream into text, tags, comments and processing instructions, one token at a
 * time, held in a single reused node. NextToken first tries ScanDirect, which makes the token a
 * view into in-memory text, and otherwise picks a scanner by the first characters; the scanners
 * collect in textBuffer_ and SetNode copies the result into the node. Look-ahead characters wait
 * on the reader's push-back stack, and both ways of reading must leave that stack and the source
 * position alike. LexicalError either throws or calls a handler; when the handler returns, the
 * node stays invalid, so callers have to test Valid as well as the result.
 */
#include "TagLexer.h"

#include <algorithm>
#include <array>
#include <cstring>
#include <typeinfo>

#include "TagErrors.h"
#include "TagGenUtils.h"
#include "TagScan.h"

namespace {

// Only ASCII letters, digits and four marks are name characters; bytes from 128 up end a name.
constexpr std::array<bool, 256> MakeNameChars() {
    std::array<bool, 256> table{};
    for (int ch = '0'; ch <= '9'; ++ch) table[ch] = true;
    for (int ch = 'A'; ch <= 'Z'; ++ch) table[ch] = true;
    for (int ch = 'a'; ch <= 'z'; ++ch) table[ch] = true;
    table['-'] = table['.'] = table[':'] = table['_'] = true;
    return table;
}

constexpr std::array<bool, 256> kNameChars = MakeNameChars();

// Without the cast a signed char above 127 would give a negative index.
inline bool IsNameChar(char ch) { return kNameChars[static_cast<unsigned char>(ch)]; }

// Characters that may begin a start tag's name.
inline bool IsStartTagFirst(char ch) {
    // Narrower than IsNameChar: digits, "-" and "." may continue a name but not begin one, so "<1"
    // is an unknown tag type.
    return ch == ':' || ch == '_' || (ch >= 'A' && ch <= 'Z') || (ch >= 'a' && ch <= 'z');
}

// The most characters pushed back that the direct scan can match with the source text.
constexpr int32_t kMaxRewind = 4;

}  // namespace

bool IsTagNameChar(char ch) { return IsNameChar(ch); }

// ---- TTagLexNode ----

void TTagLexNode::Assign(const TTagLexNode& source) {
    if (&source == this) return;
    // Copies the characters, not the view, which may point into the source node's own strings or
    // into a stream's text.
    SetOwnName(source.Name);
    Kind = source.Kind;
    Length = source.Length;
    TotalLength = source.TotalLength;
    SetOwnText(source.Text);
    Valid = source.Valid;
    PushedBack = source.PushedBack;
}

// Makes the node independent of the stream's text. A view that already starts at the node's own
// string is left alone; any other is copied.
void TTagLexNode::KeepOwnCopies() {
    if (Name.data() != ownName_.data()) SetOwnName(Name);
    if (Text.data() != ownText_.data()) SetOwnText(Text);
}

void TTagLexNode::SetOwnName(std::string_view name) {
    ownName_.assign(name.data(), name.size());
    // The view is renewed after the assignment, which may have moved the string's storage.
    Name = ownName_;
}

void TTagLexNode::SetOwnText(std::string_view text) {
    ownText_.assign(text.data(), text.size());
    Text = ownText_;
}

// ---- TTagLexerBuffer ----

TTagLexerBuffer::TTagLexerBuffer() = default;

void TTagLexerBuffer::SetSource(TTagStream* source) {
    source_ = source;
    // A derived stream may read differently, so only the exact class is read in runs.
    strSource_ = source && typeid(*source) == typeid(TTagStrStream) ? static_cast<TTagStrStream*>(source) : nullptr;
}

int32_t TTagLexerBuffer::ReadStr(std::string& s, int32_t count) {
    if (stack_.Length() == 0) {
        if (source_) return source_->ReadStr(s, count);
        s.clear();
        return 0;
    }
    s.clear();
    // Pushed-back characters come first and the source supplies the rest: with 2 on the stack and
    // Count 5, two are popped and up to 3 read. A negative Count reads nothing.
    const int32_t n = std::max(0, std::min(stack_.Length(), count));
    for (int32_t i = 0; i < n; ++i) s += stack_.Pop();
    if (count > n && source_) {
        std::string rest;
        source_->ReadStr(rest, count - n);
        s += rest;
    }
    return static_cast<int32_t>(s.size());
}

// Puts characters on the push-back stack rather than into the source. The last one written is the
// first one read again.
void TTagLexerBuffer::WriteStr(const std::string& s, int32_t count) {
    if (count <= 0) return;
    stack_.Append(s.data(), std::min(static_cast<std::size_t>(count), s.size()));
}

void TTagLexerBuffer::GetPositionText(std::string& s) {
    if (source_) source_->GetPositionText(s);
    else s = "<unknown>";
}

// ---- TTagLexer ----

TTagLexer::TTagLexer() : node_(TTagLexer::CreateNode()) {}

TTagLexer::~TTagLexer() = default;

std::unique_ptr<TTagLexNode> TTagLexer::CreateNode() { return std::make_unique<TTagLexNode>(); }

void TTagLexer::SetStream(TTagStream* s) {
    // The last token may be a view into the text of the stream that is let go.
    node_->KeepOwnCopies();
    stream_ = s;
    reader_.SetSource(s);
    // A token held back by Peek and the characters pushed back belong to the old stream, so
    // neither may be delivered from the new one.
    node_->Valid = false;
    node_->PushedBack = false;
    reader_.Stack().SetLength(0);
}

bool TTagLexer::NextToken() {
    // After Peek the node still holds the token, so dropping the flag is enough to deliver it.
    if (node_->PushedBack) {
        node_->PushedBack = false;
        return true;
    }
    textBuffer_.Clear();
    node_->Valid = false;
    // A failed direct scan has changed neither the source nor the stack, so the scanners below
    // start at the same character.
    if (ScanDirect()) return true;
    const char ch1 = reader_.ReadChar();
    if (ch1 != '<') return ScanText(ch1);
    const char ch2 = reader_.ReadChar();
    switch (ch2) {
        case '?':
            return ScanProcessingInstruction();
        case '!': {
            const char ch3 = reader_.ReadChar();
            // A character other than "-" is already the first one of the system tag's name and is
            // handed on for that reason.
            return ch3 == '-' ? ScanComment() : ScanSystemTag(ch3);
        }
        case '/':
            return ScanEndTag();
        default:
            if (IsStartTagFirst(ch2)) return ScanStartTag(ch2);
            LexicalError("Unknown tag type", tagerr::kEngine);
            return false;
    }
}

// Reads the next token but leaves it to be delivered again by NextToken, so repeated calls do not
// advance. A token that ended in a handled error also counts as found; Valid tells the difference.
bool TTagLexer::Peek() {
    const bool found = NextToken();
    node_->PushedBack = found;
    return found;
}

// Judges the next token by at most three characters without building it. An empty tag is reported
// as ttStartTag, because its closing slash is not reached.
TTagTokenKind TTagLexer::PeekKind() {
    const char ch1 = reader_.ReadChar();
    if (ch1 == '\0') return ttNone;
    if (ch1 != '<') {
        PushBack(ch1);
        return ttText;
    }
    TTagTokenKind kind = ttNone;
    char ch3 = '\0';
    const char ch2 = reader_.ReadChar();
    if (ch2 == '/') {
        kind = ttEndTag;
    } else if (IsStartTagFirst(ch2)) {
        kind = ttStartTag;
    } else if (ch2 == '?') {
        kind = ttProcessingInstruction;
    } else if (ch2 == '!') {
        ch3 = reader_.ReadChar();
        kind = ch3 == '-' ? ttComment : ttSystemTag;
    }
    // Pushed back in reverse, so that they are read again in their first order. A #0 stands for
    // the end of the input and is not put back.
    if (ch3 != '\0') PushBack(ch3);
    if (ch2 != '\0') PushBack(ch2);
    PushBack(ch1);
    return kind;
}

// Skips comments and text made up of blanks only. Testing Valid ends the loop at a token whose
// error was handled, instead of reading on past it.
bool TTagLexer::NextSignificant() {
    while (NextToken() && node_->Valid) {
        if (node_->Kind == ttComment) continue;
        if (node_->Kind == ttText && taglib::IsBlank(node_->Text)) continue;
        return true;
    }
    return false;
}

bool TTagLexer::SkipToTag() {
    while (NextToken() && node_->Valid) {
        const TTagTokenKind kind = node_->Kind;
        if (kind == ttStartTag || kind == ttEndTag || kind == ttEmptyTag) return true;
    }
    return false;
}

// S receives First, the characters after it and the closing semicolon. The current token is
// unaffected by the reuse of textBuffer_, since the node never points into that buffer.
void TTagLexer::ReadEntity(char first, std::string& s) {
    textBuffer_.Clear();
    textBuffer_.Append(first);
    if (CollectUntil(';') == ';') {
        textBuffer_.Append(';');
        textBuffer_.GetString(s);
        return;
    }
    s.clear();
    LexicalError("Unfinished entity", tagerr::kUnfinishedEntity);
}

// The error fields are filled before the handler runs, so it can read them from the lexer. Without
// a handler this throws; with one it returns, and the calling scanner must be able to go on.
void TTagLexer::LexicalError(const std::string& message, int32_t code) {
    errorCode_ = code == 0 ? tagerr::kLexicalDefault : code;
    errorMessage_ = message;
    reader_.GetPositionText(errorContext_);
    if (OnError) {
        OnError(*this);
        return;
    }
    throw ETagError("Lexical error: " + message, errorCode_, errorContext_);
}

// ---- Scanners ----

bool TTagLexer::ScanDirect() {
    // Handles text, start, empty and end tags that are complete in memory. Every return of false
    // comes before the node, the stack or the source is touched, which is what allows NextToken to
    // fall back on the scanners.
    TTagStrStream* source = reader_.StringSource();
    if (!source) return false;
    const std::size_t remaining = source->RemainingCount();
    if (remaining == 0) return false;
    const char* next = source->Remaining();
    const char* end = next + remaining;

    // Characters pushed back that repeat the source text just before Position read the same as
    // the source itself, so the scan may start that much earlier.
    TStackStringBuffer& stack = reader_.Stack();
    const int32_t pushed = stack.Length();
    const char* start = next;
    if (pushed != 0) {
        // Position is 1-based, so Position - 1 characters have been consumed and the scan cannot
        // start further back than that.
        if (pushed > kMaxRewind || source->Position() - 1 < static_cast<uint32_t>(pushed)) return false;
        start = next - pushed;
        for (int32_t i = 0; i < pushed; ++i) {
            // The top of the stack is read first, so it is compared with the earliest source
            // character. After PeekKind on "<b>" the stack holds "b<", and its last character must
            // match start[0].
            const char ch = stack.Data()[pushed - 1 - i];
            if (ch == '\0' || ch != start[i]) return false;
        }
    }

    TTagLexNode& node = *node_;
    const char* consumedEnd;  // one past the last character the scanners would have read
    bool ltPushedBack = false;
    if (*start != '<') {
        // Character data: everything up to "<"; a NUL inside it is left to the scanners.
        const char* textEnd = taglib::FindTextEnd(start, end);
        if (textEnd != end && *textEnd == '\0') return false;
        ltPushedBack = textEnd != end;
        // The "<" after the text counts as consumed, because ScanText also reads it and pushes it
        // back.
        consumedEnd = ltPushedBack ? textEnd + 1 : end;
        if (consumedEnd < next) return false;  // the text would end among the pushed-back characters
        node.Name = {};
        node.Kind = ttText;
        node.Length = node.TotalLength = static_cast<int32_t>(textEnd - start);
        node.Text = std::string_view(start, static_cast<std::size_t>(textEnd - start));
    } else {
        if (end - start < 2) return false;
        TTagTokenKind kind;
        int32_t markup;
        const char* nameStart;
        if (start[1] == '/') {
            kind = ttEndTag;
            // Markup is the number of characters outside Text: "</" and ">" make 3, so "</ab>" has
            // Length 2 and TotalLength 5.
            markup = 3;
            nameStart = start + 2;
        } else if (IsStartTagFirst(start[1])) {
            kind = ttStartTag;
            markup = 2;
            nameStart = start + 1;
        } else {
            // Comments, processing instructions, system tags and unknown types go to the scanners.
            return false;
        }
        const char* nameEnd = nameStart;
        while (nameEnd < end && IsNameChar(*nameEnd)) ++nameEnd;
        // A missing name or an input that ends within the name is left to the scanners, which
        // report the error.
        if (nameEnd == nameStart || nameEnd == end) return false;
        const char* gt = *nameEnd == '>' ? nameEnd : taglib::FindTagEnd(nameEnd, end);
        if (gt == end || *gt == '\0') return false;
        consumedEnd = gt + 1;
        // The tag would end among the characters pushed back, and the source cannot be moved
        // backwards by Skip.
        if (consumedEnd < next) return false;
        const char* textEnd = gt;
        // The name has at least one character, so the one before ">" is always within the tag. For
        // "<br/>" the slash moves from Text to the markup, giving Length 2 and TotalLength 5.
        if (kind == ttStartTag && textEnd[-1] == '/') {
            --textEnd;
            kind = ttEmptyTag;
            markup = 3;
        }
        const int32_t length = static_cast<int32_t>(textEnd - nameStart);
        node.Name = std::string_view(nameStart, static_cast<std::size_t>(nameEnd - nameStart));
        node.Kind = kind;
        node.Length = length;
        node.TotalLength = length + markup;
        node.Text = std::string_view(nameStart, static_cast<std::size_t>(length));
    }
    node.Valid = true;
    if (ltPushedBack) {
        // The characters matched by the rewind are part of this token now and must not be read
        // twice. Only the "<" that ended the text stays for the next token.
        stack.Clear();
        stack.Append('<');
    } else if (pushed != 0) {
        stack.Clear();
    }
    // Counted from next, not from start: the rewound characters had been consumed from the source
    // before.
    source->Skip(static_cast<std::size_t>(consumedEnd - next));
    return true;
}

// Reads an element's text when the matching end tag follows directly. Returns -1 with nothing
// consumed when the input has another form, 0 when there is no text and the end tag itself becomes
// the token, and 1 when the text is the token and TakeEndTag can deliver the end tag. For the name
// "b" and the input "hi</b>" the result is 1 with Text "hi".
int TTagLexer::ReadTextBeforeEndTag(std::string_view name, bool& hasReference) {
    TTagStrStream* source = reader_.DirectSource();
    if (!source || node_->PushedBack || name.empty()) return -1;
    const char* start = source->Remaining();
    const char* end = start + source->RemainingCount();
    const char* textEnd = taglib::FindTextEnd(start, end, hasReference);
    // "</" + Name + ">", the name being exactly the run of name characters after "</".
    if (textEnd == end || *textEnd != '<') return -1;
    const char* nameStart = textEnd + 2;
    // The length test has to come first, since it keeps the two character reads after it inside
    // the input.
    if (end - nameStart <= static_cast<std::ptrdiff_t>(name.size()) || textEnd[1] != '/' ||
        nameStart[name.size()] != '>')
        return -1;
    for (std::size_t i = 0; i < name.size(); ++i)
        if (nameStart[i] != name[i] || !IsNameChar(name[i])) return -1;
    // Points into the source text rather than at the caller's name, which need not live as long as
    // the token.
    pendingEndName_ = std::string_view(nameStart, name.size());
    pendingEndAfter_ = nameStart + name.size() + 1;
    if (textEnd == start) {
        TakeEndTag();
        return 0;
    }
    TTagLexNode& node = *node_;
    node.Name = {};
    node.Kind = ttText;
    node.Length = node.TotalLength = static_cast<int32_t>(textEnd - start);
    node.Text = std::string_view(start, static_cast<std::size_t>(textEnd - start));
    node.Valid = true;
    // As after reading the text alone: its "<" read and pushed back.
    reader_.Stack().Append('<');
    source->Skip(static_cast<std::size_t>(textEnd + 1 - start));
    return 1;
}

// Accepts just "<", the name and ">", with no attributes or blanks. On false nothing has been
// consumed and the node is unchanged, so the caller can go on with NextToken.
bool TTagLexer::ReadExactStartTag(std::string_view name) {
    TTagStrStream* source = reader_.DirectSource();
    if (!source || node_->PushedBack || name.empty() || !IsStartTagFirst(name[0])) return false;
    const char* start = source->Remaining();
    const std::size_t count = source->RemainingCount();
    // The count is tested first so that both characters looked at lie within the remaining input.
    if (count < name.size() + 2 || start[0] != '<' || start[name.size() + 1] != '>') return false;
    const char* nameStart = start + 1;
    for (std::size_t i = 0; i < name.size(); ++i)
        if (nameStart[i] != name[i] || !IsNameChar(name[i])) return false;
    TTagLexNode& node = *node_;
    node.Name = node.Text = std::string_view(nameStart, name.size());
    node.Kind = ttStartTag;
    node.Length = static_cast<int32_t>(name.size());
    node.TotalLength = node.Length + 2;
    node.Valid = true;
    source->Skip(name.size() + 2);
    return true;
}

// Delivers the end tag found by ReadTextBeforeEndTag without scanning it again. Nothing may be
// read between the two calls, as the saved pointers refer to the source as it stood then.
void TTagLexer::TakeEndTag() {
    TTagStrStream* source = reader_.StringSource();
    TTagLexNode& node = *node_;
    node.Name = node.Text = pendingEndName_;
    node.Kind = ttEndTag;
    node.Length = static_cast<int32_t>(pendingEndName_.size());
    node.TotalLength = node.Length + 3;
    node.Valid = true;
    node.PushedBack = false;
    // Drops the "<" that was pushed back after the text; it belongs to this tag.
    reader_.Stack().Clear();
    // The distance is measured from the current position, so it is right both with "<" still
    // unread and with it already skipped: 4 or 3 characters for "</b>".
    source->Skip(static_cast<std::size_t>(pendingEndAfter_ - source->Remaining()));
}

// Appends characters to textBuffer_ up to Stop, which is consumed but not stored. The result is
// Stop, or #0 when the input ended first. Characters are read singly until the source can be read
// directly, and the rest is then taken in one step.
char TTagLexer::CollectUntil(char stop) {
    for (;;) {
        if (TTagStrStream* source = reader_.DirectSource()) {
            // Same result as reading one character at a time: a NUL ends the run and is consumed,
            // the true end of the input is not.
            const char* p = source->Remaining();
            const std::size_t count = source->RemainingCount();
            const char* hit = static_cast<const char*>(std::memchr(p, stop, count));
            const std::size_t run = hit ? static_cast<std::size_t>(hit - p) : count;
            // Only the run before Stop is searched, so a NUL behind it does not matter yet.
            if (const void* nul = std::memchr(p, '\0', run)) {
                const std::size_t n = static_cast<std::size_t>(static_cast<const char*>(nul) - p);
                textBuffer_.Append(p, n);
                source->Skip(n + 1);
                return '\0';
            }
            textBuffer_.Append(p, run);
            if (!hit) {
                source->Skip(run);
                return '\0';
            }
            source->Skip(run + 1);
            return stop;
        }
        const char ch = reader_.ReadChar();
        if (ch == stop || ch == '\0') return ch;
        textBuffer_.Append(ch);
    }
}

bool TTagLexer::ScanText(char first) {
    if (first == '\0') {
        // The plain end of the input is no error: the result is false and the kind ttNone.
        node_->Kind = ttNone;
        node_->Length = 0;
        return false;
    }
    textBuffer_.Append(first);
    // The "<" opens the next token and has to be there for the next call.
    if (CollectUntil('<') == '<') PushBack('<');
    node_->Name = {};
    SetNode(ttText, 0);
    return true;
}

// Leaves the name in textBuffer_ and pushes back the character that ended it, so that ScanTagRest
// collects it as part of the text. False means First was no name character.
bool TTagLexer::ScanName(char first) {
    textBuffer_.Clear();
    char ch = first;
    while (IsNameChar(ch)) {
        textBuffer_.Append(ch);
        if (TTagStrStream* source = reader_.DirectSource()) {
            const char* p = source->Remaining();
            const std::size_t count = source->RemainingCount();
            std::size_t n = 0;
            while (n < count && IsNameChar(p[n])) ++n;
            textBuffer_.Append(p, n);
            // The character after the name is read like any other; the end of the input is not.
            ch = n < count ? p[n] : '\0';
            source->Skip(n < count ? n + 1 : n);
            break;
        }
        ch = reader_.ReadChar();
    }
    if (ch != '\0') PushBack(ch);
    return textBuffer_.Length() > 0;
}

void TTagLexer::ScanTagName(char first) {
    // If a handler returns from this error, the name is empty and the scan goes on to the end of
    // the tag.
    if (!ScanName(first)) LexicalError("General lexical error", tagerr::kEngine);
    node_->SetOwnName(std::string_view(textBuffer_.Data(), static_cast<std::size_t>(textBuffer_.Length())));
}

// Adds the rest of the tag to the name already in textBuffer_. A processing instruction ends only
// at "?>", so a ">" without "?" before it is put into the text and the search continues.
bool TTagLexer::ScanTagRest(bool pi) {
    for (;;) {
        if (CollectUntil('>') == '\0') return false;
        if (!pi) return true;
        // A name never ends with "?", so a "?" before the ">" was collected after it.
        const int32_t length = textBuffer_.Length();
        if (length > 0 && textBuffer_.Data()[length - 1] == '?') {
            textBuffer_.SetLength(length - 1);
            return true;
        }
        textBuffer_.Append('>');
    }
}

bool TTagLexer::ScanProcessingInstruction() {
    ScanTagName(reader_.ReadChar());
    if (!ScanTagRest(true)) {
        LexicalError("Unfinished PE tag", tagerr::kUnfinishedPE);
        // True with Valid still false marks a reported error, as opposed to the end of the input.
        return true;
    }
    // The markup is "<?" and "?>": "<?x?>" has Length 1 and TotalLength 5.
    SetNode(ttProcessingInstruction, 4);
    return true;
}

bool TTagLexer::ScanComment() {
    reader_.ReadChar();  // the second dash of "<!--"
    for (;;) {
        if (CollectUntil('-') == '\0') break;
        const char next = reader_.ReadChar();
        if (next == '-') {
            // Two dashes must be followed by ">"; anything else ends the scan with the error
            // below.
            if (reader_.ReadChar() != '>') break;
            node_->Name = {};
            SetNode(ttComment, 7);
            return true;
        }
        if (next == '\0') break;
        // A single dash is part of the text, so "<!--a-b-->" gives the text "a-b" with TotalLength
        // 10.
        textBuffer_.Append('-');
        textBuffer_.Append(next);
    }
    LexicalError("Unfinished comment tag", tagerr::kUnfinishedComment);
    return true;
}

bool TTagLexer::ScanSystemTag(char first) {
    ScanTagName(first);
    if (!ScanTagRest(false)) {
        LexicalError("Unfinished system tag", tagerr::kUnfinishedSystem);
        return true;
    }
    SetNode(ttSystemTag, 3);
    return true;
}

bool TTagLexer::ScanEndTag() {
    ScanTagName(reader_.ReadChar());
    if (!ScanTagRest(false)) {
        LexicalError("Unfinished end tag", tagerr::kUnfinishedEnd);
        return true;
    }
    SetNode(ttEndTag, 3);
    return true;
}

bool TTagLexer::ScanStartTag(char first) {
    ScanTagName(first);
    if (!ScanTagRest(false)) {
        LexicalError("Unfinished start tag", tagerr::kUnfinishedStart);
        return true;
    }
    const int32_t length = textBuffer_.Length();
    // The slash was collected with the rest of the tag. It is removed from the text and counted as
    // markup, which gives the same lengths as ScanDirect.
    if (length > 0 && textBuffer_.Data()[length - 1] == '/') {
        textBuffer_.SetLength(length - 1);
        SetNode(ttEmptyTag, 3);
    } else {
        SetNode(ttStartTag, 2);
    }
    return true;
}

// Completes a token from textBuffer_; the name must have been set before. The text is copied
// because the buffer is cleared for the next token, and Valid is set only here at the end of a
// successful scan.
void TTagLexer::SetNode(TTagTokenKind kind, int32_t markup) {
    const int32_t length = textBuffer_.Length();
    node_->Kind = kind;
    node_->Length = length;
    node_->TotalLength = length + markup;
    node_->SetOwnText(std::string_view(textBuffer_.Data(), static_cast<std::size_t>(length)));
    node_->Valid = true;
}
