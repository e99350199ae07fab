/*
 * Loads the Polish tables held by the data modules and checks their row counts, chosen
 * translations and their effect on a small form. A table goes from a module's KvStrHolder1 through
 * SetLangData into a TXlDictionary, and texts are translated only after Load. Expected texts with
 * Polish letters pass through Cp1250, so that they are compared in the encoding of the
 * translations. The wizard tests use the dictionary of its own module, while the selector test
 * builds one on the stack.
 */
#include <gtest/gtest.h>

#include <functional>
#include <string>
#include <vector>

#include "Application.h"
#include "Cp1250.h"
#include "TestControls.h"
#include "XlTranslator.h"
#include "udLangData.h"
#include "udLangDict.h"
#include "udOrbCaptions.h"

namespace {

// The lines of the wizard's two read-only memos as designed.
const std::vector<std::string> kIntroLines = {
    "This wizard will help you to send information about bug or suggestion.",
    "The report will be generated in the form of e-mail message which can be sent to the "
    "producer of %AppShortName%.",
    "",
    "Each report contains:",
    "",
    "-  Unique report ID - generated basing on computer's name and current time (but there is no "
    "way to read the computer name from this ID).",
    "   This parameter is used in case when you would like to know the status of bug fix for "
    "your report.",
    "-  Optional environment description - user decides, what kind of information he/she want to "
    "be reported. This information can be helpful for us in the process of error cause "
    "detection.",
    "-  Report title",
    "-  Report body",
    "",
    "Report can be a bug report or another type of feedback information.",
    "In particular, it can be an order for implementation of new functions.",
    "",
    "Important note: reports prepared in the non-standard format can be automatically rejected "
    "by our report verification system.",
    "Before sending the report please verify that it is not detected yet by any other person.",
};

// These lines serve as lookup keys, so they must match the table's rows, down to the spelling and
// the marks between percent signs. A line changed here may no longer find its row.
const std::vector<std::string> kFinalNotesLines = {
    "The report below should be sent by e-mail.",
    "If you press \"Send\" the default e-mail program will be executed",
    "After this operation please go to the message body and execute \"Paste\" / Ctrl+V.",
    "",
    "If the e-mail client program execution will fail you can open it manually - the report is "
    "now in the system's clippboard.",
    "In that case, all you have to do is to create a new message, set receiver's address to: "
    "\"%BugsAddress%\",",
    "in the subject put \"%AppShortName%\", and in the body of the message execute \"Paste\" or "
    "Ctrl+V.",
    "If you want to preview the contents of report, press \"Save\".",
};

// GoogleTest builds a new fixture for each test, so every test starts with an application that
// holds no modules or forms yet.
class PolishTablesTest : public ::testing::Test {
protected:
    // The wizard's dictionary module with the Polish table selected as its language.
    TXlDictionary& WizardDictionary() {
        TdmOrbCaptions& captions = app.CreateForm<TdmOrbCaptions>();
        TdmLangDict& langDict = app.CreateForm<TdmLangDict>();
        TXlDictionary& dictionary = *langDict.XlDictionary1;
        // The language and its rows are set first, because Load makes the current language from
        // them.
        dictionary.SetLangID("PL");
        dictionary.SetLangData(captions.KvStrHolder1->StrData());
        dictionary.Load();
        return dictionary;
    }

    TApplication app;
};

}  // namespace

TEST_F(PolishTablesTest, TheWizardsDictionaryModuleListsTheKeysAndLoadsNoLanguage) {
    TdmLangDict& module = app.CreateForm<TdmLangDict>();
    EXPECT_EQ(module.Name(), "dmLangDict");
    ASSERT_NE(module.XlDictionary1, nullptr);
    TXlDictionary& dictionary = *module.XlDictionary1;
    EXPECT_EQ(TXlDictionary::DefaultDictionary(), &dictionary);
    EXPECT_EQ(dictionary.TranslatedItems().Count(), 36);
    EXPECT_TRUE(dictionary.IsTranslatedItem("Prop.TComboBox.Items"));
    EXPECT_TRUE(dictionary.IsTranslatedItem("Prop.TLMDCheckGroupButton.Caption"));
    // The list names the button class of the LMD check group but not TGroupButton, so under this
    // dictionary the captions of plain radio buttons are not translated.
    EXPECT_FALSE(dictionary.IsTranslatedItem("Prop.TGroupButton.Caption"));
    EXPECT_TRUE(dictionary.OnLoad);
    // Creating the module selects no language, and without one a lookup returns its argument
    // unchanged.
    EXPECT_EQ(dictionary.CurrentLanguage(), nullptr);
    EXPECT_EQ(dictionary.TranslateText("Cancel"), "Cancel");
}

TEST_F(PolishTablesTest, TheWizardsTableHasARowForEveryMemoLineAndQuirksThatStillRead) {
    TdmOrbCaptions& captions = app.CreateForm<TdmOrbCaptions>();
    const TStringList& rows = captions.KvStrHolder1->StrData();
    ASSERT_EQ(rows.Count(), 61);
    EXPECT_EQ(rows[0], "");

    // Creates a second caption module for itself; the rows checked above belong to the first.
    TXlDictionary& dictionary = WizardDictionary();
    EXPECT_EQ(dictionary.CurrentLanguage()->Messages->Count(), 61);  // 60 keys and the empty one
    int contextRows = 0;
    for (const auto& [memo, lines] :
         {std::pair{"memIntro", &kIntroLines}, std::pair{"memFinalNotes", &kFinalNotesLines}}) {
        for (const std::string& line : *lines) {
            // The memo's name is the context of the lookup: a row for it has the name, a # and the
            // line as its key.
            std::string translated = dictionary.TranslateContextText(memo, line);
            // Blank lines are only spacing in the memo and must stay blank; they are left out of
            // the count below.
            if (line.empty()) {
                EXPECT_EQ(translated, "");
                continue;
            }
            ++contextRows;
            // A result that differs from the source proves that a row was found. The exact wording
            // is checked only for the few texts below.
            EXPECT_NE(translated, line) << memo << ": " << line;
            EXPECT_EQ(dictionary.TranslateText(line), line);  // the rows need the memo's name
        }
    }
    // Twelve lines of the intro and seven of the final notes are not empty. The count also guards
    // against a loop that checked nothing.
    EXPECT_EQ(contextRows, 19);
    EXPECT_EQ(dictionary.TranslateContextText("memFinalNotes", kFinalNotesLines[1]),
              Cp1250("Po naciśnięciu klawisza \"Wyślij\" otworzy się domyśly program pocztowy"));
    EXPECT_EQ(dictionary.TranslateText("Order for functionality"),
              Cp1250("Zamówienie na funkcjonalność"));
    // The ampersand marks the accelerator letter. It comes from the translation, as the source
    // text here has none.
    EXPECT_EQ(dictionary.TranslateText("Close"), "Za&mknij");
    // A file dialog splits such a filter at the bars, so the patterns and the number of parts have
    // to come through the translation unchanged.
    EXPECT_EQ(dictionary.TranslateText("XML files (*.xml)|*.xml|All files (*.*)|*.*"),
              "Pliki XML (*.xml)|*.xml|Wszystkie pliki (*.*)|*.*");
}

TEST_F(PolishTablesTest, TheWizardsTableTranslatesASmallWizardForm) {
    // Loaded before the form is read, since the translator in the form works during Load. The
    // definition names no dictionary for it, so it has to find this one by itself.
    TXlDictionary& dictionary = WizardDictionary();
    TfrmMainBugReporter& form = app.CreateForm<TfrmMainBugReporter>();
    // Registered before Load, because the definition refers to the handler by name. The handler
    // covers what the translator's own walk leaves alone: memo lines and combo items are string
    // lists, not text properties.
    form.RegisterMethod(
        "XlCompTransTranslate", std::function<void(TObject*)>([&](TObject* sender) {
            auto& translator = dynamic_cast<TXlCompTranslator&>(*sender);
            auto& memo = dynamic_cast<TMemo&>(*form.FindComponent("memIntro"));
            // Gives the memo's writable list, so the lines are replaced in place and their number
            // stays the same.
            TStringList& lines = memo.EditLines();
            for (int i = 0; i < lines.Count(); ++i)
                lines.SetStrings(i, translator.TranslateContextText(memo.Name(), lines[i]));
            // Items are looked up without a context, whereas the memo lines above need the memo's
            // name.
            auto& combo = dynamic_cast<TComboBox&>(*form.FindComponent("comFeedbackType"));
            TStringList& items = combo.EditItems();
            for (int i = 0; i < items.Count(); ++i) {
                std::string text = translator.TranslateText(items[i]);
                // Writes only a text that changed, so an item without a row is not touched.
                if (text != items[i]) items.SetStrings(i, text);
            }
        }));
    // In this notation #13#10 between quoted pieces adds a carriage return and a line feed, and
    // two quotes inside a string stand for one. Both have to be resolved before a text can match
    // its key.
    form.Load(R"(
object frmMainBugReporter: TfrmMainBugReporter
  Caption = 'Orbanel - send bug report / suggestion'
  object memIntro: TMemo
    Lines.Strings = (
      'Each report contains:'
      ''
      '-  Report title')
  end
  object Label1: TLabel
    Caption = 'Report identifier'
  end
  object chkMultiMachineBug: TLMDCheckBox
    Caption = 'Error occurs on several computers'
    Hint = 'Select this option if the error can'#13#10'be repeated on several computers'
  end
  object chkLogIncluded: TLMDCheckBox
    Caption = 'Yes, I''ve included part of'#13#10'application''s log'
  end
  object btnCancel: TButton
    Caption = '&Cancel'
  end
  object btnNext: TButton
    Caption = 'Ne&xt'
  end
  object comFeedbackType: TComboBox
    Items.Strings = (
      'Information'
      'Order for functionality')
  end
  object XlCompTrans: TXlCompTranslator
    OnTranslate = XlCompTransTranslate
  end
end)");
    // The translator has registered itself with the dictionary, although the form did not name
    // one.
    EXPECT_EQ(dictionary.Translators().size(), 1u);
    auto child = [&](const char* name) { return form.FindComponent(name); };
    EXPECT_EQ(form.Caption, Cp1250("Orbanel - wyślij raport o błędzie / sugestię"));
    EXPECT_EQ(dynamic_cast<TLabel&>(*child("Label1")).Caption(), "Identyfikator raportu");
    auto& multi = dynamic_cast<TLMDCheckBox&>(*child("chkMultiMachineBug"));
    EXPECT_EQ(multi.Caption, Cp1250("Błąd występuje na kilku komputerach"));
    // The source has a line break too, so a key may span lines. The translation brings its own
    // break, here with a space before it.
    EXPECT_EQ(
        multi.Hint,
        Cp1250("Wybierz tę opcję, jeśli błąd można \r\npowtórzyć na kilku różnych maszynach"));
    EXPECT_EQ(dynamic_cast<TLMDCheckBox&>(*child("chkLogIncluded")).Caption,
              Cp1250("Tak, dołączyłem fragment\r\ndziennika aplikacji"));
    EXPECT_EQ(dynamic_cast<TButton&>(*child("btnCancel")).Caption, "&Anuluj");
    // The accelerator moves from the x of "Ne&xt" to the first letter: the translation's mark
    // replaces the one in the source.
    EXPECT_EQ(dynamic_cast<TButton&>(*child("btnNext")).Caption, Cp1250("&Następny"));
    const TStringList& memo = dynamic_cast<TMemo&>(*child("memIntro")).Lines();
    EXPECT_EQ(memo[0], Cp1250("Każdy raport zawiera:"));
    EXPECT_EQ(memo[1], "");
    EXPECT_EQ(memo[2], Cp1250("-  Tytuł raportu"));
    const TStringList& items = dynamic_cast<TComboBox&>(*child("comFeedbackType")).Items();
    EXPECT_EQ(items[0], "Informacja");
    EXPECT_EQ(items[1], Cp1250("Zamówienie na funkcjonalność"));
}

TEST_F(PolishTablesTest, TheSelectorsTableNamesTheInstallerFolders) {
    TdmLangData& module = app.CreateForm<TdmLangData>();
    const TStringList& rows = module.KvStrHolder1->StrData();
    ASSERT_EQ(rows.Count(), 10);
    // As in the wizard's table, the first row is empty.
    EXPECT_EQ(rows[0], "");
    // Has no owner and ends with the test, before the fixture's application. No translated items
    // are set, since TranslateText works without them.
    TXlDictionary dictionary(nullptr);
    dictionary.SetLangID("PL");
    dictionary.SetLangData(rows);
    dictionary.Load();
    EXPECT_EQ(dictionary.TranslateText("Server"), "Serwer");
    EXPECT_EQ(dictionary.TranslateText("Client"), "Klient");
    EXPECT_EQ(dictionary.TranslateText("Browse setup files"), Cp1250("Przeglądaj pliki"));
    // The mark of the source is not carried over: this translation has none, so the result has no
    // accelerator.
    EXPECT_EQ(dictionary.TranslateText("&Run"), "Uruchom");
}
