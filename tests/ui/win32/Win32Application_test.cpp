// The Win32 back end's application: text measuring in the fonts the definitions name, the keys
// the message loop offers to the core before the focused control sees them, and the clipboard.

#include <gtest/gtest.h>

#include "Win32Recording.h"

#include <commdlg.h>

#include <memory>
#include <string>

#include "AnsiCodePage.h"
#include "ComponentClasses.h"
#include "Cp1250.h"
#include "Forms.h"
#include "StdCtrls.h"
#include "Win32Recording.h"
#include "Win32SaveDialog.h"

namespace {

// A form built from a text definition instead of from code. The three control classes that the
// definition names are registered before it is read, and a new kind of control in the definition
// has to be added to that list too.
class TfrmWin32Keys : public TForm {
    ORB_CLASS_INFO();

public:
    TfrmWin32Keys(TComponent* owner, std::string_view definition) : TForm(owner) {
        UseComponentClasses<TEdit, TMemo, TButton>();
        CreateFromDefinition(definition);
    }
    // Gives the window handle behind a component of the form. The name has to be one from the
    // definition, since the result of the lookup is dereferenced at once. A component that is not
    // a TControl ends in std::bad_cast.
    HWND Of(const std::string& name) const {
        return Win32HwndOf(dynamic_cast<TControl&>(*FindComponent(name)).Native());
    }
};

ORB_DEFINE_COMPONENT(TfrmWin32Keys, &TForm::StaticClassInfo()) {}

// A memo declared first but second in tab order, between two edits.
constexpr const char* kKeysForm = R"(object frmWin32Keys: TfrmWin32Keys
  Left = 60
  Top = 60
  ClientWidth = 300
  ClientHeight = 200
  object mmBody: TMemo
    Left = 8
    Top = 40
    Width = 200
    Height = 80
    TabOrder = 1
  end
  object edFirst: TEdit
    Left = 8
    Top = 8
    Width = 120
    Height = 21
    TabOrder = 0
  end
  object edLast: TEdit
    Left = 8
    Top = 130
    Width = 120
    Height = 21
    TabOrder = 2
  end
  object btnGo: TButton
    Left = 8
    Top = 160
    Width = 75
    Height = 25
    TabOrder = 3
  end
end
)";

// A key as the system posts it to the focused window.
MSG KeyDown(HWND window, UINT key, bool system = false) {
    MSG message{};
    message.hwnd = window;
    message.message = system ? WM_SYSKEYDOWN : WM_KEYDOWN;
    message.wParam = key;
    // The low word is the repeat count, 1, and the scan code starts at bit 16: Tab, with scan code
    // 0x0F, gives 0x000F0001. The Alt bit, 29, stays clear even for a system key, so the message
    // kind is what marks Alt here.
    message.lParam = static_cast<LPARAM>(MapVirtualKeyW(key, MAPVK_VK_TO_VSC) << 16) | 1;
    return message;
}

class Win32KeysTest : public ::testing::Test {
protected:
    Win32KeysTest() {
        // The application is asked for first, so that it exists by the time the form makes its
        // windows.
        Win32App();
        form = std::make_unique<TfrmWin32Keys>(nullptr, kKeysForm);
        form->Show();
        // Showing and activating a window leaves messages behind. They are handled here, so that a
        // test starts with the focus settled.
        Win32App().ProcessEvents();
    }

    std::unique_ptr<TfrmWin32Keys> form;
};

// Tab goes by TabOrder and not by the order of declaration: from mmBody, which is 1, to edLast,
// which is 2.
TEST_F(Win32KeysTest, TabConsumedByTheCoreNeverReachesTheMemo) {
    SetFocus(form->Of("mmBody"));
    Win32App().Dispatch(KeyDown(form->Of("mmBody"), VK_TAB));
    // A key passed on to the control would leave its character message in the queue. Running the
    // queue before the checks gives a stray tab character the chance to show up in the memo.
    Win32App().ProcessEvents();
    EXPECT_EQ(GetFocus(), form->Of("edLast"));
    EXPECT_EQ(WideText(form->Of("mmBody")), L"");
    // Esc, which no button of the window takes, neither reaches the memo nor closes anything.
    SetFocus(form->Of("mmBody"));
    Win32App().Dispatch(KeyDown(form->Of("mmBody"), VK_ESCAPE));
    Win32App().ProcessEvents();
    EXPECT_TRUE(IsWindowVisible(Win32HwndOf(form->Native())));
    EXPECT_EQ(GetFocus(), form->Of("mmBody"));
}

TEST_F(Win32KeysTest, KeysTheCoreLeavesReachTheFocusedControl) {
    SetFocus(form->Of("edFirst"));
    // Offering a key does not deliver it. The text is a single "a" after the Dispatch below, so
    // the offer itself typed nothing. The letter is small because 'A' is a virtual key code here
    // and Shift is not held.
    EXPECT_FALSE(Win32App().OfferKey(KeyDown(form->Of("edFirst"), 'A')));
    Win32App().Dispatch(KeyDown(form->Of("edFirst"), 'A'));
    Win32App().ProcessEvents();
    EXPECT_EQ(WideText(form->Of("edFirst")), L"a");
    // Enter in a memo is a new line.
    SetFocus(form->Of("mmBody"));
    Win32App().Dispatch(KeyDown(form->Of("mmBody"), VK_RETURN));
    Win32App().ProcessEvents();
    EXPECT_EQ(WideText(form->Of("mmBody")), L"\r\n");
}

TEST_F(Win32KeysTest, TheWindowShowsWithTheFocusOnTheFirstControlInTabOrder) {
    EXPECT_EQ(GetFocus(), form->Of("edFirst"));
    // And has it back when it is active again.
    TRecordedNative other(TNativeKind::Window);
    other.Native->SetBounds({500, 400, 100, 50});
    other.Native->SetVisible(true);
    Win32App().ProcessEvents();
    // The other window must really have become active, or the focus check below would pass without
    // the form ever having lost the focus.
    EXPECT_EQ(GetActiveWindow(), other.Hwnd());
    SetActiveWindow(Win32HwndOf(form->Native()));
    Win32App().ProcessEvents();
    EXPECT_EQ(GetFocus(), form->Of("edFirst"));
}

TEST_F(Win32KeysTest, EnterPressesTheFocusedButton) {
    int clicks = 0;
    dynamic_cast<TButton&>(*form->FindComponent("btnGo")).OnClick = [&](TObject*) { ++clicks; };
    SetFocus(form->Of("btnGo"));
    ASSERT_EQ(GetFocus(), form->Of("btnGo"));
    // A Win32 push button answers Space by itself but not Enter, so the press has to be made for
    // it.
    Win32App().Dispatch(KeyDown(form->Of("btnGo"), VK_RETURN));
    Win32App().ProcessEvents();
    EXPECT_EQ(clicks, 1);
}

TEST(Win32KeyOffer, OnlyTheCoresKeysAreOfferedWithTheirModifiers) {
    TWindowWithControl edit(TNativeKind::Edit);
    edit.Control.Events->Consume = [](const TKeyPress& key) { return key.Key == TKey::Letter; };
    EXPECT_TRUE(Win32App().OfferKey(KeyDown(edit.Control.Hwnd(), 'Q', true)));
    EXPECT_FALSE(Win32App().OfferKey(KeyDown(edit.Control.Hwnd(), VK_F5)));
    EXPECT_FALSE(Win32App().OfferKey(KeyDown(edit.Control.Hwnd(), VK_DOWN)));
    ASSERT_EQ(edit.Control.Events->Keys.size(), 2u);
    EXPECT_EQ(edit.Control.Events->Keys[0].Key, TKey::Letter);
    EXPECT_EQ(edit.Control.Events->Keys[0].Letter, 'Q');
    EXPECT_TRUE(edit.Control.Events->Keys[0].Alt);
    EXPECT_EQ(edit.Control.Events->Keys[1].Key, TKey::Down);
}

TEST(Win32Measuring, TextIsMeasuredInTheNamedFont) {
    const TFontLook font{"MS Sans Serif", 11, 0};
    // The last argument is the width to wrap at, and 0 leaves the lines as they are. The width is
    // checked as a range because the exact pixels depend on the font the system supplies.
    const TSize one = Win32App().MeasureText(font, "Next >", 0);
    const TSize two = Win32App().MeasureText(font, "Next >\r\nNext >", 0);
    EXPECT_GT(one.Width, 20);
    EXPECT_LT(one.Width, 60);
    EXPECT_GE(one.Height, 11);
    EXPECT_EQ(two.Width, one.Width);
    EXPECT_EQ(two.Height, 2 * one.Height);
    // Six words in 40 pixels need at least three lines, and no line may be wider than the limit.
    const TSize wrapped = Win32App().MeasureText(font, "one two three four five six", 40);
    EXPECT_LE(wrapped.Width, 40);
    EXPECT_GE(wrapped.Height, 3 * one.Height);
    const TSize bold = Win32App().MeasureText({"MS Sans Serif", 11, 1}, "Next >", 0);
    EXPECT_GE(bold.Width, one.Width);
    EXPECT_EQ(Win32App().MeasureText(font, "", 0).Width, 0);
    const TSize check = Win32App().MeasureCheck(font, "Next >");
    EXPECT_GE(check.Width, one.Width + GetSystemMetrics(SM_CXMENUCHECK));
    EXPECT_GE(check.Height, GetSystemMetrics(SM_CXMENUCHECK));
}

TEST(Win32Clipboard, PolishTextCrossesAsUnicodeText) {
    // The code page holds as long as this object lives, so it comes before the first conversion of
    // the text.
    const TAnsiCodePageOverride polish(1250);
    const std::string text = Cp1250("Zgłoszenie błędu\r\nżółw");
    Win32App().SetClipboardText(text);
    EXPECT_EQ(Win32App().ClipboardText(), text);
    ASSERT_TRUE(OpenClipboard(nullptr));
    HANDLE data = GetClipboardData(CF_UNICODETEXT);
    ASSERT_NE(data, nullptr);
    // The text is copied while the memory is locked and the clipboard is open. The handle belongs
    // to the clipboard and must not be used after CloseClipboard.
    const std::wstring shown(static_cast<const wchar_t*>(GlobalLock(data)));
    GlobalUnlock(data);
    CloseClipboard();
    EXPECT_EQ(shown, L"Zg\u0142oszenie b\u0142\u0119du\r\n\u017c\u00f3\u0142w");
}

TEST(Win32Clipboard, HeldByAnotherWindowGivesOneClearErrorAndStaysAsItWas) {
    Win32App().SetClipboardText("before");
    TRecordedNative holder(TNativeKind::Window);
    // While one window has the clipboard open, an attempt to open it for another window fails,
    // even within the same process.
    ASSERT_TRUE(OpenClipboard(holder.Hwnd()));
    try {
        Win32App().SetClipboardText("after");
        // ADD_FAILURE records the failure and goes on, so the clipboard is still closed below.
        ADD_FAILURE() << "no error";
    } catch (const std::exception& error) {
        EXPECT_NE(std::string(error.what()).find("another program"), std::string::npos);
    }
    CloseClipboard();
    EXPECT_EQ(Win32App().ClipboardText(), "before");
}

TEST(Win32SaveDialog, FiltersAndOptionsAsTheSystemDialogTakesThem) {
    TSaveDialogRequest request;
    request.Filters = {{"XML files (*.xml)", "*.xml"}, {"All files (*.*)", "*.*"}};
    // The length is given because the text holds null characters, at the first of which a plain
    // literal would end. With their terminators the parts take 18, 6, 16 and 4 characters, and the
    // null that closes the list makes 45.
    EXPECT_EQ(SaveDialogFilter(request),
              std::wstring(L"XML files (*.xml)\0*.xml\0All files (*.*)\0*.*\0\0", 45));
    request.OverwritePrompt = true;
    request.PathMustExist = true;
    request.Sizable = false;
    const DWORD flags = SaveDialogFlags(request);
    EXPECT_TRUE(flags & OFN_OVERWRITEPROMPT);
    EXPECT_TRUE(flags & OFN_PATHMUSTEXIST);
    EXPECT_FALSE(flags & OFN_ENABLESIZING);
    EXPECT_FALSE(flags & OFN_FORCESHOWHIDDEN);
    // Without filters the result is empty, not a lone terminator.
    EXPECT_TRUE(SaveDialogFilter({}).empty());
}

}  // namespace
