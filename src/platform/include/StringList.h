#pragma once
// An ordered list of text lines, each able to carry an associated object.

#include <string>
#include <vector>

#include "RtlObject.h"

class TStringList : public TPersistent {
public:
    TStringList() = default;

    int Count() const { return static_cast<int>(lines_.size()); }
    bool Empty() const { return lines_.empty(); }
    // Line at Index; raises EStringListError "List index out of bounds (%d)" outside the list.
    const std::string& Strings(int index) const;
    void SetStrings(int index, std::string line);
    const std::string& operator[](int index) const { return Strings(index); }
    TObject* Objects(int index) const;
    void SetObjects(int index, TObject* object);

    int Add(std::string line) { return AddObject(std::move(line), nullptr); }
    int AddObject(std::string line, TObject* object);
    void Insert(int index, std::string line);
    void Delete(int index);
    void Clear() { lines_.clear(); }
    // Index of the first line equal to Line (exact comparison), or -1.
    int IndexOf(const std::string& line) const;
    void Reserve(std::size_t count) { lines_.reserve(count); }

    // Every line followed by CR LF.
    std::string Text() const;
    // Replaces the lines by Text split at CR LF, CR or LF; a final break adds no empty line.
    void SetText(const std::string& text);

    void Assign(const TPersistent& source) override;

private:
    struct Line {
        std::string text;
        TObject* object = nullptr;
    };
    void CheckIndex(int index) const;

    std::vector<Line> lines_;
    friend bool operator==(const TStringList& a, const TStringList& b);
};

// Two lists are equal when they hold the same lines in the same order.
bool operator==(const TStringList& a, const TStringList& b);
