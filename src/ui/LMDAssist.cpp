/*
 * Runs a step-by-step assistant: a stack of pages, one visible at a time, above a bar of buttons.
 * Pages join when the assistant becomes their parent and leave when they are removed or destroyed,
 * each side clearing its pointer to the other. Loading ends in Reset, which opens the first page.
 * From then on Next and Back go through SetActivePage, and UpdateButtons derives the bar from the
 * active page, its completeness and finished_.
 */
#include "LMDAssist.h"

#include <QHBoxLayout>
#include <QPushButton>
#include <QVBoxLayout>
#include <algorithm>

#include "ComponentClasses.h"
#include "QtText.h"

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

}  // namespace

// TLMDAssistPage

// A page fills the assistant's page area and follows its resizes.
TLMDAssistPage::TLMDAssistPage(TComponent* owner) : TControl(owner, new QWidget) {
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

TLMDAssist::TLMDAssist(TComponent* owner) : TControl(owner, new QWidget) {
    auto* layout = new QVBoxLayout(Widget());
    layout->setContentsMargins(0, 0, 0, 0);
    pageArea_ = new QWidget;
    layout->addWidget(pageArea_, 1);
    auto* bar = new QHBoxLayout;
    bar->setContentsMargins(8, 6, 8, 8);
    layout->addLayout(bar);
    auto make = [this, bar](void (TLMDAssist::*pressed)()) {
        auto* button = new QPushButton;
        bar->addWidget(button);
        QObject::connect(button, &QPushButton::clicked, [this, pressed] { (this->*pressed)(); });
        return button;
    };
    custom_ = new QPushButton;
    bar->addWidget(custom_);
    // The handler is looked up at the click, so it may be assigned after construction.
    QObject::connect(custom_, &QPushButton::clicked, [this] {
        if (OnCustomClick) OnCustomClick(this);
    });
    help_ = new QPushButton;
    bar->addWidget(help_);
    QObject::connect(help_, &QPushButton::clicked, [this] {
        if (OnHelpClick) OnHelpClick(this);
    });
    bar->addStretch(1);
    back_ = make(&TLMDAssist::BackPressed);
    next_ = make(&TLMDAssist::NextPressed);
    cancel_ = new QPushButton;
    bar->addWidget(cancel_);
    QObject::connect(cancel_, &QPushButton::clicked, [this] {
        if (OnCancelClick) OnCancelClick(this);
    });
    for (const char* text : kDefaultStrings) customStrings_.Add(text);
}

TLMDAssist::~TLMDAssist() {
    for (TLMDAssistPage* page : pages_) page->assist_ = nullptr;
}

// at throws std::out_of_range for a bad index, including a negative one, which the cast turns into
// a huge number.
TLMDAssistPage& TLMDAssist::Pages(int index) const { return *pages_.at(static_cast<size_t>(index)); }

int TLMDAssist::ActivePageIndex() const {
    auto it = std::find(pages_.begin(), pages_.end(), active_);
    return it == pages_.end() ? -1 : static_cast<int>(it - pages_.begin());
}

// Adding a page twice changes nothing. A new page stays hidden until SetActivePage shows it.
void TLMDAssist::AddPage(TLMDAssistPage& page) {
    if (page.assist_ == this) return;
    page.assist_ = this;
    pages_.push_back(&page);
    if (page.Widget()) page.Widget()->setVisible(false);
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
    // active_ changes before OnBeforeShowPage is raised, so a handler asking for the active page
    // already gets the new one; old is kept for going back.
    TLMDAssistPage* old = active_;
    active_ = page;
    if (page->Widget()) {
        page->Widget()->setGeometry(pageArea_->rect());
        page->Widget()->setVisible(true);
    }
    if (old && old != page && old->Widget()) old->Widget()->setVisible(false);
    if (page->OnBeforeShowPage) {
        try {
            page->OnBeforeShowPage(page);
        } catch (...) {
            // The page refused to be shown (its report could not be built, say): the page shown
            // before stays, with its buttons, and the error goes on to the caller.
            active_ = old;
            // When the active page is activated again, old and page are the same and it must stay
            // visible.
            if (old != page && page->Widget()) page->Widget()->setVisible(false);
            if (old && old->Widget()) old->Widget()->setVisible(true);
            UpdateButtons();
            throw;
        }
    }
    // The buttons come before OnChange, so a handler may still override them, with SetNextEnabled
    // for example.
    UpdateButtons();
    if (OnChange) OnChange(this);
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
    // With three pages, index 2 gives 3 < 3, so the last page shows Finish. Without an active page
    // the index is -1, and Back and Next are both disabled.
    const bool hasNext = index >= 0 && index + 1 < PageCount();
    custom_->setText(ToQString(CaptionOf(asCustom)));
    help_->setText(ToQString(CaptionOf(asHelp)));
    back_->setText(ToQString(CaptionOf(asBack)));
    next_->setText(ToQString(CaptionOf(hasNext ? asNext : asFinish)));
    cancel_->setText(ToQString(CaptionOf(finished_ ? asClose : asCancel)));
    back_->setEnabled(!finished_ && index > 0);
    next_->setEnabled(!finished_ && active_ && IsPageComplete(*active_));
    custom_->setVisible(Buttons & (1u << abCustom));
    help_->setVisible(Buttons & (1u << abHelp));
    cancel_->setVisible(Buttons & (1u << abCancel));
    cancel_->setDefault(finished_);
}

void TLMDAssist::Reset() {
    // Cleared first, because UpdateButtons would otherwise still show the finished state.
    finished_ = false;
    if (!pages_.empty()) SetActivePage(pages_.front());
    else UpdateButtons();
}

void TLMDAssist::SetCustomEnabled(bool value) { custom_->setEnabled(value); }
// Holds until the next UpdateButtons, which sets Next anew; the enabled state of the custom button
// is not touched there.
void TLMDAssist::SetNextEnabled(bool value) { next_->setEnabled(value); }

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
