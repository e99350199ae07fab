/*
 * Reads forms from definition text and checks when the translators in them run, which properties
 * they rewrite and what they write in log mode. Reading a form sets off the work, so handlers are
 * registered before Load, and a dictionary meant to take effect is loaded before the form is read.
 * The fixture's application owns modules and forms, which keeps the references given out by the
 * helpers valid until the test ends or frees them. Log files have fixed names in the current
 * directory, so those tests run in a temporary folder.
 */
#include <gtest/gtest.h>

#include <cstdio>
#include <filesystem>
#include <functional>
#include <string>
#include <vector>

#include "Application.h"
#include "TempDirFixture.h"
#include "TestControls.h"
#include "XlTranslator.h"
#include "udLangData.h"

namespace {

using TNotify = std::function<void(TObject*)>;

// Throws both when the name is not found and when the component has another class, so a wrong name
// in a test ends in a message and not in a null pointer.
template <class T>
T& Child(TComponent& owner, const std::string& name) {
    T* child = dynamic_cast<T*>(owner.FindComponent(name));
    if (!child) throw Exception("no component " + name);
    return *child;
}

// The setup selector's window: its translator is declared before its dictionary.
const char* const kSelectorForm = R"(
object frmMain: TfrmMain
  Caption = 'Orbanel Setup'
  object Panel1: TPanel
    Caption = 'Welcome to Kestrava Orbanel'
  end
  object rdSetupOption: TRadioGroup
    Caption = 'Please select install option'
    Items.Strings = (
      'Install Orbanel Server'
      'Install Orbanel Client'
      'Browse setup files')
  end
  object Panel2: TPanel
    object btnRun: TButton
      Caption = 'Run'
    end
    object Button2: TButton
      Caption = 'Cancel'
    end
  end
  object XlCompTranslator1: TXlCompTranslator
    Dictionary = XlDictionary1
    AppEnabled = True
    OnTranslate = XlCompTranslator1Translate
  end
  object XlDictionary1: TXlDictionary
    OnLoad = XlDictionary1Load
    TranslatedItems.Strings = (
      'Prop.TButton.Caption'
      'Prop.TForm.Caption'
      'Prop.TGroupButton.Caption'
      'Prop.TPanel.Caption'
      'Prop.TRadioGroup.Caption')
  end
end)";

class XlCompTranslatorTest : public ::testing::Test {
protected:
    // A module holding a loaded dictionary with the lines Data (language "PL") and Keys.
    TXlDictionary& MakeDictionary(const TStringList& data, const TStringList& keys) {
        TdmTest& module = app.CreateForm<TdmTest>();
        // Owned by the module, so freeing the module also destroys the dictionary.
        TXlDictionary& dictionary = CreateComponent<TXlDictionary>(module);
        dictionary.SetLangID("PL");
        dictionary.SetLangData(data);
        // The data says how a text is translated; these keys say which properties of which classes
        // are rewritten at all.
        dictionary.SetTranslatedItems(keys);
        dictionary.Load();
        return dictionary;
    }

    template <class T = TfrmMain>
    T& MakeForm(const std::string& definition,
                std::initializer_list<std::pair<const char*, TNotify>> handlers = {}) {
        T& form = app.CreateForm<T>();
        // Runs between creation and Load, because events in the definition are bound to these
        // names while it is read.
        for (const auto& [name, handler] : handlers) form.RegisterMethod(name, handler);
        form.Load(definition);
        return form;
    }

    TApplication app;
};

}  // namespace

TEST_F(XlCompTranslatorTest, DeclaredBeforeItsDictionaryItTranslatesBeforeAnyLanguageIsLoaded) {
    TdmLangData& table = app.CreateForm<TdmLangData>();
    std::vector<std::string> journal;
    TfrmMain& form = MakeForm(
        kSelectorForm,
        {{"XlDictionary1Load",
          [&](TObject* sender) {
              journal.push_back("dictionary loads");
              auto& dictionary = dynamic_cast<TXlDictionary&>(*sender);
              dictionary.SetLangID("PL");
              dictionary.SetLangData(table.KvStrHolder1->StrData());
          }},
         {"XlCompTranslator1Translate", [&](TObject*) { journal.push_back("form translated"); }}});

    // The translator comes first in the definition and does its work when the dictionary has no
    // language yet; the rows arrive only afterwards.
    EXPECT_EQ(journal, (std::vector<std::string>{"form translated", "dictionary loads"}));
    auto& dictionary = Child<TXlDictionary>(form, "XlDictionary1");
    auto& translator = Child<TXlCompTranslator>(form, "XlCompTranslator1");
    // The translator is not registered with the dictionary, so loading the language did not lead
    // to a second pass over the form.
    EXPECT_TRUE(dictionary.Translators().empty());
    EXPECT_EQ(translator.Dictionary(), &dictionary);
    // Says only that the pass took place, not that a text was changed.
    EXPECT_TRUE(translator.Translated());

    // The window keeps its design texts ...
    EXPECT_EQ(form.Caption, "Orbanel Setup");
    EXPECT_EQ(Child<TPanel>(form, "Panel1").Caption, "Welcome to Kestrava Orbanel");
    auto& options = Child<TRadioGroup>(form, "rdSetupOption");
    EXPECT_EQ(options.Caption, "Please select install option");
    EXPECT_EQ(options.Buttons(0).Caption, "Install Orbanel Server");
    EXPECT_EQ(Child<TButton>(form, "btnRun").Caption, "Run");
    // ... while the folder names follow the language loaded afterwards.
    ASSERT_EQ(TXlDictionary::DefaultDictionary(), &dictionary);
    // Shows that the handler's rows did get loaded, so the unchanged captions above are a matter
    // of order and not of an empty table.
    EXPECT_EQ(TXlDictionary::DefaultDictionary()->TranslateText("Server"), "Serwer");
    EXPECT_EQ(TXlDictionary::DefaultDictionary()->TranslateText("Client"), "Klient");
}

TEST_F(XlCompTranslatorTest, BuiltAfterTheDictionarysModuleItTranslatesOnceWithTheLoadedLanguage) {
    // Each line holds a source text and its translation, quoted and split by a comma. The memo's
    // row has the prefix "memIntro#" and is found only through a lookup with that context.
    TXlDictionary& dictionary = MakeDictionary(
        TLines({"\"Cancel\",\"&Anuluj\"", "\"Report title\",\"Tytul raportu\"",
                "\"memIntro#Each report contains:\",\"Kazdy raport zawiera:\"",
                "\"Orbanel Feedback\",\"Orbanel - opinie\""}),
        TLines({"Prop.TButton.Caption", "Prop.TLabel.Caption", "Prop.TForm.Caption"}));
    int translations = 0;
    TXlCompTranslator* translator = nullptr;
    TfrmMainBugReporter* wizard = nullptr;
    // Captures by reference, since the handler runs inside Load, after wizard has been set further
    // down. Setting translator here is how the test gets hold of the sender.
    auto translateMemo = [&](TObject* sender) {
        ++translations;
        translator = dynamic_cast<TXlCompTranslator*>(sender);
        TStringList& lines = Child<TMemo>(*wizard, "memIntro").EditLines();
        for (int i = 0; i < lines.Count(); ++i)
            lines.SetStrings(i, translator->TranslateContextText("memIntro", lines[i]));
    };
    wizard = &app.CreateForm<TfrmMainBugReporter>();
    wizard->RegisterMethod("XlCompTransTranslate", TNotify(translateMemo));
    wizard->Load(R"(
object frmMainBugReporter: TfrmMainBugReporter
  Caption = 'Orbanel Feedback'
  object memIntro: TMemo
    Lines.Strings = (
      'Each report contains:'
      '')
  end
  object Label2: TLabel
    Caption = 'Report title'
  end
  object btnCancel: TButton
    Caption = '&Cancel'
  end
  object XlCompTrans: TXlCompTranslator
    OnTranslate = XlCompTransTranslate
  end
end)");
    EXPECT_EQ(translations, 1);
    // The translator has registered itself, which lets NotifyTranslators reach it below.
    EXPECT_EQ(dictionary.Translators(), std::vector<TXlBaseTranslator*>{translator});
    EXPECT_EQ(wizard->Caption, "Orbanel - opinie");
    EXPECT_EQ(Child<TLabel>(*wizard, "Label2").Caption(), "Tytul raportu");
    // The form says "&Cancel" and the row "Cancel": the lookup passes over the accelerator mark of
    // the source.
    EXPECT_EQ(Child<TButton>(*wizard, "btnCancel").Caption, "&Anuluj");
    const TStringList& memo = Child<TMemo>(*wizard, "memIntro").Lines();
    EXPECT_EQ(memo[0], "Kazdy raport zawiera:");
    EXPECT_EQ(memo[1], "");

    // A dictionary that tells its translators again finds this one translated already and
    // calls it anyway.
    dictionary.NotifyTranslators();
    EXPECT_EQ(translations, 2);
    // The second pass looks up "&Anuluj", which has no row, and so leaves it alone. A translation
    // that is itself a source text would be translated again.
    EXPECT_EQ(Child<TButton>(*wizard, "btnCancel").Caption, "&Anuluj");
}

TEST_F(XlCompTranslatorTest, HandledKeepsAComponentsOwnPropertiesButItsComponentsAreVisited) {
    MakeDictionary(TLines({"\"Please select install option\",\"Wybierz opcje\"",
                           "\"Install Orbanel Server\",\"Zainstaluj serwer\"",
                           "\"Browse setup files\",\"Przegladaj pliki\""}),
                   TLines({"Prop.TRadioGroup.Caption", "Prop.TGroupButton.Caption"}));
    std::vector<std::string> visited;
    // The last parameter is passed by reference: a handler that sets it to true keeps the
    // translator away from that component's own properties.
    std::function<void(TObject*, TComponent*, bool&)> onComponent =
        [&](TObject*, TComponent* component, bool& handled) {
            // Starts as false at every call, even right after the radio group was handled.
            EXPECT_FALSE(handled);
            visited.push_back(ClassNameOf(*component) + ":" + component->Name());
            handled = dynamic_cast<TRadioGroup*>(component) != nullptr;
        };
    TfrmMain& form = app.CreateForm<TfrmMain>();
    form.RegisterMethod("TranslateComp", onComponent);
    form.Load(R"(
object frmMain: TfrmMain
  object rdSetupOption: TRadioGroup
    Caption = 'Please select install option'
    Items.Strings = ('Install Orbanel Server' 'Browse setup files')
  end
  object XlCompTranslator1: TXlCompTranslator
    OnTranslateComp = TranslateComp
  end
end)");
    auto& options = Child<TRadioGroup>(form, "rdSetupOption");
    EXPECT_EQ(options.Caption, "Please select install option");
    // The buttons are components of the group and are visited in their own right, so they are
    // translated although the group was handled.
    EXPECT_EQ(options.Buttons(0).Caption, "Zainstaluj serwer");
    EXPECT_EQ(options.Buttons(1).Caption, "Przegladaj pliki");
    // The buttons got copies of the item texts, so translating a button does not change the item
    // list.
    EXPECT_EQ(options.Items()[0], "Install Orbanel Server");
    // The form comes first, then its components in the order of the definition, each followed by
    // the ones it owns. The buttons have no names, and the translator visits itself too.
    EXPECT_EQ(visited, (std::vector<std::string>{"TfrmMain:frmMain", "TRadioGroup:rdSetupOption",
                                                 "TGroupButton:", "TGroupButton:",
                                                 "TXlCompTranslator:XlCompTranslator1"}));
}

TEST_F(XlCompTranslatorTest, AppEnabledWalksEveryFormAndItsOwnFormTwice) {
    // The rows form a chain so that the passes can be counted: an 'A' visited once ends as "B",
    // and one visited twice ends as "C".
    MakeDictionary(TLines({"A,B", "B,C"}), TLines({"Prop.TForm.Caption", "Prop.TButton.Caption"}));
    // Has no translator of its own, so only the walk over the whole application can change it.
    TfrmMain& other = MakeForm(R"(
object frmOther: TfrmMain
  Caption = 'A'
  object Button1: TButton
    Caption = 'A'
  end
end)");
    TfrmMain& own = MakeForm(R"(
object frmOwn: TfrmMain
  Caption = 'A'
  object Button1: TButton
    Caption = 'A'
  end
  object XlCompTranslator1: TXlCompTranslator
    AppEnabled = True
  end
end)");
    // The translator's own form is visited once for itself and once more as one of the
    // application's forms.
    EXPECT_EQ(own.Caption, "C");
    EXPECT_EQ(Child<TButton>(own, "Button1").Caption, "C");
    EXPECT_EQ(other.Caption, "B");
    EXPECT_EQ(Child<TButton>(other, "Button1").Caption, "B");
}

TEST_F(XlCompTranslatorTest, OnlyListedTextPropertiesAreRewrittenAndOnlyWhenTheyChange) {
    MakeDictionary(
        TLines({"Same,Same", "Other,Inna", "\"Hint text\",\"Podpowiedz\"", "Item,Pozycja"}),
        TLines({"Prop.TLabel.Caption", "Prop.TCombobox.Items", "Prop.TEdit.PasswordChar"}));
    TfrmMain& form = MakeForm(R"(
object frmMain: TfrmMain
  Caption = 'Other'
  object Label1: TLabel
    Caption = 'Same'
  end
  object Label2: TLabel
    Caption = 'Other'
    Hint = 'Hint text'
  end
  object ComboBox1: TComboBox
    Items.Strings = ('Item')
  end
  object Edit1: TEdit
    PasswordChar = 'O'
  end
  object XlCompTranslator1: TXlCompTranslator
  end
end)");
    auto& same = Child<TLabel>(form, "Label1");
    auto& other = Child<TLabel>(form, "Label2");
    EXPECT_EQ(same.CaptionWrites, 1);  // read from the definition, never written back
    EXPECT_EQ(other.Caption(), "Inna");
    // One write came from reading the definition and one from the translator.
    EXPECT_EQ(other.CaptionWrites, 2);
    // This text has a row, as has the form's caption checked next, but neither property is among
    // the keys, so both stay.
    EXPECT_EQ(other.Hint, "Hint text");
    EXPECT_EQ(form.Caption, "Other");
    // Listed, but a string list; the walk rewrites text properties only.
    EXPECT_EQ(Child<TComboBox>(form, "ComboBox1").Items()[0], "Item");
    EXPECT_EQ(Child<TEdit>(form, "Edit1").PasswordChar, 'O');
}

TEST_F(XlCompTranslatorTest, TheDictionarysSwitchesOverrideTheTranslatorsOwn) {
    TXlDictionary& dictionary =
        MakeDictionary(TLines({"Run,Uruchom"}), TLines({"Prop.TButton.Caption"}));
    // The %s takes the translator's own Enabled switch. Its LogMode is on in each variant, while
    // the dictionary's stays off.
    const char* form = R"(
object frmMain: TfrmMain
  object btnRun: TButton
    Caption = 'Run'
  end
  object XlCompTranslator1: TXlCompTranslator
    LogMode = True
    Enabled = %s
  end
end)";
    // snprintf cuts the text at the end of the buffer, so a longer definition needs a larger one.
    char text[512];
    std::snprintf(text, sizeof text, form, "True");
    // The caption was translated and not logged: the dictionary's LogMode counts, not the
    // translator's.
    EXPECT_EQ(Child<TButton>(MakeForm(text), "btnRun").Caption, "Uruchom");

    std::snprintf(text, sizeof text, form, "False");
    // Off in the translator but on in the dictionary still translates.
    EXPECT_EQ(Child<TButton>(MakeForm(text), "btnRun").Caption, "Uruchom");

    // From here on the dictionary is off, and the translator's own True cannot bring the
    // translation back.
    dictionary.Enabled = false;
    std::snprintf(text, sizeof text, form, "True");
    TfrmMain& untouched = MakeForm(text);
    EXPECT_EQ(Child<TButton>(untouched, "btnRun").Caption, "Run");
    EXPECT_FALSE(Child<TXlCompTranslator>(untouched, "XlCompTranslator1").Translated());
}

TEST_F(XlCompTranslatorTest, WithoutAReachableDictionaryNothingIsTranslated) {
    int translations = 0;
    TfrmMain& form = MakeForm(R"(
object frmMain: TfrmMain
  Caption = 'a#b'
  object XlCompTranslator1: TXlCompTranslator
    OnTranslate = Translated
  end
end)",
                              {{"Translated", [&](TObject*) { ++translations; }}});
    auto& translator = Child<TXlCompTranslator>(form, "XlCompTranslator1");
    EXPECT_EQ(translations, 0);
    EXPECT_FALSE(translator.Translated());
    EXPECT_EQ(form.Caption, "a#b");
    // Without a dictionary the text comes back whole; the # that separates a context from its text
    // in the rows is not cut away.
    EXPECT_EQ(translator.TranslateText("a#b"), "a#b");
    EXPECT_EQ(translator.TranslateContextText("memIntro", "line"), "line");
}

TEST_F(XlCompTranslatorTest, ForgetsADictionaryThatGoesAway) {
    TXlDictionary& dictionary = MakeDictionary(TLines({"Run,Uruchom"}), TLines{});
    // The form below refers to the dictionary by the path of module and component, so both need
    // names before it is read.
    dictionary.Owner()->SetName("dmDictionary");
    dictionary.SetName("XlDictionary1");
    TfrmMain& form = MakeForm(R"(
object frmMain: TfrmMain
  object XlCompTranslator1: TXlCompTranslator
    Dictionary = dmDictionary.XlDictionary1
  end
end)");
    auto& translator = Child<TXlCompTranslator>(form, "XlCompTranslator1");
    EXPECT_EQ(translator.Dictionary(), &dictionary);
    EXPECT_EQ(translator.TranslateText("Run"), "Uruchom");
    // Destroys the module and with it the dictionary, so the local reference must not be used
    // after this line.
    app.FreeComponent(*dictionary.Owner());
    // The translator has to drop its pointer when the dictionary is destroyed; otherwise this and
    // the next calls would reach a freed object.
    EXPECT_EQ(translator.Dictionary(), nullptr);
    EXPECT_EQ(translator.GetDictionary(), nullptr);
    EXPECT_EQ(translator.TranslateText("Run"), "Run");
}

// Log mode -------------------------------------------------------------------------------------

namespace {

// Each text tries one rule of the log format: a comma, quotes, a line break, an accelerator and a
// text of blanks only. The %s at the end takes further components. Only the button's caption is a
// translated item, yet the logs below also hold properties that are not listed.
const char* const kLoggedForm = R"(
object frmLog: TfrmMain
  Caption = 'Log form'
  object btnRun: TButton
    Caption = '&Run'
  end
  object Label1: TLabel
    Caption = 'a, b'
    Hint = 'Line one'#13#10'Line two'
  end
  object Label2: TLabel
    Caption = 'Say "Hi"'
  end
  object Edit1: TEdit
    Text = '   '
    PasswordChar = '*'
  end
  object XlCompTranslator1: TXlCompTranslator
    Dictionary = XlDictionary1
    OnTranslate = Translated
  end
  object XlDictionary1: TXlDictionary
    LogMode = True
    TranslatedItems.Strings = ('Prop.TButton.Caption')
  end%s
end)";

// Property keys, sorted and each written once, although two labels have a caption. The edit's Text
// is missing because it is blank and PasswordChar because it is no text; the read-only Version is
// included.
const char* const kPropLog =
    "Prop.TButton.Caption\r\nProp.TEdit.Version\r\nProp.TForm.Caption\r\n"
    "Prop.TLabel.Caption\r\nProp.TLabel.Hint\r\n";
// Every text stands twice, as source and as translation, so the file can be used as a table to
// fill in. An entry with a comma or quotes is quoted and its quotes are doubled; a line break
// becomes the characters \n\r, which keeps each entry on one line. The order is that of the
// finished lines, so the quoted ones come first.
const char* const kBaseLog =
    "\"a, b\",\"a, b\"\r\n\"Say \"\"Hi\"\"\",\"Say \"\"Hi\"\"\"\r\n&Run,&Run\r\n1.2,1.2\r\n"
    "Line one\\n\\rLine two,Line one\\n\\rLine two\r\nLog form,Log form\r\n";

class XlCompTranslatorLogTest : public TempDirTest {
protected:
    // Makes a new form at each call. Several calls in one test therefore act like repeated runs
    // that find the log files of the earlier ones.
    TfrmMain& LoadLoggedForm(const char* extra = "") {
        char text[2048];
        std::snprintf(text, sizeof text, kLoggedForm, extra);
        TfrmMain& form = app.CreateForm<TfrmMain>();
        form.RegisterMethod("Translated", TNotify([this](TObject*) { ++translations; }));
        form.Load(text);
        return form;
    }

    TApplication app;
    int translations = 0;
};

}  // namespace

TEST_F(XlCompTranslatorLogTest, WritesEveryNonBlankTextPropertyInsteadOfTranslating) {
    TfrmMain& form = LoadLoggedForm();
    EXPECT_EQ(ReadFile("prop.lng"), kPropLog);
    EXPECT_EQ(ReadFile("lbase.lng"), kBaseLog);
    // Log mode takes the place of the translation: the handler is not called and the translator
    // does not count as done. The switch sits on the dictionary here, not on the translator.
    EXPECT_EQ(translations, 0);
    EXPECT_FALSE(Child<TXlCompTranslator>(form, "XlCompTranslator1").Translated());
}

TEST_F(XlCompTranslatorLogTest, LaterRunsMergeIntoTheFilesInSortedOrder) {
    LoadLoggedForm();
    // The same texts again: lines already in the files are not added twice.
    LoadLoggedForm();
    EXPECT_EQ(ReadFile("prop.lng"), kPropLog);
    EXPECT_EQ(ReadFile("lbase.lng"), kBaseLog);

    // No component gives this line, so it survives only if the old content is read and merged
    // before the file is written.
    WriteFile("prop.lng", std::string(kPropLog) + "prop.tzebra.caption\r\n");
    // Adds a new text but no new property key, as the captions of labels are already listed; only
    // the second file grows.
    LoadLoggedForm("\n  object Label3: TLabel\n    Caption = 'Help'\n  end");
    EXPECT_EQ(ReadFile("prop.lng"), std::string(kPropLog) + "prop.tzebra.caption\r\n");
    std::string base = kBaseLog;
    // "Help" belongs between "1.2" and "Line one", so the new line has to be sorted in and not
    // appended.
    base.insert(base.find("Line one"), "Help,Help\r\n");
    EXPECT_EQ(ReadFile("lbase.lng"), base);
}

TEST_F(XlCompTranslatorLogTest, WithoutADictionaryTheTranslatorsOwnSwitchesRule) {
    TfrmMain& form = app.CreateForm<TfrmMain>();
    // With no dictionary to overrule it, the translator's own LogMode takes effect.
    form.Load(R"(
object frmMain: TfrmMain
  Caption = 'Orbanel Setup'
  object XlCompTranslator1: TXlCompTranslator
    LogMode = True
  end
end)");
    EXPECT_EQ(ReadFile("prop.lng"), "Prop.TForm.Caption\r\n");
    EXPECT_EQ(ReadFile("lbase.lng"), "Orbanel Setup,Orbanel Setup\r\n");
}

TEST_F(XlCompTranslatorLogTest, ALogFileThatCannotBeReadEndsTheLoading) {
    // A directory with the file's name exists but cannot be read as a file, which forces the
    // error.
    std::filesystem::create_directory("lbase.lng");
    EXPECT_THROW(LoadLoggedForm(), EFileError);
    // The error comes before the other log is written, so a failed run leaves no half of the pair
    // behind.
    EXPECT_FALSE(std::filesystem::exists("prop.lng"));
}
