// The wizard's Polish table translating a form of controls, and the translator's log run over
// such a form; what the controls show is read from the fake back end's native objects.

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <functional>
#include <iterator>
#include <random>
#include <string>
#include <string_view>
#include <vector>

#include "Application.h"
#include "ComponentClasses.h"
#include "Cp1250.h"
#include "ExtCtrls.h"
#include "FakeBackEnd.h"
#include "Forms.h"
#include "LMDControls.h"
#include "StdCtrls.h"
#include "XlTranslator.h"
#include "udLangDict.h"
#include "udOrbCaptions.h"

namespace {

// A form whose definition the test hands over after registering its handlers.
class TfrmTranslated : public TForm {
    ORB_CLASS_INFO();

public:
    explicit TfrmTranslated(TComponent* owner) : TForm(owner) {
        UseComponentClasses<TButton, TLabel, TCheckBox, TLMDCheckBox, TMemo, TComboBox, TRadioGroup,
                            TXlCompTranslator>();
    }
    void Build(std::string_view definition) { CreateFromDefinition(definition); }
};

ORB_DEFINE_COMPONENT(TfrmTranslated, &TForm::StaticClassInfo()) {}

template <class T>
T& Child(TComponent& owner, const std::string& name) {
    auto* child = dynamic_cast<T*>(owner.FindComponent(name));
    if (!child) throw Exception("no component " + name);
    return *child;
}

TFakeNative& NativeOf(TComponent& owner, const std::string& name) {
    return FakeOf(Child<TControl>(owner, name));
}

class TranslatedFormTest : public ::testing::Test {
protected:
    // The wizard's dictionary module with the Polish table (the lines of dmOrbCaptions) as its
    // language. Its keys gain the one for radio buttons, so that item texts are translated too.
    TXlDictionary& WizardDictionary(bool logMode = false) {
        TdmOrbCaptions& captions = app.CreateForm<TdmOrbCaptions>();
        TdmLangDict& langDict = app.CreateForm<TdmLangDict>();
        TXlDictionary& dictionary = *langDict.XlDictionary1;
        TStringList keys;
        keys.Assign(dictionary.TranslatedItems());
        keys.Add("Prop.TGroupButton.Caption");
        dictionary.SetTranslatedItems(keys);
        dictionary.SetLangID("PL");
        dictionary.SetLangData(captions.KvStrHolder1->StrData());
        dictionary.LogMode = logMode;
        dictionary.Load();
        return dictionary;
    }

    TfrmTranslated& MakeForm(
        std::string_view definition, std::function<void(TObject*)> onTranslate = [](TObject*) {}) {
        TfrmTranslated& form = app.CreateForm<TfrmTranslated>();
        form.RegisterMethod("XlCompTransTranslate", std::move(onTranslate));
        form.Build(definition);
        return form;
    }

    TFakeBackEndScope fake;
    TApplication app;
};

constexpr std::string_view kReportForm = R"(
object frmReport: TfrmTranslated
  Caption = 'Orbanel - send bug report / suggestion'
  ClientHeight = 300
  ClientWidth = 400
  object memIntro: TMemo
    Lines.Strings = (
      'Each report contains:'
      ''
      '-  Report title')
  end
  object labTitle: TLabel
    Caption = 'Report title'
  end
  object chkRepeatable: TLMDCheckBox
    Caption = 'Error is repeatable'
    Hint = 'Select this option if the error can'#13#10'be repeated on several computers'
    ShowHint = True
  end
  object chkMultiMachine: TCheckBox
    Caption = 'Error occurs on several computers'
    Hint = 'Select this option if the error is repeatable'
  end
  object rdReportType: TRadioGroup
    Caption = 'Report type'
    ItemIndex = 1
    Items.Strings = (
      'Information'
      'Small error - workaround found'
      'Medium error - makes work difficult')
  end
  object comFeedbackType: TComboBox
    Style = csDropDownList
    Items.Strings = (
      'Information'
      'Order for functionality')
  end
  object btnCancel: TButton
    Caption = '&Cancel'
  end
  object btnClose: TButton
    Caption = 'Close'
  end
  object btnNext: TButton
    Caption = '&Next'
  end
  object XlCompTrans: TXlCompTranslator
    OnTranslate = XlCompTransTranslate
  end
end)";

}  // namespace

TEST_F(TranslatedFormTest, ThePolishTableTranslatesTheShownControlsAndTheirWidgets) {
    TXlDictionary& dictionary = WizardDictionary();
    int translations = 0;
    // The form's own handler translates the memo lines, which no listed property holds; it runs
    // while the form is still being built.
    TfrmTranslated& form = MakeForm(kReportForm, [&](TObject* sender) {
        ++translations;
        auto& translator = dynamic_cast<TXlCompTranslator&>(*sender);
        auto& memo = Child<TMemo>(*translator.Owner(), "memIntro");
        std::vector<std::string> lines;
        for (int i = 0; i < memo.Lines().Count(); ++i) lines.push_back(memo.Lines()[i]);
        for (int i = 0; i < static_cast<int>(lines.size()); ++i)
            memo.SetLine(i, translator.TranslateContextText(memo.Name(), lines[i]));
    });
    form.Show();

    auto& translator = Child<TXlCompTranslator>(form, "XlCompTrans");
    EXPECT_EQ(dictionary.Translators(), std::vector<TXlBaseTranslator*>{&translator});
    EXPECT_TRUE(translator.Translated());
    EXPECT_EQ(translations, 1);
    EXPECT_TRUE(FakeOf(form).Visible);

    // The table holds code page 1250 bytes, which the native objects get as they are.
    const std::string title = Cp1250("Orbanel - wyślij raport o błędzie / sugestię");
    EXPECT_EQ(form.Caption(), title);
    EXPECT_EQ(FakeOf(form).Text(), title);

    // Accelerators: "&Cancel" and "&Next" are found under the keys without "&"; the translation
    // brings its own mark, which Alt with its letter then presses.
    struct ButtonCase {
        const char* name;
        std::string caption;
        char letter;
    };
    for (const ButtonCase& c : {ButtonCase{"btnCancel", "&Anuluj", 'A'},
                                ButtonCase{"btnClose", "Za&mknij", 'M'},
                                ButtonCase{"btnNext", Cp1250("&Następny"), 'N'}}) {
        SCOPED_TRACE(c.name);
        auto& button = Child<TButton>(form, c.name);
        EXPECT_EQ(button.Caption(), c.caption);
        EXPECT_EQ(FakeOf(button).Text(), c.caption);
        EXPECT_TRUE(FakeOf(button).IsShown());
        int pressed = 0;
        button.OnClick = [&](TObject*) { ++pressed; };
        EXPECT_TRUE(fake->Press(TKey::Letter, false, false, true, c.letter));
        EXPECT_EQ(pressed, 1);
        button.OnClick = nullptr;
    }

    const std::string labelText = Cp1250("Tytuł raportu");
    EXPECT_EQ(Child<TLabel>(form, "labTitle").Caption(), labelText);
    EXPECT_EQ(NativeOf(form, "labTitle").Text(), labelText);

    // The two-line hint is found under its CR LF key, and the table's "\n\r" escapes come back
    // as CR LF in the translation.
    auto& repeatable = Child<TLMDCheckBox>(form, "chkRepeatable");
    const std::string repeatableCaption = Cp1250("Błąd jest powtarzalny");
    const std::string repeatableHint =
        Cp1250("Wybierz tę opcję, jeśli błąd można \r\npowtórzyć na kilku różnych maszynach");
    EXPECT_EQ(repeatable.Caption(), repeatableCaption);
    EXPECT_EQ(repeatable.Hint(), repeatableHint);
    EXPECT_EQ(FakeOf(repeatable).Text(), repeatableCaption);
    EXPECT_EQ(FakeOf(repeatable).Hint, repeatableHint);
    EXPECT_TRUE(FakeOf(repeatable).HintShown);

    // The keys name classes, not their ancestors: the plain check box has a listed caption but
    // no listed hint, so its hint keeps the design text.
    auto& multi = Child<TCheckBox>(form, "chkMultiMachine");
    EXPECT_EQ(multi.Caption(), Cp1250("Błąd występuje na kilku komputerach"));
    EXPECT_EQ(multi.Hint(), "Select this option if the error is repeatable");
    EXPECT_EQ(FakeOf(multi).Hint, "Select this option if the error is repeatable");

    // The radio group's caption and the texts of the radio buttons it owns are translated; its
    // own item list keeps its texts and the checked item stays checked.
    auto& types = Child<TRadioGroup>(form, "rdReportType");
    EXPECT_EQ(types.Caption(), "Rodzaj raportu");
    const TFakePaint frame = fake->Paint(FakeOf(types));
    ASSERT_EQ(frame.Texts.size(), 1u);
    EXPECT_EQ(frame.Texts[0].Text, " Rodzaj raportu ");
    const std::vector<std::string> typeTexts = {"Informacja",
                                                Cp1250("Drobny błąd - znaleziono obejście"),
                                                Cp1250("Średni błąd - utrudnia pracę")};
    ASSERT_EQ(types.ComponentCount(), 3);
    for (int i = 0; i < 3; ++i) {
        EXPECT_EQ(types.Buttons(i).Caption(), typeTexts[i]);
        EXPECT_EQ(FakeOf(types.Buttons(i)).Text(), typeTexts[i]);
    }
    EXPECT_EQ(types.Items()[1], "Small error - workaround found");
    EXPECT_EQ(types.ItemIndex(), 1);
    EXPECT_TRUE(FakeOf(types.Buttons(1)).Checked_);

    // "Prop.TCombobox.Items" names a list, which the translator leaves alone.
    EXPECT_EQ(NativeOf(form, "comFeedbackType").Items,
              (std::vector<std::string>{"Information", "Order for functionality"}));

    const std::vector<std::string> memoLines = {Cp1250("Każdy raport zawiera:"), "",
                                                Cp1250("-  Tytuł raportu")};
    const TStringList& memo = Child<TMemo>(form, "memIntro").Lines();
    ASSERT_EQ(memo.Count(), 3);
    for (int i = 0; i < 3; ++i) EXPECT_EQ(memo[i], memoLines[i]);
    EXPECT_EQ(NativeOf(form, "memIntro").Text(),
              memoLines[0] + "\r\n\r\n" + memoLines[2]);
}

namespace {

// Makes a fresh empty folder the current directory, and puts the old one back.
class TempCurrentDir {
public:
    TempCurrentDir()
        : previous_(std::filesystem::current_path()),
          dir_(std::filesystem::temp_directory_path() /
               ("orb_ui_translated_" + std::to_string(std::random_device{}()))) {
        std::filesystem::create_directories(dir_);
        std::filesystem::current_path(dir_);
    }
    ~TempCurrentDir() {
        std::filesystem::current_path(previous_);
        std::error_code error;
        std::filesystem::remove_all(dir_, error);
    }
    TempCurrentDir(const TempCurrentDir&) = delete;
    TempCurrentDir& operator=(const TempCurrentDir&) = delete;

    const std::filesystem::path& Path() const { return dir_; }

private:
    std::filesystem::path previous_;
    std::filesystem::path dir_;
};

std::string ReadFile(const std::string& name) {
    std::ifstream file(name, std::ios::binary);
    return std::string(std::istreambuf_iterator<char>(file), std::istreambuf_iterator<char>());
}

void WriteFile(const std::string& name, const std::string& content) {
    std::ofstream(name, std::ios::binary) << content;
}

std::vector<std::string> SplitCrLf(const std::string& content) {
    std::vector<std::string> lines;
    std::size_t start = 0;
    for (std::size_t end; (end = content.find("\r\n", start)) != std::string::npos; start = end + 2)
        lines.push_back(content.substr(start, end - start));
    if (start < content.size()) lines.push_back(content.substr(start));  // unterminated rest
    return lines;
}

std::string JoinCrLf(const std::vector<std::string>& lines) {
    std::string text;
    for (const std::string& line : lines) text += line + "\r\n";
    return text;
}

constexpr std::string_view kLoggedForm = R"(
object frmLogged: TfrmTranslated
  Caption = 'Orbanel - send bug report / suggestion'
  object labNote: TLabel
    Caption = 'If you press "Send", it opens'
  end
  object chkRepeatable: TLMDCheckBox
    Caption = 'Error is repeatable'
    Hint = 'Select this option if the error can'#13#10'be repeated on several computers'
  end
  object rdReportType: TRadioGroup
    Caption = 'Report type'
    Items.Strings = (
      'Information'
      'Small error - workaround found')
  end
  object btnCancel: TButton
    Caption = 'Cancel'
  end
  object btnNext: TButton
    Caption = '&Next'
  end
  object btnBlank: TButton
    Caption = '  '
  end
  object XlCompTrans: TXlCompTranslator
    OnTranslate = XlCompTransTranslate
  end
end)";

}  // namespace

TEST_F(TranslatedFormTest, LogModeMergesEveryTextOfTheControlsIntoTheTwoLogFiles) {
    const std::filesystem::path before = std::filesystem::current_path();
    {
        TempCurrentDir dir;
        // An earlier run left a line in each file.
        WriteFile("prop.lng", "Prop.TMenuItem.Caption\r\n");
        WriteFile("lbase.lng", "Help,Help\r\n");

        TXlDictionary& dictionary = WizardDictionary(/*logMode=*/true);
        int translations = 0;
        TfrmTranslated& form = MakeForm(kLoggedForm, [&](TObject*) { ++translations; });
        form.Show();

        // Nothing is translated in log mode, and the form's handler is not called.
        auto& translator = Child<TXlCompTranslator>(form, "XlCompTrans");
        EXPECT_EQ(dictionary.Translators(), std::vector<TXlBaseTranslator*>{&translator});
        EXPECT_FALSE(translator.Translated());
        EXPECT_EQ(translations, 0);
        EXPECT_EQ(form.Caption(), "Orbanel - send bug report / suggestion");
        EXPECT_EQ(NativeOf(form, "btnNext").Text(), "&Next");
        EXPECT_EQ(Child<TRadioGroup>(form, "rdReportType").Buttons(0).Caption(), "Information");

        // Sorted with letter case ignored, each line once, CR LF after every line. The form
        // answers to "TForm"; the radio buttons are logged through the group that owns them;
        // blank texts, empty hints and names are left out.
        const std::vector<std::string> props = {
            "Prop.TButton.Caption",   "Prop.TForm.Caption",        "Prop.TGroupButton.Caption",
            "Prop.TLabel.Caption",    "Prop.TLMDCheckBox.Caption", "Prop.TLMDCheckBox.Hint",
            "Prop.TMenuItem.Caption", "Prop.TRadioGroup.Caption",
        };
        // Each text twice, accelerator marks kept, line breaks escaped, and quoted when it
        // holds a comma or a double quote.
        const std::vector<std::string> base = {
            R"("If you press ""Send"", it opens","If you press ""Send"", it opens")",
            "&Next,&Next",
            "Cancel,Cancel",
            "Error is repeatable,Error is repeatable",
            "Help,Help",
            "Information,Information",
            "Orbanel - send bug report / suggestion,Orbanel - send bug report / suggestion",
            "Report type,Report type",
            R"(Select this option if the error can\n\rbe repeated on several computers,)"
            R"(Select this option if the error can\n\rbe repeated on several computers)",
            "Small error - workaround found,Small error - workaround found",
        };
        const std::string propText = ReadFile("prop.lng");
        const std::string baseText = ReadFile("lbase.lng");
        EXPECT_EQ(SplitCrLf(propText), props);
        EXPECT_EQ(SplitCrLf(baseText), base);
        EXPECT_EQ(propText, JoinCrLf(props));
        EXPECT_EQ(baseText, JoinCrLf(base));

        // A second run over the same form changes neither file.
        MakeForm(kLoggedForm);
        EXPECT_EQ(ReadFile("prop.lng"), propText);
        EXPECT_EQ(ReadFile("lbase.lng"), baseText);
        EXPECT_EQ(std::filesystem::current_path(), dir.Path());
    }
    EXPECT_EQ(std::filesystem::current_path(), before);
}
