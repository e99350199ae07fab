#pragma once
// The tag engine: writes elements and escaped character data as a document, reads them back with
// checked start and end tags; the library context saves and loads objects to strings and files.

#include <cstdint>
#include <functional>
#include <memory>
#include <string>
#include <string_view>
#include <utility>

#include "TagClassBuilder.h"
#include "TagCntrs.h"
#include "TagErrors.h"
#include "TagLexer.h"

class TTagEngine;
class TTagLibContext;

// Base of everything the engine writes as one element and reads back from it.
class TTagObject : public TPersistent {
    ORB_CLASS_INFO();
    explicit TTagObject(TObject* owner = nullptr) : Owner(owner) {}

    // The class name less a leading "T", cut before the first "Object".
    virtual std::string GetTagName() const;
    virtual void ReservedHook() {}
    virtual bool ReadTag(TTagEngine& engine, const std::string& tagName);
    virtual void WriteTag(TTagEngine& engine, const std::string& tagName);
    virtual bool Read(TTagEngine& engine) { return ReadTag(engine, GetTagName()); }
    // Reads under TagName, or under the object's own tag name when TagName is empty.
    virtual bool ReadAs(TTagEngine& engine, const std::string& tagName);
    virtual void Write(TTagEngine& engine) { WriteTag(engine, GetTagName()); }
    virtual void WriteAs(TTagEngine& engine, const std::string& tagName);
    virtual bool IsRoot() const { return Owner == nullptr; }
    // Called on the root before reading.
    virtual TTagObject* BeginRead() { return this; }
    // Called on the root after reading.
    virtual void EndRead() {}

    [[noreturn]] void RaiseError(const std::string& message, int32_t code) const;

    TObject* Owner;
    std::string Text;
};

// Lets a caller read or write the current element's character data as a stream.
class TTagPCDataStream : public TTagStream {
public:
    explicit TTagPCDataStream(TTagEngine& engine) : engine_(engine) {}
    char ReadChar() override;
    int32_t ReadStr(std::string& s, int32_t count) override;
    void WriteChar(char ch) override;
    void WriteStr(const std::string& s, int32_t count) override;
    void GetPositionText(std::string& s) override;

private:
    TTagEngine& engine_;
    TTagStringBuffer buffer_;
};

class TTagEngine : public TObject {
public:
    using ErrorEvent = std::function<void(TTagEngine& sender, int32_t code,
                                          const std::string& message, const std::string& context)>;

    // Calls nothing virtual, so that a derived engine's overrides take part in making it:
    // MakeTagEngine completes it with Initialize. An engine used without Initialize makes its
    // lexer with CreateLexer on first use.
    explicit TTagEngine(TTagLibContext* context = nullptr);
    ~TTagEngine() override;

    // Reports an error through DoError with the current position.
    virtual void Error(const std::string& message, int32_t code);
    virtual std::unique_ptr<TTagLexer> CreateLexer();
    virtual void SetRoot(TTagObject* obj);
    virtual void Reset() {}
    virtual std::string GetPositionText();
    virtual void WriteDeclaration();
    virtual void WriteRoot();
    virtual void AfterWriteRoot() {}
    virtual void BeforeWriteRoot() {}
    // A new lexer from CreateLexer and the reading options at their initial values.
    virtual void Initialize();
    virtual void WriteDocument();
    virtual void ReadDocument();
    // Escapes "&", "<", every character outside 32..126 other than TAB, LF and CR, and the ">"
    // of "]]>", which character data must not hold. WritePCData writes what it gives.
    virtual void Escape(const std::string& s, std::string& r);
    // Decodes entity references; error 35 for an unknown name, EConvertError for a bad number.
    virtual void Unescape(std::string_view s, std::string& r);
    // Advances to the next token that matters: skips comments, declarations and blank text.
    virtual bool NextTag();
    virtual void WriteComment(const std::string& s) { WriteRaw("<!--" + s + "-->"); }
    virtual void WriteProcessingInstruction(const std::string& s) { WriteRaw("<?" + s + "?>"); }
    virtual TTagPCDataStream& GetPCDataStream();
    virtual void ReservedHook() {}

    // Writing; nothing reaches the stream before Flush.
    void WriteRaw(const std::string& s) { lineWriter_.Write(s); }
    void WriteRawChar(char ch) { lineWriter_.WriteChar(ch); }
    void NewLine() { lineWriter_.NewLine(); }
    void WriteStartTag(const std::string& name, bool empty = false, bool keepOpen = false);
    void WriteEndTag(const std::string& name);
    void WritePCData(const std::string& s);
    void WritePCChar(char ch);
    void WriteElement(const std::string& name, const std::string& value);
    void Flush();

    // Reading.
    bool ReadStartTag(std::string& name, std::string& attributes);
    // ReadStartTag without handing the name and the attributes out: they stay in CurrentNode.
    bool ReadStartTag(std::string_view name);
    bool ReadStartTag(const std::string& name) { return ReadStartTag(std::string_view(name)); }
    bool ReadStartTag(const char* name) { return ReadStartTag(std::string_view(name)); }
    void ReadPCData(std::string& s);
    bool ReadEndTag(std::string_view name);
    bool ReadElement(std::string& name, std::string& value);
    // For an engine and a lexer of exactly the library's classes, when the next token is exactly
    // the start tag of Name: the element is read as NextTag followed by ReadElement would read
    // it, and the result is true. Otherwise nothing is read and the result is false.
    bool ReadNextElementOf(std::string_view name, std::string& value);
    char ReadPCChar();
    TTagLexNode& CurrentNode() { return Lexer().Node(); }
    void UngetToken() { Lexer().UngetToken(); }
    bool LexerNext() { return Lexer().NextToken(); }

    void SetStream(TTagStream* s);
    TTagStream* Stream() const { return stream_; }
    void CheckAssigned(const void* obj, const std::string& name);
    void DoError(TTagEngine& sender, int32_t code, const std::string& message,
                 const std::string& context);
    void LexerError(TTagLexer& sender);
    void ResetState();

    TTagObject* Root() const { return root_; }
    TTagLexer& Lexer() { return lexer_ ? *lexer_ : MakeLexer(); }
    TTagLibContext* Context() const { return context_; }
    TFastLineWriteBuffer& LineWriter() { return lineWriter_; }

    bool WriteHeader = true;
    uint8_t WhitespaceMode = 2;
    bool StrictStartTags = true;
    bool UseEntities = true;
    bool EmptyTagPending = false;
    ErrorEvent OnError;

private:
    TTagLexer& MakeLexer();
    // ReadElement once its start tag, of Name, has been read; Name must outlive the reading.
    bool ReadElementContent(std::string_view name, std::string& value);

    std::unique_ptr<TTagLexer> lexer_;
    // The lexer is exactly a TTagLexer, whose NextToken may be taken in larger steps.
    bool plainLexer_ = false;
    // The engine is exactly a TTagEngine, so NextTag and Unescape are the library's own.
    bool plainEngine_ = false;
    TTagObject* root_ = nullptr;
    TTagStream* stream_ = nullptr;
    TTagStringBuffer tagBuffer_;
    TFastLineWriteBuffer lineWriter_;
    std::string escapeBuffer_;
    std::unique_ptr<TTagPCDataStream> pcDataStream_;
    int32_t pendingCount_ = 0;
    TTagLibContext* context_;
    std::string flushText_;
};

// An engine of class E made ready in two steps, so that E's overrides of CreateLexer and
// Initialize are the ones used: construction with Args, then Initialize.
template <class E, class... Args>
std::unique_ptr<E> MakeTagEngine(Args&&... args) {
    auto engine = std::make_unique<E>(std::forward<Args>(args)...);
    engine->Initialize();
    return engine;
}

// Escaped form of one character: entity, "&#xHH;" or the character itself.
std::string EscapeChar(char ch);

// Entry point of the library: owns an engine and saves or loads objects with it.
class TTagLibContext : public TObject {
public:
    using EngineFactory = std::function<std::unique_ptr<TTagEngine>(TTagLibContext&)>;

    TTagLibContext() = default;
    ~TTagLibContext() override;

    virtual void LoadFromFile(const std::string& fileName, TTagObject* obj);
    virtual void Escape(const std::string& s, std::string& r) { GetEngine().Escape(s, r); }
    virtual void Unescape(const std::string& s, std::string& r) { GetEngine().Unescape(s, r); }
    virtual void LoadFromString(const std::string& s, TTagObject* obj);
    virtual void SaveToFile(TTagObject* obj, const std::string& fileName, bool flag = true);
    virtual void SaveToString(TTagObject* obj, bool flag, std::string& s);
    std::string SaveToString(TTagObject* obj) {
        std::string s;
        SaveToString(obj, true, s);
        return s;
    }

    std::unique_ptr<TTagEngine> CreateEngine();
    TTagEngine& GetEngine();
    // Uses E from now on; an engine of the context's own is freed.
    void SetEngine(TTagEngine* e);
    TTagEngine* Engine() const { return engine_; }
    // Makes the engines of CreateEngine, normally with MakeTagEngine; none: a plain TTagEngine.
    EngineFactory EngineClass;

private:
    TTagEngine* engine_ = nullptr;
    std::unique_ptr<TTagEngine> ownEngine_;
    std::string savedText_;
};

// The current library context; a default one is made on first use.
TTagLibContext& GetLibContext();
// Makes Ctx current (none: back to a default made on next use); the replaced default is freed.
void SetLibContext(std::unique_ptr<TTagLibContext> ctx);
