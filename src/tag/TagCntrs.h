#pragma once
// Growable character buffers, the line writer and the character streams of the Tag library.

#include <cstdint>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "RtlObject.h"

// A character buffer with 1-based positions. Length is the number of characters in use, Capacity
// the number of positions allocated and Delta the growth step added to each requested size.
class TAbstractStringBuffer : public TObject {
public:
    int32_t Length() const { return length_; }
    int32_t Delta() const { return delta_; }
    // A negative step counts as 0.
    void SetDelta(int32_t delta) { delta_ = delta < 0 ? 0 : delta; }
    int32_t Capacity() const { return capacity_; }

    virtual void GetString(std::string& s) const = 0;
    virtual void SetString(const std::string& s) = 0;
    virtual char GetChar(int32_t pos) = 0;
    virtual void SetChar(int32_t pos, char ch) = 0;
    void SetLength(int32_t n) { DoSetLength(n); }
    virtual void DoSetLength(int32_t n) = 0;
    virtual void AppendChar(char ch) = 0;
    virtual void AppendString(const std::string& s) = 0;

    // Copy of characters 1..Length.
    std::string AsString() const {
        std::string s;
        GetString(s);
        return s;
    }

protected:
    int32_t length_ = 0;
    int32_t delta_ = 20;
    int32_t capacity_ = 0;
};

class TFastStringBuffer : public TAbstractStringBuffer {
public:
    void GetString(std::string& s) const override;
    void SetString(const std::string& s) override;
    char GetChar(int32_t pos) override;
    void SetChar(int32_t pos, char ch) override;
    void DoSetLength(int32_t n) override;
    void AppendChar(char ch) override final { Append(ch); }
    void AppendString(const std::string& s) override final { Append(s.data(), s.size()); }

    // Non-virtual forms of the appends for the library's inner loops.
    void Append(char ch) {
        if (length_ < capacity_) ++length_;
        else Grow(length_ + 1);
        data_[static_cast<std::size_t>(length_)] = ch;
    }
    void Append(const char* s, std::size_t count);
    // SetLength(0) without the virtual call: the buffer is emptied, its memory kept.
    void Clear() { length_ = 0; }
    // Characters 1..Length, valid until the next change of the buffer.
    const char* Data() const { return data_.empty() ? "" : data_.data() + 1; }

private:
    void Grow(int32_t n);
    // Element 0 is never used; the storage may be larger than Capacity + 1 so that appending
    // stays linear, but positions past Capacity are never handed out.
    std::vector<char> data_;
};

class TTagStringBuffer : public TFastStringBuffer {};

// A buffer read from its end: the lexer's push-back stack.
class TStackStringBuffer : public TTagStringBuffer {
public:
    // The character at Length, which is dropped; #0 when the buffer is empty.
    char Pop() {
        if (length_ < 1) return '\0';
        return Data()[--length_];
    }
};

// Collects output as a list of finished lines and joins them with CR LF at the end.
class TFastLineWriteBuffer : public TObject {
public:
    TFastLineWriteBuffer();
    void Write(const std::string& s) { currentLine_.AppendString(s); }
    void Write(const char* s, std::size_t count) { currentLine_.Append(s, count); }
    void WriteChar(char ch) { currentLine_.Append(ch); }
    // Ends the current line when it holds at least one character.
    void NewLine();
    // Length of the joined text of the finished lines.
    int32_t GetTextLength() const { return static_cast<int32_t>(text_.size()); }
    void GetText(std::string& s);
    // GetText followed by Truncate(0); the text changes hands instead of being copied, and S's
    // old storage is kept for the lines to come.
    void TakeText(std::string& s);
    // Keeps the first N characters of the joined text, split into lines again.
    void Truncate(int32_t n);
    // The finished lines; the list is valid until the writer changes.
    const std::vector<std::string>& Lines() const;
    TFastStringBuffer& CurrentLine() { return currentLine_; }

private:
    void Clear();
    // The finished lines joined, and where each one's CR LF ends.
    std::string text_;
    std::vector<std::size_t> ends_;
    mutable std::vector<std::string> lines_;
    mutable bool linesValid_ = true;
    TFastStringBuffer currentLine_;
};

// Every item followed by CR LF; an empty list joins to the empty string.
std::string JoinLines(const std::vector<std::string>& lines);

// The abstract character stream. ReadChar gives #0 at the end of the input.
class TTagStream : public TObject {
public:
    virtual char ReadChar() = 0;
    virtual int32_t ReadStr(std::string& s, int32_t count) = 0;
    virtual void WriteChar(char ch) = 0;
    virtual void WriteStr(const std::string& s, int32_t count) = 0;
    virtual void GetPositionText(std::string& s) = 0;
    // Writes the whole of S, however long, and leaves S empty. A stream that keeps its text in
    // a string of its own may take S's storage over instead of copying it.
    virtual void WriteTaking(std::string& s);
};

// A stream over text in memory: input mode reads Data, output mode appends to Buffer.
class TTagStrStream : public TTagStream {
public:
    static constexpr uint16_t kOutputMode = 1;
    explicit TTagStrStream(uint16_t mode);
    // The text read may be the stream's own, which a copy would not see.
    TTagStrStream(const TTagStrStream&) = delete;
    TTagStrStream& operator=(const TTagStrStream&) = delete;

    char ReadChar() override {
        // Position 0 (no text yet) wraps to the largest value and reads nothing.
        if (position_ - 1 >= size_) return '\0';
        return data_[position_++ - 1];
    }
    int32_t ReadStr(std::string& s, int32_t count) override;
    void WriteChar(char ch) override;
    void WriteStr(const std::string& s, int32_t count) override;
    void GetPositionText(std::string& s) override;

    virtual void SetText(const std::string& s);
    // Input mode: reads S where it lies instead of copying it; S must outlive the reading (or
    // the next SetText). Output mode: as SetText.
    void SetTextView(std::string_view s);
    virtual void SetPosition(uint32_t p);
    virtual void SetSize(uint32_t n);
    virtual void Reset();

    bool IsBuffered() const { return (mode_ & kOutputMode) != 0; }
    void GetText(std::string& s) const;
    int32_t GetTextLength() const;
    uint32_t Position() const { return position_; }
    uint32_t Size() const { return size_; }
    // The whole input text; the lexer's tokens are views into it.
    std::string_view Data() const { return data_; }
    // Unread input from Position on, for scanners that take whole runs of characters.
    const char* Remaining() const { return RemainingCount() == 0 ? "" : data_.data() + position_ - 1; }
    std::size_t RemainingCount() const { return position_ - 1 >= size_ ? 0 : size_ - (position_ - 1); }
    // Consumes N characters; N must not exceed RemainingCount.
    void Skip(std::size_t n) { position_ += static_cast<uint32_t>(n); }

private:
    uint32_t position_ = 0;
    uint32_t size_ = 0;
    // The text read: ownData_ after SetText, the caller's text after SetTextView.
    std::string_view data_;
    std::string ownData_;
    uint16_t mode_;
    std::unique_ptr<TTagStringBuffer> buffer_;
};
