/*
 * Keeps lines in KvCompareText order by binary search, so that lookup, insertion and the test for
 * a beginning start from the same lower-bound position. Single lines are inserted in place, while
 * a whole list is sorted on its own and merged in one pass. Both ways rely on the present lines
 * being in order and distinct without regard to letter case.
 */
#include "SortedStrings.h"

#include <algorithm>
#include <numeric>
#include <vector>

#include "KvCntrs.h"

int TSortedStrings::LowerBound(const std::string& line) const {
    return KvLowerBound(lines_.Count(), line,
                        [this](int index) -> const std::string& { return lines_[index]; });
}

bool TSortedStrings::Add(const std::string& line) {
    int index = LowerBound(line);
    if (index < lines_.Count() && KvCompareText(lines_[index], line) == 0) return false;
    lines_.Insert(index, line);
    return true;
}

int TSortedStrings::IndexOf(const std::string& line) const {
    int index = LowerBound(line);
    return index < lines_.Count() && KvCompareText(lines_[index], line) == 0 ? index : -1;
}

// The lines beginning with Start sort together, from the first that does not sort before it.
bool TSortedStrings::ContainsStart(const std::string& start) const {
    const int index = LowerBound(start);
    return index < lines_.Count() &&
           KvCompareText(lines_[index].substr(0, start.size()), start) == 0;
}

void TSortedStrings::AddAll(const TStringList& source) {
    std::vector<int> order(static_cast<std::size_t>(source.Count()));
    std::iota(order.begin(), order.end(), 0);
    // Positions are sorted, not lines. The sort is stable, so of "Open" and a later "OPEN" the
    // first in source order comes first and is the one kept below.
    std::stable_sort(order.begin(), order.end(),
                     [&](int a, int b) { return KvCompareText(source[a], source[b]) < 0; });
    std::vector<const std::string*> added;
    for (std::size_t i = 0; i < order.size(); ++i) {
        const std::string& line = source[order[i]];
        if (i > 0 && KvCompareText(source[order[i - 1]], line) == 0) continue;
        if (!Contains(line)) added.push_back(&line);
    }
    if (added.empty()) return;
    TStringList merged;
    merged.Reserve(static_cast<std::size_t>(lines_.Count()) + added.size());
    int kept = 0;
    for (const std::string* line : added) {
        // No added line equals a kept one, as Contains has filtered those out, so the strict
        // comparison meets no ties.
        while (kept < lines_.Count() && KvCompareText(lines_[kept], *line) < 0)
            merged.Add(lines_[kept++]);
        merged.Add(*line);
    }
    while (kept < lines_.Count()) merged.Add(lines_[kept++]);
    lines_.Assign(merged);
}

void TSortedStrings::Assign(const TStringList& source) {
    // When both are the same list, clearing lines_ would empty the source before it is read.
    if (&source == &lines_) return;
    lines_.Clear();
    AddAll(source);
}
