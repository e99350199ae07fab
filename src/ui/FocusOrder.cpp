#include "FocusOrder.h"

#include <algorithm>

#include "Control.h"

namespace {

void Collect(const TControl& parent, bool stops, std::vector<TControl*>& out) {
    std::vector<TControl*> children = parent.Controls();
    std::stable_sort(children.begin(), children.end(),
                     [](const TControl* a, const TControl* b) { return a->TabOrder < b->TabOrder; });
    for (TControl* child : children) {
        if (!child->Visible() || !child->Enabled()) continue;
        if (child->CanFocus() && (!stops || child->IsTabStop())) out.push_back(child);
        Collect(*child, stops, out);
    }
}

}  // namespace

std::vector<TControl*> FocusOrder(const TControl& container, bool stops) {
    std::vector<TControl*> order;
    Collect(container, stops, order);
    return order;
}
