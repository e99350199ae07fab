/*
 * Keeps an ordered list of lines, each paired with an object pointer that is stored but never
 * freed here. Access by index is bounds-checked and throws EStringListError, while SetText and
 * Text convert between the list and one string with line ends.
 */
#include "StringList.h"

#include "RtlErrors.h"

void TStringList::CheckIndex(int index) const {
    if (index < 0 || index >= Count())
        throw EStringListError("List index out of bounds (" + std::to_string(index) + ")");
}

const std::string& TStringList::Strings(int index) const {
    CheckIndex(index);
    return lines_[index].text;
}

void TStringList::SetStrings(int index, std::string line) {
    CheckIndex(index);
    lines_[index].text = std::move(line);
}

TObject* TStringList::Objects(int index) const {
    CheckIndex(index);
    return lines_[index].object;
}

void TStringList::SetObjects(int index, TObject* object) {
    CheckIndex(index);
    lines_[index].object = object;
}

int TStringList::AddObject(std::string line, TObject* object) {
    lines_.push_back({std::move(line), object});
    return Count() - 1;
}

void TStringList::Insert(int index, std::string line) {
    // An index equal to Count() is allowed here and appends; CheckIndex would refuse it.
    if (index < 0 || index > Count())
        throw EStringListError("List index out of bounds (" + std::to_string(index) + ")");
    lines_.insert(lines_.begin() + index, Line{std::move(line), nullptr});
}

void TStringList::Delete(int index) {
    CheckIndex(index);
    lines_.erase(lines_.begin() + index);
}

int TStringList::IndexOf(const std::string& line) const {
    for (int i = 0; i < Count(); ++i)
        if (lines_[i].text == line) return i;
    return -1;
}

std::string TStringList::Text() const {
    std::string result;
    for (const auto& line : lines_) {
        result += line.text;
        result += "\r\n";
    }
    return result;
}

void TStringList::SetText(const std::string& text) {
    lines_.clear();
    std::size_t start = 0;
    std::size_t i = 0;
    while (i < text.size()) {
        char ch = text[i];
        if (ch == '\r' || ch == '\n') {
            lines_.push_back({text.substr(start, i - start), nullptr});
            // CR LF counts as one line end, so "a\r\nb" gives two lines without an empty one
            // between them. A lone CR or LF also ends a line.
            if (ch == '\r' && i + 1 < text.size() && text[i + 1] == '\n') ++i;
            start = i + 1;
        }
        ++i;
    }
    // Text after the last line end becomes a line only if it isn't empty: "a\r\n" gives one line,
    // so the final line end written by Text() adds none.
    if (start < text.size()) lines_.push_back({text.substr(start), nullptr});
}

void TStringList::Assign(const TPersistent& source) {
    if (&source == this) return;
    if (auto* list = dynamic_cast<const TStringList*>(&source)) {
        // Copies the object pointers too, so both lists then refer to the same objects.
        lines_ = list->lines_;
        return;
    }
    TPersistent::Assign(source);
}

bool operator==(const TStringList& a, const TStringList& b) {
    if (a.lines_.size() != b.lines_.size()) return false;
    // Only the texts decide equality; the object pointers are ignored.
    for (std::size_t i = 0; i < a.lines_.size(); ++i)
        if (a.lines_[i].text != b.lines_[i].text) return false;
    return true;
}
