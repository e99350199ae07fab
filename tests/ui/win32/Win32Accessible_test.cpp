// The Win32 back end gives the system's accessibility what the core decided: each label
// directly before the control it names in z-order, a named group's group box before its items,
// tab stops only on the labels that are links, and the same order after a control is made anew.

#include <gtest/gtest.h>

#include "Win32Recording.h"

#include <oleacc.h>

#include <memory>
#include <string>

#include "ComponentClasses.h"
#include "ExtCtrls.h"
#include "Forms.h"
#include "LMDControls.h"
#include "StdCtrls.h"

namespace {

class TfrmWin32Names : public TForm {
    ORB_CLASS_INFO();

public:
    TfrmWin32Names(TComponent* owner, std::string_view definition) : TForm(owner) {
        UseComponentClasses<TEdit, TMemo, TLabel, TRadioGroup, TLMDSimpleLabel, TButton>();
        CreateFromDefinition(definition);
    }
    HWND Of(const std::string& name) const {
        return Win32HwndOf(dynamic_cast<TControl&>(*FindComponent(name)).Native());
    }
};

ORB_DEFINE_COMPONENT(TfrmWin32Names, &TForm::StaticClassInfo()) {}

// The labels declared before the controls they name, as on the wizard's third page: one above
// its edit, one left of its edit, one naming a memo through FocusControl; a radio group; a link
// and a label that names nothing.
constexpr const char* kNamesForm = R"(object frmWin32Names: TfrmWin32Names
  Left = 60
  Top = 60
  ClientWidth = 420
  ClientHeight = 300
  object labTitle: TLabel
    Left = 8
    Top = 8
    Width = 60
    Height = 13
    Caption = 'Report &title'
  end
  object labKept: TLabel
    Left = 8
    Top = 62
    Width = 50
    Height = 13
    Caption = 'Kept copy:'
  end
  object labNotes: TLabel
    Left = 200
    Top = 8
    Width = 60
    Height = 13
    Caption = 'Notes'
    FocusControl = memNotes
  end
  object labLink: TLMDSimpleLabel
    Left = 8
    Top = 270
    Width = 80
    Height = 15
    Caption = 'orbanel.example'
    JumpMode = jmInternet
  end
  object labPlain: TLabel
    Left = 100
    Top = 270
    Width = 80
    Height = 13
    Caption = 'Version 1.2'
  end
  object edTitle: TEdit
    Left = 8
    Top = 24
    Width = 150
    Height = 21
    Hint = 'What the report is about'
    TabOrder = 0
  end
  object edKept: TEdit
    Left = 64
    Top = 58
    Width = 100
    Height = 21
    TabOrder = 1
  end
  object memNotes: TMemo
    Left = 300
    Top = 100
    Width = 100
    Height = 60
    TabOrder = 2
  end
  object rdOption: TRadioGroup
    Left = 8
    Top = 100
    Width = 200
    Height = 120
    Caption = 'Install option'
    Items.Strings = (
      'Server'
      'Client')
    TabOrder = 3
  end
end
)";

std::wstring ClassOf(HWND window) {
    wchar_t name[64] = {};
    GetClassNameW(window, name, 64);
    return name;
}

// The system's accessible object of Window's client area, as a screen reader asks for it.
struct TSystemAccessible {
    explicit TSystemAccessible(HWND window) {
        void* object = nullptr;
        if (SUCCEEDED(AccessibleObjectFromWindow(window, static_cast<DWORD>(OBJID_CLIENT),
                                                 __uuidof(IAccessible), &object)))
            Object = static_cast<IAccessible*>(object);
        Self.vt = VT_I4;
        Self.lVal = CHILDID_SELF;
    }
    ~TSystemAccessible() {
        if (Object) Object->Release();
    }
    TSystemAccessible(const TSystemAccessible&) = delete;
    TSystemAccessible& operator=(const TSystemAccessible&) = delete;

    std::wstring Text(HRESULT (STDMETHODCALLTYPE IAccessible::*get)(VARIANT, BSTR*)) {
        BSTR text = nullptr;
        if (!Object || FAILED((Object->*get)(Self, &text)) || !text) return L"(none)";
        std::wstring copy(text, SysStringLen(text));
        SysFreeString(text);
        return copy;
    }
    std::wstring Name() { return Text(&IAccessible::get_accName); }
    std::wstring Description() { return Text(&IAccessible::get_accDescription); }
    long Role() {
        VARIANT role{};
        if (!Object || FAILED(Object->get_accRole(Self, &role)) || role.vt != VT_I4) return 0;
        return role.lVal;
    }

    IAccessible* Object = nullptr;
    VARIANT Self{};
};

class Win32AccessibleTest : public ::testing::Test {
protected:
    Win32AccessibleTest() {
        Win32App();
        form = std::make_unique<TfrmWin32Names>(nullptr, kNamesForm);
        form->Show();
        Win32App().ProcessEvents();
    }

    std::unique_ptr<TfrmWin32Names> form;
};

TEST_F(Win32AccessibleTest, EachLabelStandsDirectlyBeforeTheControlItNames) {
    struct TCase {
        const char* Label;
        const char* Control;
    };
    for (const TCase& pair : {TCase{"labTitle", "edTitle"}, TCase{"labKept", "edKept"},
                              TCase{"labNotes", "memNotes"}}) {
        SCOPED_TRACE(pair.Control);
        EXPECT_EQ(GetWindow(form->Of(pair.Label), GW_HWNDNEXT), form->Of(pair.Control));
    }
    // Showing the window again (texts translated) keeps the order.
    form->Show();
    EXPECT_EQ(GetWindow(form->Of("labTitle"), GW_HWNDNEXT), form->Of("edTitle"));
}

TEST_F(Win32AccessibleTest, NamedGroupHasAGroupBoxBeforeItsItemsThatHidesNothing) {
    const HWND group = form->Of("rdOption");
    const HWND box = GetWindow(group, GW_CHILD);
    ASSERT_NE(box, nullptr);
    EXPECT_EQ(ClassOf(box), L"Button");
    EXPECT_EQ(GetWindowLongW(box, GWL_STYLE) & BS_TYPEMASK, BS_GROUPBOX);
    EXPECT_EQ(WideText(box), L"Install option");
    // The pane carries the name too, and its items follow the box.
    EXPECT_EQ(WideText(group), L"Install option");
    int items = 0;
    for (HWND item = GetWindow(box, GW_HWNDNEXT); item; item = GetWindow(item, GW_HWNDNEXT)) {
        EXPECT_EQ(GetWindowLongW(item, GWL_STYLE) & BS_TYPEMASK, BS_RADIOBUTTON);
        ++items;
    }
    EXPECT_EQ(items, 2);
    // The box covers the group, but with an empty window region it takes none of the items'
    // clicks.
    RECT client{}, covered{};
    GetClientRect(group, &client);
    GetWindowRect(box, &covered);
    EXPECT_EQ(covered.right - covered.left, client.right);
    EXPECT_EQ(covered.bottom - covered.top, client.bottom);
    HRGN region = CreateRectRgn(0, 0, 0, 0);
    EXPECT_EQ(GetWindowRgn(box, region), NULLREGION);
    DeleteObject(region);
    const HWND item = GetWindow(box, GW_HWNDNEXT);
    RECT place{};
    GetWindowRect(item, &place);
    const POINT middle{(place.left + place.right) / 2, (place.top + place.bottom) / 2};
    EXPECT_EQ(WindowFromPoint(middle), item);
}

TEST_F(Win32AccessibleTest, OnlyTheLinkAmongTheLabelsIsATabStop) {
    EXPECT_NE(GetWindowLongW(form->Of("labLink"), GWL_STYLE) & WS_TABSTOP, 0);
    EXPECT_EQ(GetWindowLongW(form->Of("labPlain"), GWL_STYLE) & WS_TABSTOP, 0);
    EXPECT_EQ(GetWindowLongW(form->Of("labTitle"), GWL_STYLE) & WS_TABSTOP, 0);
    EXPECT_NE(GetWindowLongW(form->Of("edTitle"), GWL_STYLE) & WS_TABSTOP, 0);
}

TEST(Win32AccessibleNatives, ControlMadeAnewKeepsItsPlaceAfterItsLabel) {
    TWindowWithControl shown(TNativeKind::Memo);
    TRecordedNative label(TNativeKind::Label);
    TRecordedNative other(TNativeKind::Edit);
    for (TRecordedNative* native : {&label, &other})
        native->Native->SetParent(shown.Window.Native.get());
    label.Native->SetLabelFor(*shown.Control.Native);
    ASSERT_EQ(GetWindow(label.Hwnd(), GW_HWNDNEXT), shown.Control.Hwnd());
    const HWND before = shown.Control.Hwnd();
    shown.Control.Native->SetScrollBars(false, true);
    ASSERT_NE(shown.Control.Hwnd(), before);
    EXPECT_EQ(GetWindow(label.Hwnd(), GW_HWNDNEXT), shown.Control.Hwnd());
    // A label on another parent cannot stand before the control: nothing moves.
    TRecordedNative pane(TNativeKind::Pane);
    pane.Native->SetParent(shown.Window.Native.get());
    TRecordedNative elsewhere(TNativeKind::Label);
    elsewhere.Native->SetParent(pane.Native.get());
    elsewhere.Native->SetLabelFor(*shown.Control.Native);
    EXPECT_EQ(GetWindow(label.Hwnd(), GW_HWNDNEXT), shown.Control.Hwnd());
}

TEST(Win32AccessibleNatives, TextFieldWithoutThatLabelStepsBeforeTheLabelsBeforeIt) {
    TRecordedNative window(TNativeKind::Window);
    TRecordedNative button(TNativeKind::Button);
    TRecordedNative link(TNativeKind::Label);
    TRecordedNative label(TNativeKind::Label);
    TRecordedNative memo(TNativeKind::Memo);
    // Each one placed goes first: they stand as the button, the link, the label, the memo.
    for (TRecordedNative* native : {&memo, &label, &link, &button})
        native->Native->SetParent(window.Native.get());
    label.Native->SetText("&Notes");
    link.Native->SetText("orbanel.example");
    ASSERT_EQ(GetWindow(label.Hwnd(), GW_HWNDNEXT), memo.Hwnd());
    // Named by the label before it, it stays.
    memo.Native->SetAccessibleText("Notes", "");
    EXPECT_EQ(GetWindow(label.Hwnd(), GW_HWNDNEXT), memo.Hwnd());
    // Without a name, neither the label nor the link stands directly before it.
    memo.Native->SetAccessibleText("", "");
    EXPECT_EQ(GetWindow(memo.Hwnd(), GW_HWNDPREV), button.Hwnd());
    EXPECT_EQ(GetWindow(memo.Hwnd(), GW_HWNDNEXT), link.Hwnd());
}

TEST(Win32AccessibleNatives, GroupBoxFollowsTheGroupsNameSizeAndRole) {
    TWindowWithControl shown(TNativeKind::Pane);
    shown.Control.Native->SetAccessibleRole(TNativeRole::Group);
    shown.Control.Native->SetAccessibleText("Options", "");
    const HWND box = GetWindow(shown.Control.Hwnd(), GW_CHILD);
    ASSERT_NE(box, nullptr);
    EXPECT_EQ(WideText(box), L"Options");
    // An item placed later: the names given again put the box first again.
    TRecordedNative item(TNativeKind::CheckBox);
    item.Native->SetParent(shown.Control.Native.get());
    shown.Control.Native->SetAccessibleRole(TNativeRole::Group);
    shown.Control.Native->SetAccessibleText("Opcje", "");
    EXPECT_EQ(GetWindow(shown.Control.Hwnd(), GW_CHILD), box);
    EXPECT_EQ(GetWindow(box, GW_HWNDNEXT), item.Hwnd());
    EXPECT_EQ(WideText(box), L"Opcje");
    shown.Control.Native->SetBounds({10, 10, 150, 90});
    RECT covered{};
    GetWindowRect(box, &covered);
    EXPECT_EQ(covered.right - covered.left, 150);
    EXPECT_EQ(covered.bottom - covered.top, 90);
    // A plain panel has no group box.
    shown.Control.Native->SetAccessibleRole(TNativeRole::Default);
    EXPECT_FALSE(IsWindow(box));
    EXPECT_EQ(GetWindow(shown.Control.Hwnd(), GW_CHILD), item.Hwnd());
}

TEST(Win32AccessibleNatives, GroupBoxDrawsNothingOverTheCoresPainting) {
    TWindowWithControl shown(TNativeKind::Pane);
    shown.Control.Events->Painting = [](INativePainter& painter) {
        painter.FillRect({0, 0, 120, 24}, 0x0000FF);
    };
    shown.Control.Native->SetAccessibleRole(TNativeRole::Group);
    shown.Control.Native->SetAccessibleText("Install option", "");
    RedrawWindow(shown.Window.Hwnd(), nullptr, nullptr,
                 RDW_INVALIDATE | RDW_ERASE | RDW_ALLCHILDREN | RDW_UPDATENOW);
    Win32App().ProcessEvents();
    // Where a group box draws its frame and caption, the screen shows the core's painting.
    const HDC screen = GetDC(nullptr);
    for (POINT at : {POINT{0, 12}, POINT{1, 23}, POINT{12, 6}, POINT{30, 7}, POINT{119, 12}}) {
        SCOPED_TRACE(testing::Message() << at.x << "," << at.y);
        ClientToScreen(shown.Control.Hwnd(), &at);
        EXPECT_EQ(GetPixel(screen, at.x, at.y), RGB(0xFF, 0, 0));
    }
    ReleaseDC(nullptr, screen);
}

TEST_F(Win32AccessibleTest, TheSystemNamesEachControlAsTheCoreDoes) {
    struct TCase {
        const char* Control;
        const wchar_t* Name;
    };
    for (const TCase& named : {TCase{"edTitle", L"Report title"}, TCase{"edKept", L"Kept copy:"},
                               TCase{"memNotes", L"Notes"}, TCase{"rdOption", L"Install option"},
                               TCase{"labLink", L"orbanel.example"}}) {
        SCOPED_TRACE(named.Control);
        EXPECT_EQ(TSystemAccessible(form->Of(named.Control)).Name(), named.Name);
    }
    // Roles and descriptions go through the system's annotations, which Wine does not keep.
    if (!Win32App().AccessibleProperties().Annotates()) return;
    EXPECT_EQ(TSystemAccessible(form->Of("rdOption")).Role(), ROLE_SYSTEM_GROUPING);
    EXPECT_EQ(TSystemAccessible(form->Of("labLink")).Role(), ROLE_SYSTEM_LINK);
    EXPECT_EQ(TSystemAccessible(form->Of("edTitle")).Description(), L"What the report is about");
}

}  // namespace
