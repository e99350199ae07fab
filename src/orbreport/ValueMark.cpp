/*
 * Joins the marks' texts after a linear search among those already taken, so first occurrence sets
 * the order; an empty key selects every mark, whatever the domain.
 */
#include "ValueMark.h"

#include <algorithm>

std::string MarksText(const std::vector<TValueMark>& marks, const std::string& domain,
                      const std::string& key) {
    std::vector<std::string> texts;
    for (const TValueMark& mark : marks)
        if ((key.empty() || (mark.Domain == domain && mark.Key == key)) &&
            std::find(texts.begin(), texts.end(), mark.Text) == texts.end())
            texts.push_back(mark.Text);
    std::string text;
    for (const std::string& each : texts) text += (text.empty() ? "" : "; ") + each;
    return text;
}
