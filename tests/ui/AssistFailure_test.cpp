// The assistant when a page's OnBeforeShowPage raises (the report of the last page cannot be
// built, say): the page shown before stays with its buttons, the error reaches the application
// once, and the wizard goes on once the page can be shown.

#include <gtest/gtest.h>

#include <stdexcept>
#include <string>
#include <vector>

#include "Application.h"
#include "ComponentClasses.h"
#include "FakeBackEnd.h"
#include "Forms.h"
#include "KvDialogs.h"
#include "LMDAssist.h"
#include "StdCtrls.h"

namespace {

constexpr const char* kDefinition = R"(
object frmAssist: TfrmAssist
  ClientHeight = 400
  ClientWidth = 600
  object LMDAssist1: TLMDAssist
    Width = 600
    Height = 400
    Buttons = [abCustom, abCancel]
    CustomStrings.Strings = (
      'Save'
      'Help'
      'Prior'
      'Next'
      'Cancel'
      'Send'
      'Close')
    OnChange = AssistChange
    object LMDAssistPage1: TLMDAssistPage
      OnBeforeShowPage = PageBeforeShow
    end
    object LMDAssistPage2: TLMDAssistPage
      OnBeforeShowPage = PageBeforeShow
    end
    object LMDAssistPage3: TLMDAssistPage
      OnBeforeShowPage = PageBeforeShow
    end
  end
end)";

class TfrmAssist : public TForm {
    ORB_CLASS_INFO();

public:
    explicit TfrmAssist(TComponent* owner) : TForm(owner) {
        RegisterField("LMDAssist1", LMDAssist1);
        RegisterMethod("AssistChange", &TfrmAssist::AssistChange);
        RegisterMethod("PageBeforeShow", &TfrmAssist::PageBeforeShow);
        CreateFromDefinition(kDefinition);
    }

    void AssistChange(TObject*) { Journal.push_back("change"); }
    void PageBeforeShow(TObject* sender) {
        const std::string name = static_cast<TComponent*>(sender)->Name();
        Journal.push_back("show " + name);
        if (name == FailingPage) throw std::runtime_error("Report cannot be built");
    }

    TLMDAssist* LMDAssist1 = nullptr;
    std::vector<std::string> Journal;
    std::string FailingPage;
};

ORB_DEFINE_COMPONENT(TfrmAssist, &TForm::StaticClassInfo()) {}

// Keeps the texts of the error boxes the application shows.
class ErrorBoxes {
public:
    ErrorBoxes() {
        previous_ =
            SetMessageBoxFunc([this](const std::string& text, const std::string&, unsigned) {
                texts.push_back(text);
                return kIdOk;
            });
    }
    ~ErrorBoxes() { SetMessageBoxFunc(previous_); }
    std::vector<std::string> texts;

private:
    TMessageBoxFunc previous_;
};

class AssistFailureTest : public ::testing::Test {
protected:
    AssistFailureTest() : form(app.CreateForm<TfrmAssist>()), assist(*form.LMDAssist1) {
        form.Show();
    }

    // The user's click, so that what the handlers raise goes the way of every user action: from
    // the back end to the application object.
    void Click(TButton* button) {
        form.Journal.clear();
        fake->Click(FakeOf(*button));
    }
    TLMDAssistPage& Page(int index) { return assist.Pages(index); }
    // Exactly the page of Index is visible.
    void ExpectShown(int index) {
        EXPECT_EQ(assist.ActivePageIndex(), index);
        for (int i = 0; i < assist.PageCount(); ++i)
            EXPECT_EQ(FakeOf(Page(i)).Visible, i == index) << "page " << i;
    }

    TFakeBackEndScope fake;
    ErrorBoxes boxes;
    TApplication app;
    TfrmAssist& form;
    TLMDAssist& assist;
};

}  // namespace

TEST_F(AssistFailureTest, ARaisingPageKeepsThePageBeforeItAndTheErrorIsShownOnce) {
    struct Case {
        const char* name;
        int from;
        bool forward;
        int failing;
        const char* nextCaption;
        bool backEnabled;
    } const cases[] = {
        {"forward to the last page", 1, true, 2, "Next", true},
        {"forward from the first page", 0, true, 1, "Next", false},
        {"back from the last page", 2, false, 1, "Send", true},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        form.FailingPage.clear();
        assist.SetActivePage(&Page(c.from));
        boxes.texts.clear();
        form.FailingPage = Page(c.failing).Name();
        Click(c.forward ? assist.NextButton() : assist.BackButton());
        EXPECT_EQ(boxes.texts, std::vector<std::string>{"Report cannot be built"});
        EXPECT_EQ(form.Journal, std::vector<std::string>{"show " + form.FailingPage});
        ExpectShown(c.from);
        EXPECT_EQ(assist.NextButton()->Caption(), c.nextCaption);
        EXPECT_TRUE(assist.NextButton()->Enabled());
        EXPECT_EQ(assist.BackButton()->Enabled(), c.backEnabled);
    }
}

TEST_F(AssistFailureTest, ForwardSucceedsOnceThePageNoLongerRaises) {
    assist.SetActivePage(&Page(1));
    form.FailingPage = Page(2).Name();
    Click(assist.NextButton());
    Click(assist.NextButton());
    EXPECT_EQ(boxes.texts.size(), 2u);
    ExpectShown(1);

    form.FailingPage.clear();
    Click(assist.NextButton());
    EXPECT_EQ(form.Journal, (std::vector<std::string>{"show LMDAssistPage3", "change"}));
    ExpectShown(2);
    EXPECT_EQ(assist.NextButton()->Caption(), "Send");
    EXPECT_TRUE(assist.BackButton()->Enabled());
    EXPECT_EQ(boxes.texts.size(), 2u);
}

// Called by the program rather than through a button, the error reaches the caller itself.
TEST_F(AssistFailureTest, SetActivePageHandsTheErrorToItsCaller) {
    form.FailingPage = Page(2).Name();
    form.Journal.clear();
    EXPECT_THROW(assist.SetActivePage(&Page(2)), std::runtime_error);
    EXPECT_EQ(form.Journal, std::vector<std::string>{"show LMDAssistPage3"});
    ExpectShown(0);
    EXPECT_FALSE(assist.BackButton()->Enabled());
    EXPECT_TRUE(boxes.texts.empty());
}
