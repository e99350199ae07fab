#include <gtest/gtest.h>

#include <filesystem>
#include <memory>
#include <string>
#include <vector>

#include "Application.h"
#include "Cp1250.h"
#include "TempDirFixture.h"
#include "TestControls.h"
#include "XlTranslator.h"

namespace {

// A dictionary for language ID holding Data, loaded.
std::unique_ptr<TXlDictionary> LoadedDictionary(const std::string& id, const TStringList& data) {
    auto dictionary = std::make_unique<TXlDictionary>(nullptr);
    dictionary->SetLangID(id);
    dictionary->SetLangData(data);
    dictionary->Load();
    return dictionary;
}

int MessageCount(const TXlDictionary& dictionary) {
    return dictionary.CurrentLanguage() ? dictionary.CurrentLanguage()->Messages->Count() : -1;
}

}  // namespace

TEST(XlTranslatorRoutines, StripContextDropsThePrefixUpToASingleHash) {
    struct Case {
        const char* text;
        const char* stripped;
    } cases[] = {
        {"Cancel", "Cancel"}, {"a#b", "b"},      {"a##b", "a#b"},          {"abc#", ""},
        {"Item #1", "1"},     {"#Lead", "Lead"}, {"memIntro#a##b", "a#b"}, {"x##y#z", "x#y#z"},
        {"##", "#"},
    };
    for (const Case& c : cases) EXPECT_EQ(StripContext(c.text), c.stripped) << c.text;
    EXPECT_EQ(RemoveAccelChars("&Save && E&xit"), "Save  Exit");
}

TEST(XlTranslatorRoutines, LineBreakEscapesAreTheReverseOfTheUsualOnes) {
    EXPECT_EQ(EscapeLineBreaks("can\r\nbe"), "can\\n\\rbe");
    EXPECT_EQ(EscapeLineBreaks("a\nb\rc"), "a\\rb\\nc");
    EXPECT_EQ(UnescapeLineBreaks("Line1\\n\\rLine2"), "Line1\r\nLine2");
    EXPECT_EQ(UnescapeLineBreaks("C:\\new\\rates"), "C:\rew\nates");  // no escape for "\"
    for (const char* text : {"", "one line", "two\r\nlines", "odd\n\rbreaks\r"})
        EXPECT_EQ(UnescapeLineBreaks(EscapeLineBreaks(text)), text);
}

TEST(XlTranslatorRoutines, MessagesAndLanguageRecordsKeepTheFirstKeyAndIgnoreCase) {
    TXlMsgDictionary messages;
    AddMessage(messages, "Save", "Zapisz");
    AddMessage(messages, "SAVE", "ZAPISZ");
    EXPECT_EQ(messages.Count(), 1);
    EXPECT_EQ(FindMessage(messages, "save"), "Zapisz");
    EXPECT_EQ(FindMessage(messages, "Open"), "");

    TXlLangDataList languages;
    TXlLangData* pl = AddLangData(languages, "PL", std::make_unique<TXlLangData>("PL"));
    EXPECT_EQ(FindLangData(languages, "pl"), pl);
    EXPECT_EQ(FindLangData(languages, "DE"), nullptr);
}

TEST(TXlDictionary, WithoutALanguageTextsOnlyLoseTheirContext) {
    TXlDictionary dictionary(nullptr);
    dictionary.Load();
    EXPECT_EQ(dictionary.CurrentLanguage(), nullptr);
    EXPECT_EQ(dictionary.Languages().Count(), 0);
    for (const char* text : {"Cancel", "&Run"}) EXPECT_EQ(dictionary.TranslateText(text), text);
    EXPECT_EQ(dictionary.TranslateText("a#b"), "b");
    EXPECT_EQ(dictionary.TranslateText("a##b"), "a#b");
    EXPECT_EQ(dictionary.TranslateText("abc#"), "");
    EXPECT_EQ(dictionary.TranslateContextText("memIntro", "Each report contains:"),
              "Each report contains:");
}

TEST(TXlDictionary, TranslatesTextsWithoutTheirAcceleratorsIgnoringCase) {
    auto dictionary = LoadedDictionary(
        "PL", TLines({"", Cp1250("\"Next\",\"&Następny\""),
                      Cp1250("\"memIntro#Each report contains:\",\"Każdy raport zawiera:\""),
                      "\"Save\",\"Zapisz\"", "\"SAVE\",\"ZAPISZ\"", "Open", "\"Empty\",\"\"",
                      "\"#Lead\",\"Prowadzenie\"", "\"a##b\",\"A#B\"",
                      Cp1250("\"Select this option if the error can\\n\\rbe repeated\","
                             "\"Wybierz \\n\\rpowtórzyć\""),
                      "Item #1,Pozycja #1"}));
    struct Case {
        const char* text;
        std::string translated;
    } cases[] = {
        {"Next", Cp1250("&Następny")},
        {"&Next", Cp1250("&Następny")},
        {"NEXT", Cp1250("&Następny")},
        {"Sa&ve", "Zapisz"},  // the first of two keys that differ in case wins
        {"Open", "Open"},     // a line with one field has an empty translation
        {"Empty", "Empty"},
        {"Each report contains:", "Each report contains:"},  // the row is for the memo only
        {"a##b", "A#B"},                                     // the translation is used as stored
        {"Select this option if the error can\r\nbe repeated", Cp1250("Wybierz \r\npowtórzyć")},
        {"Item #1", "Pozycja #1"},
        {"Missing #1", "1"},
    };
    for (const Case& c : cases)
        EXPECT_EQ(dictionary->TranslateText(c.text), c.translated) << c.text;
    EXPECT_EQ(dictionary->TranslateContextText("memIntro", "Each report contains:"),
              Cp1250("Każdy raport zawiera:"));
    EXPECT_EQ(dictionary->TranslateContextText("MEMINTRO", "each REPORT contains:"),
              Cp1250("Każdy raport zawiera:"));
    EXPECT_EQ(dictionary->TranslateContextText("", "Lead"), "Prowadzenie");
    EXPECT_EQ(dictionary->TranslateContextText("", "Other"), "Other");
}

TEST(TXlDictionary, AStoredKeyWithAnAcceleratorNeverMatches) {
    auto dictionary = LoadedDictionary("PL", TLines({"\"Sa&ve\",\"Zapisz\""}));
    EXPECT_EQ(MessageCount(*dictionary), 1);
    EXPECT_EQ(dictionary->TranslateText("Sa&ve"), "Sa&ve");
    EXPECT_EQ(dictionary->TranslateText("Save"), "Save");
}

class TXlDictionaryFiles : public TempDirTest {};

TEST_F(TXlDictionaryFiles, FileLinesComeBeforeLangDataLinesAndTheFirstKeyWins) {
    WriteFile("PL.lng",
              "\"Cancel\",\"&Anuluj\"\r\nRun,Uruchom\rClient,Klient z pliku\n"
              "\"Two\",\"Line1\\n\\rLine2\"");
    TXlDictionary dictionary(nullptr);
    dictionary.SetLangID("PL");
    dictionary.SetLangData(TLines({"\"Cancel\",\"Anuluj z danych\"", "Server,Serwer"}));
    EXPECT_EQ(dictionary.GetLangFileName(), "PL.lng");
    dictionary.Load();
    EXPECT_EQ(MessageCount(dictionary), 5);
    EXPECT_EQ(dictionary.TranslateText("Cancel"), "&Anuluj");
    EXPECT_EQ(dictionary.TranslateText("Run"), "Uruchom");
    EXPECT_EQ(dictionary.TranslateText("Client"), "Klient z pliku");
    EXPECT_EQ(dictionary.TranslateText("Server"), "Serwer");
    EXPECT_EQ(dictionary.TranslateText("Two"), "Line1\r\nLine2");
}

TEST_F(TXlDictionaryFiles, TheFileNameTakesTheLanguageID) {
    std::filesystem::create_directory("lang");
    WriteFile("lang/PL.txt", "Run,Uruchom\r\n");
    TXlDictionary dictionary(nullptr);
    dictionary.SetLangID("PL");
    dictionary.SetLangFileName("lang/%lang_id%.txt");
    EXPECT_EQ(dictionary.GetLangFileName(), "lang/PL.txt");
    dictionary.Load();
    EXPECT_EQ(dictionary.TranslateText("Run"), "Uruchom");

    dictionary.SetLangFileName("%LANG_ID%.lng");  // the placeholder is case-sensitive
    EXPECT_EQ(dictionary.GetLangFileName(), "%LANG_ID%.lng");
    dictionary.SetLangFileName("  ");
    EXPECT_EQ(dictionary.GetLangFileName(), "PL.lng");
}

TEST_F(TXlDictionaryFiles, SourcesDecideWhetherARecordIsMade) {
    auto fromData = std::make_unique<TXlDictionary>(nullptr);
    fromData->SetLangID("PL");
    fromData->SetLangFileName("missing.lng");
    fromData->SetLangData(TLines({"Run,Uruchom", "Cancel,Anuluj"}));
    fromData->Load();
    EXPECT_EQ(MessageCount(*fromData), 2);

    auto empty = LoadedDictionary("PL", TStringList());
    ASSERT_NE(empty->CurrentLanguage(), nullptr);
    EXPECT_EQ(empty->CurrentLanguage()->LangID, "PL");
    EXPECT_EQ(MessageCount(*empty), 0);
    EXPECT_EQ(empty->TranslateText("Run"), "Run");

    auto none = LoadedDictionary("", TStringList());
    EXPECT_FALSE(none->HasLangSource());
    EXPECT_EQ(none->Languages().Count(), 0);
    EXPECT_EQ(none->CurrentLanguage(), nullptr);

    auto withoutID = LoadedDictionary("", TLines({"Run,Uruchom"}));
    EXPECT_EQ(withoutID->TranslateText("Run"), "Uruchom");
}

TEST_F(TXlDictionaryFiles, ALanguageFileThatCannotBeReadRaisesAFileError) {
    std::filesystem::create_directory("PL.lng");
    TXlDictionary dictionary(nullptr);
    dictionary.SetLangID("PL");
    EXPECT_THROW(dictionary.Load(), EFileError);
}

TEST(TXlDictionary, LangIDSwitchesBetweenLoadedRecordsAndLoadsNothing) {
    auto dictionary = LoadedDictionary("PL", TLines({"Run,Uruchom", "a#b,x"}));
    TXlLangData* polish = dictionary->CurrentLanguage();
    dictionary->SetLangID("DE");
    EXPECT_EQ(dictionary->CurrentLanguage(), nullptr);
    EXPECT_EQ(dictionary->Languages().Count(), 1);
    EXPECT_EQ(dictionary->TranslateText("Run"), "Run");
    EXPECT_EQ(dictionary->TranslateText("a#b"), "b");
    dictionary->SetLangID("pl");
    EXPECT_EQ(dictionary->CurrentLanguage(), polish);
    EXPECT_EQ(dictionary->TranslateText("Run"), "Uruchom");
}

TEST(TXlDictionary, TranslatedItemsAreSortedUniqueAndMatchIgnoringCase) {
    TXlDictionary dictionary(nullptr);
    dictionary.SetTranslatedItems(TLines({"Prop.TForm.Caption", "Prop.TCombobox.Items",
                                          "Prop.TButton.Caption", "PROP.TBUTTON.CAPTION"}));
    const TStringList& items = dictionary.TranslatedItems();
    ASSERT_EQ(items.Count(), 3);
    EXPECT_EQ(items[0], "Prop.TButton.Caption");
    EXPECT_EQ(items[1], "Prop.TCombobox.Items");
    EXPECT_EQ(items[2], "Prop.TForm.Caption");
    EXPECT_TRUE(dictionary.IsTranslatedItem("Prop.TComboBox.Items"));
    EXPECT_FALSE(dictionary.IsTranslatedItem("Prop.TLabel.Caption"));
}

TEST(TXlDictionary, TheFirstLiveDictionaryIsTheDefaultAndNoOtherTakesItsPlace) {
    EXPECT_EQ(TXlDictionary::DefaultDictionary(), nullptr);
    auto first = std::make_unique<TXlDictionary>(nullptr);
    TXlDictionary second(nullptr);
    EXPECT_EQ(TXlDictionary::DefaultDictionary(), first.get());
    first.reset();
    EXPECT_EQ(TXlDictionary::DefaultDictionary(), nullptr);
    TXlDictionary third(nullptr);
    EXPECT_EQ(TXlDictionary::DefaultDictionary(), &third);
}

TEST(TXlDictionary, LoadsInItsLoadCompletionAfterOnLoadAndTellsItsTranslators) {
    TApplication app;
    TdmTest& module = app.CreateForm<TdmTest>();
    std::vector<std::string> journal;
    module.RegisterMethod("XlDictionary1Load", std::function<void(TObject*)>([&](TObject* sender) {
                              auto* dictionary = dynamic_cast<TXlDictionary*>(sender);
                              journal.push_back("OnLoad " + dictionary->LangFileName());
                              dictionary->SetLangData(TLines({"Run,Uruchom"}));
                          }));
    module.RegisterMethod("Translator1Translate",
                          std::function<void(TObject*)>([&](TObject* sender) {
                              auto* translator = dynamic_cast<TXlBaseTranslator*>(sender);
                              journal.push_back("OnTranslate " + translator->TranslateText("Run"));
                          }));
    module.Load(R"(
object dmTest: TdmTest
  object XlDictionary1: TXlDictionary
    LangID = 'PL'
    LangFileName = 'none-%lang_id%.lng'
    OnLoad = XlDictionary1Load
  end
  object Translator1: TXlCompTranslator
    OnTranslate = Translator1Translate
  end
end)");
    // The translator was registered at its construction and translated when the dictionary had
    // loaded; its own load completion found it translated already.
    EXPECT_EQ(journal,
              (std::vector<std::string>{"OnLoad none-%lang_id%.lng", "OnTranslate Uruchom"}));
    auto& dictionary = dynamic_cast<TXlDictionary&>(*module.Components(0));
    EXPECT_EQ(dictionary.TranslateText("Run"), "Uruchom");
}

TEST(TXlDictionary, ADisabledDictionaryLoadsNothingAndTellsNoTranslator) {
    TApplication app;
    TdmTest& module = app.CreateForm<TdmTest>();
    int translations = 0;
    module.RegisterMethod("Count",
                          std::function<void(TObject*)>([&](TObject*) { ++translations; }));
    module.Load(R"(
object dmTest: TdmTest
  object XlDictionary1: TXlDictionary
    Enabled = False
    LangID = 'PL'
    LangData.Strings = ('Run,Uruchom')
  end
  object Translator1: TXlCompTranslator
    OnTranslate = Count
  end
end)");
    EXPECT_EQ(translations, 0);
    auto& dictionary = dynamic_cast<TXlDictionary&>(*module.Components(0));
    EXPECT_EQ(dictionary.CurrentLanguage(), nullptr);
    EXPECT_EQ(dictionary.TranslateText("Run"), "Run");
}

TEST(TXlDictionary, ForgetsTranslatorsThatGoAway) {
    TApplication app;
    TdmTest& dictionaries = app.CreateForm<TdmTest>();
    TXlDictionary& dictionary = CreateComponent<TXlDictionary>(dictionaries);
    TdmTest& forms = app.CreateForm<TdmTest>();
    auto& near = CreateComponent<TXlCompTranslator>(dictionaries);
    auto& far = CreateComponent<TXlCompTranslator>(forms);
    EXPECT_EQ(dictionary.Translators(), (std::vector<TXlBaseTranslator*>{&near, &far}));
    app.FreeComponent(forms);
    dictionaries.FreeComponent(near);
    EXPECT_TRUE(dictionary.Translators().empty());
    dictionary.NotifyTranslators();
}
