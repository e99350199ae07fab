#include "FocusOrder.h"

#include <algorithm>

#include "Control.h"

namespace {

std::vector<TControl*> InTabOrder(const TControl& parent) {
    std::vector<TControl*> children = parent.Controls();
    std::stable_sort(children.begin(), children.end(),
                     [](const TControl* a, const TControl* b) { return a->TabOrder < b->TabOrder; });
    return children;
}

void Collect(const TControl& parent, bool stops, std::vector<TControl*>& out) {
    for (TControl* child : InTabOrder(parent)) {
        if (!child->Visible() || !child->Enabled()) continue;
        if (child->CanFocus() && (!stops || child->IsTabStop())) out.push_back(child);
        Collect(*child, stops, out);
    }
}

void CollectAll(const TControl& parent, std::vector<TControl*>& out) {
    for (TControl* child : InTabOrder(parent)) {
        out.push_back(child);
        CollectAll(*child, out);
    }
}

}  // namespace

std::vector<TControl*> FocusOrder(const TControl& container, bool stops) {
    std::vector<TControl*> order;
    Collect(container, stops, order);
    return order;
}

std::vector<TControl*> TabSequence(const TControl& container) {
    std::vector<TControl*> sequence;
    CollectAll(container, sequence);
    return sequence;
}
