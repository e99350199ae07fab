#include "SortedStrings.h"

#include "KvCntrs.h"

int TSortedStrings::LowerBound(const std::string& line) const {
    int low = 0, high = lines_.Count();
    while (low < high) {
        int mid = low + (high - low) / 2;
        if (KvCompareText(lines_[mid], line) < 0)
            low = mid + 1;
        else
            high = mid;
    }
    return low;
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

void TSortedStrings::Assign(const TStringList& source) {
    if (&source == &lines_) return;
    lines_.Clear();
    for (int i = 0; i < source.Count(); ++i) Add(source[i]);
}
