#include "LMDAssist.h"

#include <algorithm>

#include "ComponentClasses.h"
#include "Forms.h"
#include "StdCtrls.h"

namespace {

const TTypeData& AssistButtonsType() {
    // Static because the set type below keeps the address of its element type.
    static const TTypeData element{"TLMDAssistButton", {"abCustom", "abHelp", "abCancel"}};
    static const TTypeData type{"TLMDAssistButtons", {}, false, &element};
    return type;
}

// CaptionOf indexes this table and the custom strings with the same as... constants, so the order
// must match them.
const char* const kDefaultStrings[] = {"Custom", "Help", "< Back", "Next >",
                                       "Cancel", "Finish", "Close"};

// The button bar below the pages: its height, the buttons' size and the margins around them.
constexpr int32_t kPageMargin = 2;
constexpr int32_t kBarHeight = 49;
constexpr int32_t kButtonTop = 12;
constexpr int32_t kButtonWidth = 75;
constexpr int32_t kButtonHeight = 25;
constexpr int32_t kBarMargin = 8;
constexpr int32_t kButtonGap = 6;
// The buttons come after the pages in tab order.
constexpr int32_t kButtonTabOrder = 1000;

}  // namespace

// TLMDAssistPage

// A page fills the assistant's page area and follows its resizes.
TLMDAssistPage::TLMDAssistPage(TComponent* owner) : TControl(owner, TNativeKind::Pane) {
    SetAlign(alClient);
}

// assist_ is null here if the assistant was destroyed first, since its destructor clears the
// pointer in its pages.
TLMDAssistPage::~TLMDAssistPage() {
    if (assist_) assist_->RemovePage(*this);
}

void TLMDAssistPage::SetParentComponent(TComponent* parent) {
    TControl::SetParentComponent(parent);
    if (auto* assist = dynamic_cast<TLMDAssist*>(parent)) assist->AddPage(*this);
}

ORB_DEFINE_COMPONENT(TLMDAssistPage, &TControl::StaticClassInfo()) {
    c.String("Caption", &TLMDAssistPage::Caption);
    c.Event("OnBeforeShowPage", &TLMDAssistPage::OnBeforeShowPage);
    c.Event("OnCompleted", &TLMDAssistPage::OnCompleted);
}

// TLMDAssist

TLMDAssist::TLMDAssist(TComponent* owner) : TControl(owner, TNativeKind::Pane) {
    custom_ = &MakeButton(0, [this] {
        if (OnCustomClick) OnCustomClick(this);
    });
    help_ = &MakeButton(1, [this] {
        if (OnHelpClick) OnHelpClick(this);
    });
    back_ = &MakeButton(2, [this] { BackPressed(); });
    next_ = &MakeButton(3, [this] { NextPressed(); });
    cancel_ = &MakeButton(4, [this] {
        if (OnCancelClick) OnCancelClick(this);
    });
    for (const char* text : kDefaultStrings) customStrings_.Add(text);
}

TButton& TLMDAssist::MakeButton(int tabOrder, std::function<void()> pressed) {
    TButton& button = CreateComponent<TButton>(*this);
    button.SetParentComponent(this);
    button.TabOrder = kButtonTabOrder + tabOrder;
    button.OnClick = [pressed = std::move(pressed)](TObject*) { pressed(); };
    return button;
}

TLMDAssist::~TLMDAssist() {
    for (TLMDAssistPage* page : pages_) page->assist_ = nullptr;
    DestroyComponents();
}

TRect TLMDAssist::AlignRect() const {
    const int32_t margin = Scaled(kPageMargin);
    return {margin, margin, std::max(Width() - 2 * margin, 0),
            std::max(Height() - margin - Scaled(kBarHeight), 0)};
}

// Custom and help at the left, back and forward side by side at the right before cancel.
void TLMDAssist::ArrangeInside() {
    const int32_t width = Scaled(kButtonWidth), height = Scaled(kButtonHeight);
    const int32_t margin = Scaled(kBarMargin);
    const int32_t top = Height() - Scaled(kBarHeight) + Scaled(kButtonTop);
    int32_t left = margin;
    for (TButton* button : {custom_, help_}) {
        button->SetBounds(left, top, width, height);
        if (button->Visible()) left += width + Scaled(kButtonGap);
    }
    int32_t right = Width() - margin;
    if (cancel_->Visible()) {
        cancel_->SetBounds(right - width, top, width, height);
        right -= width + margin;
    }
    next_->SetBounds(right - width, top, width, height);
    back_->SetBounds(right - 2 * width, top, width, height);
}

// An etched line between the pages and the button bar.
void TLMDAssist::Paint(INativePainter& painter) {
    const int32_t y = Height() - Scaled(kBarHeight);
    const int32_t margin = Scaled(kBarMargin);
    const int32_t width = std::max(Width() - 2 * margin, 0);
    painter.FillRect({margin, y, width, 1}, clBtnShadow);
    painter.FillRect({margin, y + 1, width, 1}, clBtnHighlight);
}

// at throws std::out_of_range for a bad index, including a negative one, which the cast turns into
// a huge number.
TLMDAssistPage& TLMDAssist::Pages(int index) const { return *pages_.at(static_cast<size_t>(index)); }

int TLMDAssist::ActivePageIndex() const {
    auto it = std::find(pages_.begin(), pages_.end(), active_);
    return it == pages_.end() ? -1 : static_cast<int>(it - pages_.begin());
}

void TLMDAssist::AddPage(TLMDAssistPage& page) {
    if (page.assist_ == this) return;
    page.assist_ = this;
    pages_.push_back(&page);
    page.SetVisible(false);
}

void TLMDAssist::RemovePage(TLMDAssistPage& page) {
    pages_.erase(std::remove(pages_.begin(), pages_.end(), &page), pages_.end());
    page.assist_ = nullptr;
    if (active_ == &page) active_ = nullptr;
}

void TLMDAssist::Notification(TComponent* component, TOperation operation) {
    if (operation == opRemove)
        if (auto* page = dynamic_cast<TLMDAssistPage*>(component); page && page->assist_ == this)
            RemovePage(*page);
    TControl::Notification(component, operation);
}

void TLMDAssist::SetActivePage(TLMDAssistPage* page) {
    if (!page || page->assist_ != this) return;
    if (InState(csLoading)) {
        active_ = page;  // the first page is activated once loading completes
        return;
    }
    TLMDAssistPage* old = active_;
    active_ = page;
    page->SetVisible(true);
    if (old && old != page) old->SetVisible(false);
    if (page->OnBeforeShowPage) {
        try {
            page->OnBeforeShowPage(page);
        } catch (...) {
            // The page refused to be shown (its report could not be built, say): the page shown
            // before stays, with its buttons, and the error goes on to the caller.
            active_ = old;
            if (old != page) page->SetVisible(false);
            if (old) old->SetVisible(true);
            UpdateButtons();
            throw;
        }
    }
    // The user goes on where the new page begins. The focus gets there before the buttons
    // change, so that a button disabled under the focus does not pass it on to its neighbour
    // first (a screen reader would announce that neighbour). On a page with nothing to focus it
    // stays on the button pressed while that can keep it (Next turned into Finish is announced
    // by its new name), else goes to the first button that can take it.
    TCustomForm* form = Form();
    const bool showing = form && form->Showing();
    const bool onPage = showing && form->FocusFirstIn(*page);
    UpdateButtons();
    if (showing && !onPage && !ButtonKeepsFocus()) form->FocusFirstIn(*this);
    if (OnChange) OnChange(this);
}

bool TLMDAssist::ButtonKeepsFocus() const {
    for (const TButton* button : {custom_, help_, back_, next_, cancel_})
        if (button->Focused() && button->CanFocus()) return true;
    return false;
}

void TLMDAssist::SetCustomStrings(const TStringList& strings) { customStrings_.Assign(strings); }

void TLMDAssist::SetCustomString(int index, const std::string& text) {
    customStrings_.SetStrings(index, text);
}

// The custom list may be shorter than the defaults: with two strings in it, index 2 still gives "<
// Back".
std::string TLMDAssist::CaptionOf(int index) const {
    return index < customStrings_.Count() ? customStrings_[index] : kDefaultStrings[index];
}

// A page without a handler counts as complete. The handler is asked on each button update as well
// as on Next, so it should be able to run repeatedly.
bool TLMDAssist::IsPageComplete(TLMDAssistPage& page) const {
    bool cancel = false;
    if (page.OnCompleted) page.OnCompleted(&page, cancel);
    return !cancel;
}

void TLMDAssist::UpdateButtons() {
    const int index = ActivePageIndex();
    const bool hasNext = index >= 0 && index + 1 < PageCount();
    custom_->SetCaption(CaptionOf(asCustom));
    help_->SetCaption(CaptionOf(asHelp));
    back_->SetCaption(CaptionOf(asBack));
    next_->SetCaption(CaptionOf(hasNext ? asNext : asFinish));
    cancel_->SetCaption(CaptionOf(finished_ ? asClose : asCancel));
    back_->SetEnabled(!finished_ && index > 0);
    next_->SetEnabled(!finished_ && active_ && IsPageComplete(*active_));
    custom_->SetVisible(Buttons & (1u << abCustom));
    help_->SetVisible(Buttons & (1u << abHelp));
    cancel_->SetVisible(Buttons & (1u << abCancel));
    cancel_->SetDefault(finished_);
    ArrangeInside();
}

void TLMDAssist::Reset() {
    // Cleared first, because UpdateButtons would otherwise still show the finished state.
    finished_ = false;
    if (!pages_.empty()) SetActivePage(pages_.front());
    else UpdateButtons();
}

void TLMDAssist::SetCustomEnabled(bool value) { custom_->SetEnabled(value); }
void TLMDAssist::SetNextEnabled(bool value) { next_->SetEnabled(value); }

void TLMDAssist::NextPressed() {
    // Completeness is asked again, as the page's data may have changed since the buttons were last
    // updated.
    if (!active_ || finished_ || !IsPageComplete(*active_)) return;
    const int index = ActivePageIndex();
    if (index + 1 < PageCount()) {
        SetActivePage(pages_[static_cast<size_t>(index + 1)]);
        return;
    }
    // On the last page the assistant's own OnCompleted can still refuse, which leaves the page
    // open and Next usable.
    bool cancel = false;
    if (OnCompleted) OnCompleted(this, cancel);
    if (cancel) return;
    finished_ = true;
    UpdateButtons();
}

void TLMDAssist::BackPressed() {
    const int index = ActivePageIndex();
    if (index > 0) SetActivePage(pages_[static_cast<size_t>(index - 1)]);
}

void TLMDAssist::Loaded() {
    // The base goes first: while csLoading is set, SetActivePage would just store the page that
    // Reset wants to show.
    TControl::Loaded();
    Reset();
}

ORB_DEFINE_COMPONENT(TLMDAssist, &TControl::StaticClassInfo()) {
    c.Object("ActivePage", &TLMDAssist::ActivePage, TLMDAssistPage::StaticClassInfo(),
             &TLMDAssist::SetActivePage);
    c.Set("Buttons", &TLMDAssist::Buttons, AssistButtonsType());
    c.Strings("CustomStrings", &TLMDAssist::CustomStrings, &TLMDAssist::SetCustomStrings);
    c.Event("OnChange", &TLMDAssist::OnChange);
    c.Event("OnCompleted", &TLMDAssist::OnCompleted);
    c.Event("OnCancelClick", &TLMDAssist::OnCancelClick);
    c.Event("OnCustomClick", &TLMDAssist::OnCustomClick);
    c.Event("OnHelpClick", &TLMDAssist::OnHelpClick);
}
