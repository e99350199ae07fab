#pragma once
// Small stand-ins for the window layer's controls in the translator tests: components with the
// published Caption, Hint, Items, Lines or Text properties that the translator reads, under the
// class names the dictionaries list. Their metadata is defined in TestControls_test.cpp.

#include <initializer_list>
#include <string>
#include <string_view>

#include "Component.h"
#include "DataModule.h"
#include "StringList.h"

// A list of the given lines.
class TLines : public TStringList {
public:
    TLines(std::initializer_list<std::string> lines) {
        for (const std::string& line : lines) Add(line);
    }
};

// The form base: every form answers to the class key "TForm".
class TCustomForm : public TComponent {
    ORB_CLASS_INFO();

public:
    explicit TCustomForm(TComponent* owner) : TComponent(owner) {}

    // Reads Definition into the form; handlers are registered before.
    void Load(std::string_view definition);

    std::string Caption;
};

// Stand-ins for the setup selector's and the wizard's windows.
class TfrmMain : public TCustomForm {
    ORB_CLASS_INFO();

public:
    using TCustomForm::TCustomForm;
};

class TfrmMainBugReporter : public TCustomForm {
    ORB_CLASS_INFO();

public:
    using TCustomForm::TCustomForm;
};

// A data module that reads the definition it is given.
class TdmTest : public TDataModule {
    ORB_CLASS_INFO();

public:
    using TDataModule::TDataModule;

    void Load(std::string_view definition) { CreateFromDefinition(definition); }
};

class TButton : public TComponent {
    ORB_CLASS_INFO();

public:
    using TComponent::TComponent;

    std::string Caption;
    std::string Hint;
};

// Counts the writes to its caption.
class TLabel : public TComponent {
    ORB_CLASS_INFO();

public:
    using TComponent::TComponent;

    const std::string& Caption() const { return caption_; }
    void SetCaption(const std::string& caption) {
        caption_ = caption;
        ++CaptionWrites;
    }
    std::string Hint;
    int CaptionWrites = 0;

private:
    std::string caption_;
};

class TPanel : public TComponent {
    ORB_CLASS_INFO();

public:
    using TComponent::TComponent;

    std::string Caption;
};

class TLMDCheckBox : public TComponent {
    ORB_CLASS_INFO();

public:
    using TComponent::TComponent;

    std::string Caption;
    std::string Hint;
};

// One button of a radio group, created and owned by the group.
class TGroupButton : public TComponent {
    ORB_CLASS_INFO();

public:
    using TComponent::TComponent;

    std::string Caption;
};

// Creates one TGroupButton for each item; the item list keeps its own texts.
class TRadioGroup : public TComponent {
    ORB_CLASS_INFO();

public:
    using TComponent::TComponent;

    std::string Caption;
    const TStringList& Items() const { return items_; }
    void SetItems(const TStringList& items);
    TGroupButton& Buttons(int index) const;

private:
    TStringList items_;
};

class TMemo : public TComponent {
    ORB_CLASS_INFO();

public:
    using TComponent::TComponent;

    const TStringList& Lines() const { return lines_; }
    void SetLines(const TStringList& lines) { lines_.Assign(lines); }
    TStringList& EditLines() { return lines_; }

private:
    TStringList lines_;
};

class TComboBox : public TComponent {
    ORB_CLASS_INFO();

public:
    using TComponent::TComponent;

    const TStringList& Items() const { return items_; }
    void SetItems(const TStringList& items) { items_.Assign(items); }
    TStringList& EditItems() { return items_; }

private:
    TStringList items_;
};

// A text, a character and a read-only text.
class TEdit : public TComponent {
    ORB_CLASS_INFO();

public:
    using TComponent::TComponent;

    std::string Text;
    char PasswordChar = '\0';
    std::string Version() const { return "1.2"; }
};
