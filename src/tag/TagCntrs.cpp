#include "TagCntrs.h"

#include <algorithm>
#include <cstring>
#include <limits>
#include <stdexcept>

#include "TagGenUtils.h"

// ---- TFastStringBuffer ----

void TFastStringBuffer::GetString(std::string& s) const { s.assign(Data(), static_cast<std::size_t>(length_)); }

void TFastStringBuffer::SetString(const std::string& s) {
    if (s.size() > static_cast<std::size_t>(std::numeric_limits<int32_t>::max()))
        throw std::length_error("String buffer too long");
    DoSetLength(static_cast<int32_t>(s.size()));
    if (!s.empty()) std::memcpy(data_.data() + 1, s.data(), s.size());
}

char TFastStringBuffer::GetChar(int32_t pos) {
    if (pos < 1) return '\0';
    // Reading past Length lengthens the buffer to that position instead of failing, so a mere read
    // can change Length and move the storage.
    if (pos > length_) DoSetLength(pos);
    return data_[static_cast<std::size_t>(pos)];
}

void TFastStringBuffer::SetChar(int32_t pos, char ch) {
    if (pos < 1) return;
    if (pos > length_) DoSetLength(pos);
    data_[static_cast<std::size_t>(pos)] = ch;
}

void TFastStringBuffer::DoSetLength(int32_t n) {
    // A shorter length leaves Capacity and the stored characters in place; a negative one is
    // ignored.
    if (n > capacity_) Grow(n);
    else if (n != length_ && n >= 0) length_ = n;
}

void TFastStringBuffer::Append(const char* s, std::size_t count) {
    // Subtracting from the maximum keeps the test itself from overflowing. S must not point into
    // this buffer, because Grow may move the storage before the copy.
    if (count > static_cast<std::size_t>(std::numeric_limits<int32_t>::max() - length_))
        throw std::length_error("String buffer too long");
    const int32_t old = length_;
    const int32_t n = old + static_cast<int32_t>(count);
    if (n > capacity_) Grow(n);
    else length_ = n;
    if (count != 0) std::memcpy(data_.data() + 1 + old, s, count);
}

void TFastStringBuffer::Grow(int32_t n) {
    // Length and Capacity follow the fixed step; the storage behind them at least doubles, so a
    // long run of appends copies every character only a bounded number of times.
    const int64_t capacity = static_cast<int64_t>(n) + delta_;
    capacity_ = static_cast<int32_t>(std::min<int64_t>(capacity, std::numeric_limits<int32_t>::max()));
    length_ = n;
    const std::size_t needed = static_cast<std::size_t>(capacity_) + 1;
    // With Delta 20, single appends resize the storage to 22 at length 1, to 44 at length 22 and
    // to 88 at length 43; at length 64 the 85 elements needed already fit.
    if (data_.size() < needed) data_.resize(std::max(needed, data_.size() * 2));
}

// ---- TFastLineWriteBuffer ----

TFastLineWriteBuffer::TFastLineWriteBuffer() = default;

void TFastLineWriteBuffer::NewLine() {
    if (currentLine_.Length() == 0) return;
    text_.append(currentLine_.Data(), static_cast<std::size_t>(currentLine_.Length()));
    text_ += "\r\n";
    ends_.push_back(text_.size());
    linesValid_ = false;
    currentLine_.SetLength(0);
}

void TFastLineWriteBuffer::GetText(std::string& s) {
    NewLine();
    s = text_;
}

void TFastLineWriteBuffer::TakeText(std::string& s) {
    NewLine();
    s.swap(text_);
    Clear();
}

void TFastLineWriteBuffer::Clear() {
    // The unfinished line is not touched here; the callers run NewLine first, which has already
    // emptied it.
    text_.clear();
    ends_.clear();
    lines_.clear();
    linesValid_ = true;
}

void TFastLineWriteBuffer::Truncate(int32_t n) {
    NewLine();
    if (n <= 0) {
        Clear();
        return;
    }
    if (static_cast<std::size_t>(n) < text_.size()) text_.resize(static_cast<std::size_t>(n));
    std::vector<std::string> lines;
    // N counts the CR LF pairs too, and a cut line gets its CR LF back: "ab" and "cd" cut at 5
    // become "ab" and "c", whose joined length is 7.
    taglib::SplitLines(text_, lines);
    Clear();
    for (const std::string& line : lines) {
        text_ += line;
        text_ += "\r\n";
        ends_.push_back(text_.size());
    }
    linesValid_ = false;
}

const std::vector<std::string>& TFastLineWriteBuffer::Lines() const {
    if (!linesValid_) {
        lines_.clear();
        std::size_t start = 0;
        for (std::size_t end : ends_) {
            // Each end lies past its CR LF, so 2 is taken off: ends 4 and 8 give lines starting at
            // 0 and 4, both 2 long.
            lines_.emplace_back(text_, start, end - 2 - start);
            start = end;
        }
        linesValid_ = true;
    }
    return lines_;
}

std::string JoinLines(const std::vector<std::string>& lines) {
    std::size_t total = 0;
    for (const std::string& line : lines) total += line.size() + 2;
    std::string s;
    s.reserve(total);
    for (const std::string& line : lines) {
        s += line;
        s += "\r\n";
    }
    return s;
}

// ---- TTagStream ----

void TTagStream::WriteTaking(std::string& s) {
    // WriteStr takes a 32-bit count, so longer text goes out in pieces of at most 2147483647
    // characters.
    constexpr std::size_t kMaxCount = std::numeric_limits<int32_t>::max();
    if (s.size() <= kMaxCount) {
        WriteStr(s, static_cast<int32_t>(s.size()));
    } else {
        for (std::size_t at = 0; at < s.size(); at += kMaxCount) {
            const std::string piece = s.substr(at, kMaxCount);
            WriteStr(piece, static_cast<int32_t>(piece.size()));
        }
    }
    s.clear();
}

// ---- TTagStrStream ----

TTagStrStream::TTagStrStream(uint16_t mode) : mode_(mode) {
    if (IsBuffered()) {
        buffer_ = std::make_unique<TTagStringBuffer>();
        buffer_->SetDelta(100);
    }
}

int32_t TTagStrStream::ReadStr(std::string& s, int32_t count) {
    const std::size_t available = RemainingCount();
    const std::size_t n = count <= 0 ? 0 : std::min(static_cast<std::size_t>(count), available);
    s.assign(Remaining(), n);
    Skip(n);
    return static_cast<int32_t>(n);
}

void TTagStrStream::WriteChar(char ch) {
    if (buffer_) buffer_->Append(ch);
}

void TTagStrStream::WriteStr(const std::string& s, int32_t count) {
    if (!buffer_ || count <= 0) return;
    buffer_->Append(s.data(), std::min(static_cast<std::size_t>(count), s.size()));
}

void TTagStrStream::GetPositionText(std::string& s) {
    int64_t line = 1;
    int64_t column = 1;
    if (!IsBuffered()) {
        int64_t i = 1;
        while (i <= static_cast<int64_t>(position_)) {
            const int n = taglib::LineBreakLength(data_, i);
            if (n > 0) {
                ++line;
                i += n;
                column = 1;
            } else {
                ++column;
                ++i;
            }
        }
    }
    s = "/ Line: " + std::to_string(line) + "; Column: " + std::to_string(column) + " /";
}

void TTagStrStream::SetText(const std::string& s) {
    if (buffer_) {
        buffer_->SetString(s);
    } else {
        ownData_ = s;
        data_ = ownData_;
    }
    Reset();
}

void TTagStrStream::SetTextView(std::string_view s) {
    if (buffer_) {
        SetText(std::string(s));
        return;
    }
    ownData_.clear();
    data_ = s;
    Reset();
}

void TTagStrStream::SetPosition(uint32_t p) {
    // A position outside 1..Size is ignored, so this call cannot move to the end of the input.
    if (p >= 1 && p <= size_) position_ = p;
}

void TTagStrStream::SetSize(uint32_t n) {
    // Only shortens what can be read; the string keeps its full text, and Reset makes it readable
    // again.
    if (n < size_) size_ = n;
}

void TTagStrStream::Reset() {
    size_ = static_cast<uint32_t>(std::min<std::size_t>(data_.size(), std::numeric_limits<uint32_t>::max()));
    position_ = 1;
}

void TTagStrStream::GetText(std::string& s) const {
    if (buffer_) buffer_->GetString(s);
    else s.assign(data_.data(), data_.size());
}

int32_t TTagStrStream::GetTextLength() const {
    return buffer_ ? buffer_->Length() : static_cast<int32_t>(size_);
}
