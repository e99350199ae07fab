#include "Accessibility.h"

#include <climits>
#include <cstdlib>
#include <vector>

#include "Control.h"
#include "ExtCtrls.h"
#include "Forms.h"
#include "LMDAssist.h"
#include "LMDControls.h"
#include "StdCtrls.h"

namespace {

// How far a label may stand from the control it names.
constexpr int32_t kLeftEdgeSlack = 4;
constexpr int32_t kLabelReach = 24;

void CollectAll(const TControl& parent, std::vector<TControl*>& out) {
    for (TControl* child : parent.Controls()) {
        out.push_back(child);
        CollectAll(*child, out);
    }
}

const TControl& Root(const TControl& control) {
    const TControl* root = &control;
    while (root->ParentControl()) root = root->ParentControl();
    return *root;
}

// A label's FocusControl naming Control.
const TLabel* LabelFor(const TControl& control) {
    std::vector<TControl*> all;
    CollectAll(Root(control), all);
    for (TControl* other : all)
        if (auto* label = dynamic_cast<TLabel*>(other); label && label->FocusControl() == &control)
            return label;
    return nullptr;
}

// The label on the same parent just above Control with its left edge at Control's, or else just
// left of it on the same row; the nearest one wins.
const TLabel* NearestLabel(const TControl& control) {
    const TControl* parent = control.ParentControl();
    if (!parent) return nullptr;
    const TRect at = control.BoundsRect();
    const TLabel* best = nullptr;
    int32_t bestDistance = INT32_MAX;
    for (TControl* other : parent->Controls()) {
        auto* label = dynamic_cast<TLabel*>(other);
        // A hidden label names only a hidden control: the two are shown together.
        if (!label || label == &control || label->FocusControl()) continue;
        if (!label->Visible() && control.Visible()) continue;
        const TRect l = label->BoundsRect();
        int32_t distance = INT32_MAX;
        if (std::abs(l.Left - at.Left) <= kLeftEdgeSlack && l.Bottom() <= at.Top &&
            at.Top - l.Bottom() <= kLabelReach)
            distance = at.Top - l.Bottom();
        else if (l.Right() <= at.Left && at.Left - l.Right() <= kLabelReach && l.Top < at.Bottom() &&
                 at.Top < l.Bottom())
            distance = at.Left - l.Right();
        if (distance < bestDistance) {
            bestDistance = distance;
            best = label;
        }
    }
    return best;
}

// The text of a page's description: its first read-only memo outside the tab order, or its
// first word-wrapped label.
std::string PageDescription(const TControl& page) {
    for (TControl* child : page.Controls()) {
        if (auto* memo = dynamic_cast<TMemo*>(child); memo && memo->ReadOnly() && !memo->TabStop())
            return memo->Text();
        if (auto* label = dynamic_cast<TLabel*>(child); label && label->WordWrap())
            return label->Caption();
    }
    return {};
}

std::string PageName(const TLMDAssistPage& page) {
    if (!page.Caption.empty()) return page.Caption;
    for (TControl* child : page.Controls())
        if (auto* label = dynamic_cast<TLabel*>(child); label && !label->Caption().empty()) {
            const std::string caption = StripAccelerator(label->Caption());
            return caption.substr(0, caption.find_first_of("\r\n"));
        }
    return {};
}

// The group a radio button or check-group item belongs to, with its caption and hint.
const TControl* GroupOf(const TControl& control) {
    const TControl* parent = control.ParentControl();
    if (dynamic_cast<const TRadioGroup*>(parent) || dynamic_cast<const TLMDCheckGroup*>(parent))
        return parent;
    return nullptr;
}

std::string GroupCaption(const TControl& group) {
    if (auto* radio = dynamic_cast<const TRadioGroup*>(&group)) return radio->Caption();
    if (auto* check = dynamic_cast<const TLMDCheckGroup*>(&group)) return check->Caption();
    return {};
}

}  // namespace

TNativeRole AccessibleRoleOf(const TControl& control) {
    if (auto* form = dynamic_cast<const TCustomForm*>(&control))
        return form->BorderStyle() == bsDialog ? TNativeRole::Dialog : TNativeRole::Default;
    if (dynamic_cast<const TRadioGroup*>(&control) || dynamic_cast<const TLMDCheckGroup*>(&control) ||
        dynamic_cast<const TLMDAssistPage*>(&control))
        return TNativeRole::Group;
    if (auto* label = dynamic_cast<const TLMDSimpleLabel*>(&control); label && label->IsLink())
        return TNativeRole::Link;
    return TNativeRole::Default;
}

std::string StripAccelerator(const std::string& caption) {
    std::string text;
    for (size_t i = 0; i < caption.size(); ++i) {
        if (caption[i] == '&' && i + 1 < caption.size()) ++i;
        else if (caption[i] == '&') continue;
        text += caption[i];
    }
    return text;
}

TAccessibleText AccessibleTextOf(const TControl& control) {
    TAccessibleText text;
    text.Description = control.Hint();
    if (auto* page = dynamic_cast<const TLMDAssistPage*>(&control)) {
        text.Name = PageName(*page);
        text.Description = PageDescription(*page);
        return text;
    }
    if (auto* form = dynamic_cast<const TCustomForm*>(&control)) {
        text.Name = form->Caption();
        return text;
    }
    if (const TControl* group = GroupOf(control)) {
        if (text.Description.empty()) text.Description = group->Hint();
    }
    text.Name = StripAccelerator(control.AcceleratorCaption());
    if (auto* group = dynamic_cast<const TRadioGroup*>(&control)) text.Name = group->Caption();
    if (auto* group = dynamic_cast<const TLMDCheckGroup*>(&control)) text.Name = group->Caption();
    // A label is named by its own caption alone, never by another label.
    if (!text.Name.empty() || dynamic_cast<const TLabel*>(&control)) return text;
    text.Label = LabelFor(control);
    if (!text.Label) text.Label = NearestLabel(control);
    if (text.Label) text.Name = StripAccelerator(text.Label->Caption());
    if (text.Name.empty())
        if (const TControl* group = GroupOf(control)) text.Name = GroupCaption(*group);
    return text;
}

void ApplyAccessibleTexts(TControl& root) {
    std::vector<TControl*> all{&root};
    CollectAll(root, all);
    for (TControl* control : all) {
        if (!control->Native()) continue;
        control->Native()->SetAccessibleRole(AccessibleRoleOf(*control));
        const TAccessibleText text = AccessibleTextOf(*control);
        control->Native()->SetAccessibleText(text.Name, text.Description);
        if (text.Label && text.Label->Native()) text.Label->Native()->SetLabelFor(*control->Native());
    }
}
