#pragma once
// The assistant: pages shown one at a time above a bar of custom, help, back, forward and cancel
// buttons, with completion queries that decide when the user may move on.

#include <functional>
#include <string>
#include <vector>

#include "Control.h"
#include "StringList.h"

class TButton;
class TLMDAssist;

// An event with a flag the handler sets to refuse (completion queries).
using TCancelEvent = std::function<void(TObject* sender, bool& cancel)>;

enum TLMDAssistButton { abCustom, abHelp, abCancel };

// Indexes of the button captions in CustomStrings.
enum TLMDAssistString {
    asCustom, asHelp, asBack, asNext, asCancel, asFinish, asClose
};

class TLMDAssistPage : public TControl {
    ORB_CLASS_INFO();

public:
    explicit TLMDAssistPage(TComponent* owner);
    ~TLMDAssistPage() override;

    TLMDAssist* Assist() const { return assist_; }
    // Joins the assistant's pages when Parent is an assistant.
    void SetParentComponent(TComponent* parent) override;

    std::string Caption;
    // Raised when the page is about to be shown.
    TNotifyEvent OnBeforeShowPage;
    // The completion query: a handler that sets the flag keeps the page incomplete.
    TCancelEvent OnCompleted;

private:
    friend class TLMDAssist;
    TLMDAssist* assist_ = nullptr;
};

class TLMDAssist : public TControl {
    ORB_CLASS_INFO();

public:
    explicit TLMDAssist(TComponent* owner);
    ~TLMDAssist() override;

    // The page area: the pages share it, above the button bar.
    TRect AlignRect() const override;

    int PageCount() const { return static_cast<int>(pages_.size()); }
    TLMDAssistPage& Pages(int index) const;
    TLMDAssistPage* ActivePage() const { return active_; }
    // Activates Page: shows it, hides the old one, raises its OnBeforeShowPage, refreshes the
    // buttons, then raises OnChange.
    void SetActivePage(TLMDAssistPage* page);
    int ActivePageIndex() const;

    // The captions of the buttons, by TLMDAssistString index.
    const TStringList& CustomStrings() const { return customStrings_; }
    void SetCustomStrings(const TStringList& strings);
    // Replaces one caption; shown at the next refresh of the buttons.
    void SetCustomString(int index, const std::string& text);

    // True when Page has no OnCompleted handler or the handler left the flag unset.
    bool IsPageComplete(TLMDAssistPage& page) const;
    // Enables back and forward by the rules and gives every button its caption.
    void UpdateButtons();
    // Activates the first page and refreshes the buttons; the wizard is no longer finished.
    void Reset();
    bool Finished() const { return finished_; }

    // The program's own control of the custom and forward buttons.
    void SetCustomEnabled(bool value);
    void SetNextEnabled(bool value);

    // The five buttons, for tests and for the program's own presses.
    TButton* CustomButton() const { return custom_; }
    TButton* HelpButton() const { return help_; }
    TButton* BackButton() const { return back_; }
    TButton* NextButton() const { return next_; }
    TButton* CancelButton() const { return cancel_; }

    uint32_t Buttons = (1u << abCustom) | (1u << abCancel);
    TNotifyEvent OnChange;
    // Raised when forward is pressed on the complete last page; setting the flag refuses.
    TCancelEvent OnCompleted;
    TNotifyEvent OnCancelClick;
    TNotifyEvent OnCustomClick;
    TNotifyEvent OnHelpClick;

    void Notification(TComponent* component, TOperation operation) override;

protected:
    void Loaded() override;
    void Paint(INativePainter& painter) override;
    void ArrangeInside() override;

private:
    friend class TLMDAssistPage;
    void AddPage(TLMDAssistPage& page);
    void RemovePage(TLMDAssistPage& page);
    void NextPressed();
    void BackPressed();
    std::string CaptionOf(int index) const;
    // Whether one of the buttons has the focus and can keep it.
    bool ButtonKeepsFocus() const;
    TButton& MakeButton(int tabOrder, std::function<void()> pressed);

    TButton* custom_;
    TButton* help_;
    TButton* back_;
    TButton* next_;
    TButton* cancel_;
    std::vector<TLMDAssistPage*> pages_;
    TLMDAssistPage* active_ = nullptr;
    TStringList customStrings_;
    bool finished_ = false;
};
