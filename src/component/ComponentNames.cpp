/*
 * Compares and checks identifiers in plain ASCII, independent of locale. Equality and ordering
 * fold letters the same way, so names equal for SameName are equivalent keys for TNameLess.
 */
#include "ComponentNames.h"

namespace {

char FoldCase(char ch) {
    return ch >= 'a' && ch <= 'z' ? static_cast<char>(ch - 'a' + 'A') : ch;
}

bool IsIdentStart(char ch) {
    return (ch >= 'A' && ch <= 'Z') || (ch >= 'a' && ch <= 'z') || ch == '_';
}

}  // namespace

bool SameName(std::string_view a, std::string_view b) {
    if (a.size() != b.size()) return false;
    for (std::size_t i = 0; i < a.size(); ++i)
        if (FoldCase(a[i]) != FoldCase(b[i])) return false;
    return true;
}

bool TNameLess::operator()(std::string_view a, std::string_view b) const {
    std::size_t n = a.size() < b.size() ? a.size() : b.size();
    for (std::size_t i = 0; i < n; ++i) {
        char x = FoldCase(a[i]), y = FoldCase(b[i]);
        // Bytes compare as unsigned, so the order does not depend on whether char is signed.
        if (x != y) return static_cast<unsigned char>(x) < static_cast<unsigned char>(y);
    }
    // A prefix sorts first: "Edit" before "edit1".
    return a.size() < b.size();
}

bool IsValidIdent(std::string_view name) {
    if (name.empty() || !IsIdentStart(name[0])) return false;
    for (char ch : name.substr(1))
        if (!IsIdentStart(ch) && !(ch >= '0' && ch <= '9')) return false;
    return true;
}
