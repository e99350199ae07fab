#pragma once
// The markup lexer: splits XML text into start, end and empty tags, character data, comments,
// processing instructions and other "<!" markup.

#include <cstdint>
#include <functional>
#include <memory>
#include <string>
#include <string_view>

#include "TagCntrs.h"

enum TTagTokenKind : int32_t {
    ttNone = 0,
    ttStartTag = 1,
    ttEndTag = 2,
    ttEmptyTag = 3,
    ttComment = 4,
    ttProcessingInstruction = 5,
    ttSystemTag = 6,
    ttText = 7,
};

// The current token. Name and Text are views: into the document when the token was read from
// an in-memory stream, otherwise into the node's own storage. They stay valid until the next
// token is read; SetStream and Assign give the node copies of its own.
class TTagLexNode : public TObject {
public:
    TTagLexNode() = default;
    TTagLexNode(const TTagLexNode&) = delete;
    TTagLexNode& operator=(const TTagLexNode&) = delete;

    virtual void Assign(const TTagLexNode& source);
    // Name and Text become copies kept in the node.
    void KeepOwnCopies();
    void SetOwnName(std::string_view name);
    void SetOwnText(std::string_view text);

    bool PushedBack = false;
    bool Valid = false;
    std::string_view Name;
    TTagTokenKind Kind = ttNone;
    int32_t Length = 0;
    // Length plus the markup characters around the content.
    int32_t TotalLength = 0;
    // The content between the token's delimiters; entity references are not decoded.
    std::string_view Text;

private:
    std::string ownName_;
    std::string ownText_;
};

// Push-back reader over a source stream: what was pushed back last is read first.
class TTagLexerBuffer : public TTagStream {
public:
    TTagLexerBuffer();

    char ReadChar() override {
        if (stack_.Length() > 0) {
            const char ch = stack_.Pop();
            if (ch != '\0') return ch;
        }
        if (strSource_) return strSource_->TTagStrStream::ReadChar();
        return source_ ? source_->ReadChar() : '\0';
    }
    int32_t ReadStr(std::string& s, int32_t count) override;
    void WriteChar(char ch) override { stack_.Append(ch); }
    void WriteStr(const std::string& s, int32_t count) override;
    void GetPositionText(std::string& s) override;

    TTagStream* Source() const { return source_; }
    void SetSource(TTagStream* source);
    TStackStringBuffer& Stack() { return stack_; }
    // The source as an in-memory stream whose characters may be taken in whole runs: set only
    // while nothing is pushed back and the source is exactly a TTagStrStream.
    TTagStrStream* DirectSource() const { return stack_.Length() == 0 ? strSource_ : nullptr; }
    // The source as an in-memory stream of exactly that class, whatever is pushed back.
    TTagStrStream* StringSource() const { return strSource_; }

private:
    TTagStream* source_ = nullptr;
    TTagStrStream* strSource_ = nullptr;
    TStackStringBuffer stack_;
};

class TTagLexer : public TObject {
public:
    using ErrorEvent = std::function<void(TTagLexer& sender)>;

    TTagLexer();
    ~TTagLexer() override;

    // Attaches S; the input starts clean (no current token, empty push-back stack).
    void SetStream(TTagStream* s);
    TTagStream* Stream() const { return stream_; }

    char ReadChar() { return reader_.ReadChar(); }
    void PushBack(char ch) { reader_.WriteChar(ch); }

    virtual std::unique_ptr<TTagLexNode> CreateNode();
    // Next token into Node; false at the end of the input.
    virtual bool NextToken();
    // NextToken, then PushedBack becomes its result.
    virtual bool Peek();
    void UngetToken() { node_->PushedBack = true; }
    // Kind of the next token from its first characters, consuming nothing.
    virtual TTagTokenKind PeekKind();
    // Next token that is neither a comment nor blank text.
    virtual bool NextSignificant();
    // Next start, end or empty tag.
    virtual bool SkipToTag();
    TTagTokenKind TokenKind() const { return node_->Valid ? node_->Kind : ttNone; }

    // An entity reference whose "&" (First) has been read, up to and including ";".
    void ReadEntity(char first, std::string& s);
    // Records the error and calls OnError, or raises ETagError "Lexical error: " + Message.
    void LexicalError(const std::string& message, int32_t code);

    // For a lexer of exactly this class over an in-memory stream: when the input continues with
    // character data and then exactly the end tag "</" + Name + ">", the character data is read
    // as NextToken reads it and 1 is returned, the end tag left for TakeEndTag; with no character
    // data before it the end tag is read at once and the result is 0. Otherwise nothing is read
    // and the result is -1. HasReference tells whether the character data holds an "&".
    int ReadTextBeforeEndTag(std::string_view name, bool& hasReference);
    // For a lexer of exactly this class over an in-memory stream: when the input continues with
    // exactly the start tag "<" + Name + ">", reads it as NextToken would and returns true;
    // otherwise reads nothing.
    bool ReadExactStartTag(std::string_view name);
    // Reads the end tag that ReadTextBeforeEndTag found, as NextToken would.
    void TakeEndTag();

    TTagLexNode& Node() { return *node_; }
    TTagLexerBuffer& Reader() { return reader_; }
    ErrorEvent OnError;
    int32_t ErrorCode() const { return errorCode_; }
    const std::string& ErrorMessage() const { return errorMessage_; }
    const std::string& ErrorContext() const { return errorContext_; }

private:
    // Reads a complete text, start, end or empty tag straight from an in-memory source and
    // leaves the same state as the scanners would; false (nothing changed) for anything else.
    bool ScanDirect();
    bool ScanText(char first);
    bool ScanName(char first);
    bool ScanProcessingInstruction();
    bool ScanComment();
    bool ScanSystemTag(char first);
    bool ScanEndTag();
    bool ScanStartTag(char first);
    // Reads a tag's name into Node.Name; an empty name is a lexical error.
    void ScanTagName(char first);
    // Appends characters up to ">" ("?>" when Pi) to the name; false at the end of the input.
    bool ScanTagRest(bool pi);
    // Appends characters up to Stop or the end of the input; returns Stop or #0, neither stored.
    char CollectUntil(char stop);
    // Node becomes a valid token of Kind holding TextBuffer.
    void SetNode(TTagTokenKind kind, int32_t markup);

    TTagStream* stream_ = nullptr;
    // The end tag found by ReadTextBeforeEndTag: its name, and one past its ">".
    std::string_view pendingEndName_;
    const char* pendingEndAfter_ = nullptr;
    int32_t errorCode_ = 0;
    std::string errorMessage_;
    std::string errorContext_;
    std::unique_ptr<TTagLexNode> node_;
    TTagLexerBuffer reader_;
    TTagStringBuffer textBuffer_;
};

// True for "-", ".", "0"-"9", ":", "A"-"Z", "_", "a"-"z".
bool IsTagNameChar(char ch);
