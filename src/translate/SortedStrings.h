#pragma once
// Lines kept in KvCompareText order, each at most once with letter case ignored: the keys a
// dictionary lets translators rewrite, and the lines of the translator's log files.

#include <string>

#include "StringList.h"

class TSortedStrings {
public:
    // Inserts Line at its sorted place; false, and nothing changes, when it is already there.
    bool Add(const std::string& line);
    // Index of Line (letter case ignored), or -1.
    int IndexOf(const std::string& line) const;
    bool Contains(const std::string& line) const { return IndexOf(line) >= 0; }
    // Whether a line begins with Start (letter case ignored).
    bool ContainsStart(const std::string& start) const;
    int Count() const { return lines_.Count(); }
    void Clear() { lines_.Clear(); }
    // Adds every line of Source not there yet, the first of lines equal without case winning:
    // one sort and merge, where as many Add calls would move the lines once per line.
    void AddAll(const TStringList& source);
    // Replaces the lines by those of Source, sorted, duplicates dropped.
    void Assign(const TStringList& source);
    const TStringList& Lines() const { return lines_; }

private:
    // Index of the first line that does not sort before Line.
    int LowerBound(const std::string& line) const;

    TStringList lines_;
};
