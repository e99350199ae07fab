/*
 * These tests pin how a dictionary of user interface texts is filled and asked. Loading takes
 * lines from a language file and then from data set in code, and puts them into one record per
 * language ID, sorted without regard to case. A lookup drops the accelerators of the asked text,
 * searches the current record, and falls back to the text without its context prefix. Source
 * properties are set before the load, since a later change of the ID switches between records
 * already loaded. The last tests cover what dictionaries share with the program: the default
 * dictionary, and the translators told when a load is done.
 */
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <memory>
#include <string>
#include <vector>

#include "AnsiCodePage.h"
#include "Application.h"
#include "Cp1250.h"
#include "TempDirFixture.h"
#include "TestControls.h"
#include "XlTranslator.h"

#ifndef _WIN32
#include <sys/stat.h>
#endif

namespace {

// A dictionary for language ID holding Data, loaded.
std::unique_ptr<TXlDictionary> LoadedDictionary(const std::string& id, const TStringList& data) {
    // The ID and the data have to be in place before Load, which builds the record from them. The
    // null argument leaves the dictionary without an owner, so the returned pointer is what keeps
    // it alive.
    auto dictionary = std::make_unique<TXlDictionary>(nullptr);
    dictionary->SetLangID(id);
    dictionary->SetLangData(data);
    dictionary->Load();
    return dictionary;
}

// Gives -1 when no language is current, so that a test can tell a missing record from a record
// with 0 messages.
int MessageCount(const TXlDictionary& dictionary) {
    return dictionary.CurrentLanguage() ? dictionary.CurrentLanguage()->Messages->Count() : -1;
}

}  // namespace

// The first hash decides. A single one ends a context, which is dropped; a doubled one stands for
// a literal hash, so the text has no context and later single hashes stay: "x##y#z" gives "x#y#z",
// not "z". After a dropped context a doubled hash still shrinks to one, as in "memIntro#a##b".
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
    // Each ampersand goes, a doubled one too, so the two spaces around "&&" are left side by side.
    EXPECT_EQ(RemoveAccelChars("&Save && E&xit"), "Save  Exit");
}

TEST(XlTranslatorRoutines, LineBreakEscapesAreTheReverseOfTheUsualOnes) {
    // A carriage return is written as \n and a line feed as \r, so a Windows line end becomes
    // \n\r. Language files store their line breaks in this form.
    EXPECT_EQ(EscapeLineBreaks("can\r\nbe"), "can\\n\\rbe");
    EXPECT_EQ(EscapeLineBreaks("a\nb\rc"), "a\\rb\\nc");
    EXPECT_EQ(UnescapeLineBreaks("Line1\\n\\rLine2"), "Line1\r\nLine2");
    // The \n of "\new" turns into a carriage return and the \r of "\rates" into a line feed, so a
    // path in a language file is altered when read.
    EXPECT_EQ(UnescapeLineBreaks("C:\\new\\rates"), "C:\rew\nates");  // no escape for "\"
    // Escaping and unescaping cancel out for these texts, lone and swapped breaks included; none
    // of them holds a backslash of its own.
    for (const char* text : {"", "one line", "two\r\nlines", "odd\n\rbreaks\r"})
        EXPECT_EQ(UnescapeLineBreaks(EscapeLineBreaks(text)), text);
}

TEST(XlTranslatorRoutines, MessagesAndLanguageRecordsKeepTheFirstKeyAndIgnoreCase) {
    TXlMsgDictionary messages;
    AddMessage(messages, "Save", "Zapisz");
    AddMessage(messages, "SAVE", "ZAPISZ");
    // The second key differs in case alone, so it adds no entry and doesn't replace the first
    // translation.
    EXPECT_EQ(messages.Count(), 1);
    EXPECT_EQ(FindMessage(messages, "save"), "Zapisz");
    // A key that isn't there gives an empty string, the same answer as a key stored with an empty
    // translation.
    EXPECT_EQ(FindMessage(messages, "Open"), "");

    TXlLangDataList languages;
    // The list takes ownership of the record and hands back a plain pointer, which stays usable as
    // long as the list holds the record.
    TXlLangData* pl = AddLangData(languages, "PL", std::make_unique<TXlLangData>("PL"));
    EXPECT_EQ(FindLangData(languages, "pl"), pl);
    EXPECT_EQ(FindLangData(languages, "DE"), nullptr);
}

TEST(TXlDictionary, WithoutALanguageTextsOnlyLoseTheirContext) {
    TXlDictionary dictionary(nullptr);
    dictionary.Load();
    EXPECT_EQ(dictionary.CurrentLanguage(), nullptr);
    EXPECT_EQ(dictionary.Languages().Count(), 0);
    // The fallback removes the context but keeps the accelerator: "&Run" comes back whole,
    // although a lookup would search for "Run".
    for (const char* text : {"Cancel", "&Run"}) EXPECT_EQ(dictionary.TranslateText(text), text);
    EXPECT_EQ(dictionary.TranslateText("a#b"), "b");
    EXPECT_EQ(dictionary.TranslateText("a##b"), "a#b");
    EXPECT_EQ(dictionary.TranslateText("abc#"), "");
    // When a text asked with a context isn't found, the bare text comes back and the context
    // doesn't show.
    EXPECT_EQ(dictionary.TranslateContextText("memIntro", "Each report contains:"),
              "Each report contains:");
}

TEST(TXlDictionary, TranslatesTextsWithoutTheirAcceleratorsIgnoringCase) {
    // Each line holds a source text and its translation, split by a comma, with quotes optional. A
    // context stays part of the stored key, and the escaped line breaks of both fields are decoded
    // on loading.
    auto dictionary = LoadedDictionary(
        "PL", TLines({"", Cp1250("\"Next\",\"&Następny\""),
                      Cp1250("\"memIntro#Each report contains:\",\"Każdy raport zawiera:\""),
                      "\"Save\",\"Zapisz\"", "\"SAVE\",\"ZAPISZ\"", "Open", "\"Empty\",\"\"",
                      "\"#Lead\",\"Prowadzenie\"", "\"a##b\",\"A#B\"",
                      Cp1250("\"Select this option if the error can\\n\\rbe repeated\","
                             "\"Wybierz \\n\\rpowtórzyć\""),
                      "Item #1,Pozycja #1"}));
    // The whole text is searched before any context is stripped: "Item #1" finds its row, while
    // "Missing #1" has none and falls back to "1". An empty translation counts as not found, so
    // "Empty" returns itself. The accelerator in a result comes from the stored translation, not
    // from the asked text.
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
    // Case is ignored in the context as well as in the text, because both form one key,
    // "memIntro#Each report contains:".
    EXPECT_EQ(dictionary->TranslateContextText("MEMINTRO", "each REPORT contains:"),
              Cp1250("Każdy raport zawiera:"));
    // An empty context still puts the hash in front, so this asks for the row "#Lead"; a plain
    // "Lead" would not match that key.
    EXPECT_EQ(dictionary->TranslateContextText("", "Lead"), "Prowadzenie");
    EXPECT_EQ(dictionary->TranslateContextText("", "Other"), "Other");
}

// Accelerators are removed from the asked text but not from stored keys. Asking for "Sa&ve"
// searches for "Save", which differs from the stored "Sa&ve", so source texts in a language file
// must be written without ampersands.
TEST(TXlDictionary, AStoredKeyWithAnAcceleratorNeverMatches) {
    auto dictionary = LoadedDictionary("PL", TLines({"\"Sa&ve\",\"Zapisz\""}));
    // The row itself was loaded, so the misses below come from the comparison and not from a
    // rejected line.
    EXPECT_EQ(MessageCount(*dictionary), 1);
    EXPECT_EQ(dictionary->TranslateText("Sa&ve"), "Sa&ve");
    EXPECT_EQ(dictionary->TranslateText("Save"), "Save");
}

// Gives each test a folder of its own, in which the relative names used by the test and by the
// dictionary meet.
class TXlDictionaryFiles : public TempDirTest {};

TEST_F(TXlDictionaryFiles, FileLinesComeBeforeLangDataLinesAndTheFirstKeyWins) {
    // The lines end in turn with CR LF, a lone CR, a lone LF and the end of the file; all four
    // must be read as separate lines.
    WriteFile("PL.lng",
              "\"Cancel\",\"&Anuluj\"\r\nRun,Uruchom\rClient,Klient z pliku\n"
              "\"Two\",\"Line1\\n\\rLine2\"");
    TXlDictionary dictionary(nullptr);
    dictionary.SetLangID("PL");
    dictionary.SetLangData(TLines({"\"Cancel\",\"Anuluj z danych\"", "Server,Serwer"}));
    // With no file name set, the name is the language ID followed by ".lng".
    EXPECT_EQ(dictionary.GetLangFileName(), "PL.lng");
    dictionary.Load();
    // Four keys from the file and two from the data, less the repeated "Cancel", make 5.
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
    // The placeholder is filled in with the current ID when the effective name is asked for,
    // whether or not such a file exists.
    dictionary.SetLangFileName("lang/%lang_id%.txt");
    EXPECT_EQ(dictionary.GetLangFileName(), "lang/PL.txt");
    dictionary.Load();
    EXPECT_EQ(dictionary.TranslateText("Run"), "Uruchom");

    dictionary.SetLangFileName("%LANG_ID%.lng");  // the placeholder is case-sensitive
    EXPECT_EQ(dictionary.GetLangFileName(), "%LANG_ID%.lng");
    // A name of blanks counts as no name and brings back the default.
    dictionary.SetLangFileName("  ");
    EXPECT_EQ(dictionary.GetLangFileName(), "PL.lng");
}

TEST_F(TXlDictionaryFiles, SourcesDecideWhetherARecordIsMade) {
    auto fromData = std::make_unique<TXlDictionary>(nullptr);
    fromData->SetLangID("PL");
    // A missing file is no error; the load goes on with the data lines.
    fromData->SetLangFileName("missing.lng");
    fromData->SetLangData(TLines({"Run,Uruchom", "Cancel,Anuluj"}));
    fromData->Load();
    EXPECT_EQ(MessageCount(*fromData), 2);

    // An ID alone is enough for a record, even with no file and no data. The record is empty, so
    // texts fall back to themselves.
    auto empty = LoadedDictionary("PL", TStringList());
    ASSERT_NE(empty->CurrentLanguage(), nullptr);
    EXPECT_EQ(empty->CurrentLanguage()->LangID, "PL");
    EXPECT_EQ(MessageCount(*empty), 0);
    EXPECT_EQ(empty->TranslateText("Run"), "Run");

    // With neither an ID nor data there is no source, and the load makes no record at all.
    auto none = LoadedDictionary("", TStringList());
    EXPECT_FALSE(none->HasLangSource());
    EXPECT_EQ(none->Languages().Count(), 0);
    EXPECT_EQ(none->CurrentLanguage(), nullptr);

    // Data without an ID still makes a record, and it is the current one because the dictionary's
    // ID is empty too.
    auto withoutID = LoadedDictionary("", TLines({"Run,Uruchom"}));
    EXPECT_EQ(withoutID->TranslateText("Run"), "Uruchom");
}

// A folder of the language file's name is no language file: LangData still loads.
TEST_F(TXlDictionaryFiles, AFolderOfTheFilesNameCountsAsAMissingFile) {
    // The first folder blocks the default name used for the empty entry below; the second blocks
    // both spellings of the "lang" path.
    std::filesystem::create_directories("PL.lng");
    std::filesystem::create_directories("lang/PL.txt");
    for (const char* name : {"", "lang\\%lang_id%.txt", "lang/%lang_id%.txt"}) {
        TXlDictionary dictionary(nullptr);
        dictionary.SetLangID("PL");
        dictionary.SetLangFileName(name);
        dictionary.SetLangData(TLines({"Run,Uruchom"}));
        ASSERT_NO_THROW(dictionary.Load()) << name;
        EXPECT_EQ(dictionary.TranslateText("Run"), "Uruchom") << name;
    }
}

#ifndef _WIN32
TEST_F(TXlDictionaryFiles, ALanguageFileThatCannotBeReadRaisesAFileError) {
    // A pipe exists but is neither a regular file nor a folder, so it must raise an error and not
    // pass as missing. Opening a pipe for reading normally waits for a writer, and none comes
    // here.
    ASSERT_EQ(::mkfifo("PL.lng", 0600), 0);  // there, but no file to read
    TXlDictionary dictionary(nullptr);
    dictionary.SetLangID("PL");
    EXPECT_THROW(dictionary.Load(), EFileError);
}

// On Linux a name written with Windows separators names the file below its folder; the name
// itself stays as written.
TEST_F(TXlDictionaryFiles, WindowsSeparatorsNameTheHostsFolders) {
    std::filesystem::create_directories("lang/sub");
    WriteFile("lang/sub/PL.txt", "Run,Uruchom\r\n");
    // A backslash is an ordinary character in a Linux file name. Unless the separators are
    // converted when the file is looked up, these names would point to no file, and "Run" would
    // stay untranslated.
    struct Case {
        const char* langFileName;
        const char* fileName;
    } const cases[] = {{"lang\\sub\\%lang_id%.txt", "lang\\sub\\PL.txt"},
                       {"lang/sub\\%lang_id%.txt", "lang/sub\\PL.txt"}};
    for (const Case& c : cases) {
        TXlDictionary dictionary(nullptr);
        dictionary.SetLangID("PL");
        dictionary.SetLangFileName(c.langFileName);
        EXPECT_EQ(dictionary.GetLangFileName(), c.fileName);
        dictionary.Load();
        EXPECT_EQ(dictionary.TranslateText("Run"), "Uruchom") << c.langFileName;
    }
}

// A file larger than memory allows ends in the file error (a sparse file: no disk is used).
TEST_F(TXlDictionaryFiles, AFileLargerThanMemoryRaisesAFileError) {
#if defined(__SANITIZE_ADDRESS__)
    GTEST_SKIP() << "the address sanitizer ends the program on an allocation it cannot make";
#endif
    std::ifstream overcommit("/proc/sys/vm/overcommit_memory");
    int mode = 0;
    // In mode 1 the huge allocation would succeed, and the read would then fill real memory in
    // place of failing at once.
    if (overcommit >> mode && mode == 1)
        GTEST_SKIP() << "the system grants every allocation; reading would fill the memory";
    std::ofstream("PL.lng").close();
    std::error_code error;
    // Tries 1 EiB first and then 15 TiB, for file systems with a lower limit on file size, such as
    // 16 TiB. A successful resize clears the error, so after the loop it tells whether either size
    // was accepted.
    for (std::uintmax_t size : {std::uintmax_t{1} << 60, std::uintmax_t{15} << 40}) {
        std::filesystem::resize_file("PL.lng", size, error);
        if (!error) break;
    }
    if (error) GTEST_SKIP() << "the file system holds no file that large";
    TXlDictionary dictionary(nullptr);
    dictionary.SetLangID("PL");
    // The failed allocation has to surface as the file error and not as std::bad_alloc, so callers
    // handle one kind of exception for unreadable files.
    EXPECT_THROW(dictionary.Load(), EFileError);
}
#endif

// Many lines load by sorting once; the first of keys equal without case still wins, and lines
// that repeat a key (empty lines too) add nothing.
TEST_F(TXlDictionaryFiles, LargeFilesKeepTheFirstOfEachKey) {
    constexpr int kLines = 200000;
    std::string text;
    // The keys are written from the highest number down, so they don't arrive in sorted order.
    for (int i = kLines; i > 0; --i)
        text += "Key" + std::to_string(i) + ",T" + std::to_string(i) + "\r\n";
    // Two late spellings of "Key7" and four million empty lines follow. They must neither replace
    // an entry nor slow the load by being inserted one by one.
    text += "KEY7,later\r\nkey7,later\r\n" + std::string(4000000, '\n');
    WriteFile("PL.lng", text);
    TXlDictionary dictionary(nullptr);
    dictionary.SetLangID("PL");
    dictionary.SetLangData(TLines({"key1,from data", "Extra,Dodatkowy"}));
    dictionary.Load();
    // The file gives 200000 numbered keys and one empty key, and the data adds "Extra"; "key1"
    // from the data loses to "Key1" from the file. That makes 200002.
    EXPECT_EQ(MessageCount(dictionary), kLines + 2);  // the empty key once, Extra
    for (int i : {1, 7, 99999, kLines})
        EXPECT_EQ(dictionary.TranslateText("kEY" + std::to_string(i)), "T" + std::to_string(i));
    EXPECT_EQ(dictionary.TranslateText("Extra"), "Dodatkowy");
    const TXlMsgDictionary& messages = *dictionary.CurrentLanguage()->Messages;
    // Each key must be strictly less than the next in the comparison without case, which proves
    // both the order and that no key occurs twice.
    for (int i = 1; i < messages.Count(); ++i)
        ASSERT_LT(KvCompareText(messages.Keys(i - 1), messages.Keys(i)), 0) << i;
}

// Keys fold by the letters of the code page in use: Polish capitals in 1250, Cyrillic in 1251.
TEST(TXlDictionary, KeysMatchWithoutCaseByTheLettersOfTheCodePage) {
    // Texts are held as bytes, so the code page decides which bytes are a pair of cases. In 1250
    // the letters "ł" and "Ł" are B3 and A3; in 1252 these bytes are a superscript three and a
    // pound sign, which don't fold into each other.
    struct Case {
        unsigned codePage;
        std::string stored;
        std::string asked;
        bool found;
    } const cases[] = {
        {1250, Cp1250("łódź"), Cp1250("ŁÓDŹ"), true},
        {1250, Cp1250("Zażółć gęślą jaźń"), Cp1250("ZAŻÓŁĆ GĘŚLĄ JAŹŃ"), true},
        {1251, "\xEC\xEE\xF1\xEA\xE2\xE0", "\xCC\xCE\xD1\xCA\xC2\xC0", true},  // москва
        // The same bytes are no pair of letters in the Western code page.
        {1252, Cp1250("łódź"), Cp1250("ŁÓDŹ"), false},
    };
    for (const Case& c : cases) {
        // The code page has to be set before the load, which sorts the keys, and stay the same for
        // the lookup. With another folding in between, the stored order and the search could
        // disagree.
        TAnsiCodePageOverride codePage(c.codePage);
        auto dictionary = LoadedDictionary("PL", TLines({c.stored + ",ok"}));
        EXPECT_EQ(dictionary->TranslateText(c.asked), c.found ? "ok" : StripContext(c.asked))
            << c.codePage << " " << c.asked;
    }
}

TEST(TXlDictionary, LangIDSwitchesBetweenLoadedRecordsAndLoadsNothing) {
    auto dictionary = LoadedDictionary("PL", TLines({"Run,Uruchom", "a#b,x"}));
    // Kept to show by identity that switching back finds this same record and doesn't build a new
    // one.
    TXlLangData* polish = dictionary->CurrentLanguage();
    // No record was loaded for this ID, so none is current and texts fall back; the Polish record
    // stays in the list.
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
    // The last item equals the third without case and is dropped, so 4 items become 3, and the
    // spelling that came first is kept.
    dictionary.SetTranslatedItems(TLines({"Prop.TForm.Caption", "Prop.TCombobox.Items",
                                          "Prop.TButton.Caption", "PROP.TBUTTON.CAPTION"}));
    const TStringList& items = dictionary.TranslatedItems();
    ASSERT_EQ(items.Count(), 3);
    EXPECT_EQ(items[0], "Prop.TButton.Caption");
    EXPECT_EQ(items[1], "Prop.TCombobox.Items");
    EXPECT_EQ(items[2], "Prop.TForm.Caption");
    // The stored item is spelled "TCombobox", so this match depends on ignoring case.
    EXPECT_TRUE(dictionary.IsTranslatedItem("Prop.TComboBox.Items"));
    EXPECT_FALSE(dictionary.IsTranslatedItem("Prop.TLabel.Caption"));
}

TEST(TXlDictionary, TheFirstLiveDictionaryIsTheDefaultAndNoOtherTakesItsPlace) {
    // The default is shared by the whole program, so this holds only if the other tests in the
    // process leave no dictionary alive.
    EXPECT_EQ(TXlDictionary::DefaultDictionary(), nullptr);
    auto first = std::make_unique<TXlDictionary>(nullptr);
    TXlDictionary second(nullptr);
    EXPECT_EQ(TXlDictionary::DefaultDictionary(), first.get());
    // The second dictionary is still alive but isn't promoted. The place stays empty until a
    // dictionary is constructed, and the third then takes it.
    first.reset();
    EXPECT_EQ(TXlDictionary::DefaultDictionary(), nullptr);
    TXlDictionary third(nullptr);
    EXPECT_EQ(TXlDictionary::DefaultDictionary(), &third);
}

TEST(TXlDictionary, LoadsInItsLoadCompletionAfterOnLoadAndTellsItsTranslators) {
    TApplication app;
    TdmTest& module = app.CreateForm<TdmTest>();
    std::vector<std::string> journal;
    // Handlers are registered before the form text is loaded, because the text refers to them by
    // name.
    module.RegisterMethod("XlDictionary1Load", std::function<void(TObject*)>([&](TObject* sender) {
                              auto* dictionary = dynamic_cast<TXlDictionary*>(sender);
                              // This property still shows the placeholder as written, unlike the
                              // effective name, which has the ID filled in.
                              journal.push_back("OnLoad " + dictionary->LangFileName());
                              // Data set in this handler is still in time, since the dictionary
                              // reads its sources after the handler returns.
                              dictionary->SetLangData(TLines({"Run,Uruchom"}));
                          }));
    module.RegisterMethod("Translator1Translate",
                          std::function<void(TObject*)>([&](TObject* sender) {
                              auto* translator = dynamic_cast<TXlBaseTranslator*>(sender);
                              journal.push_back("OnTranslate " + translator->TranslateText("Run"));
                          }));
    // The named language file doesn't exist, so "Uruchom" can come from the handler's data alone.
    // The translator names no dictionary and still gets its text from this one.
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
    // The dictionary comes first in the form text, so it is component 0; the cast to a reference
    // throws if that changes.
    auto& dictionary = dynamic_cast<TXlDictionary&>(*module.Components(0));
    EXPECT_EQ(dictionary.TranslateText("Run"), "Uruchom");
}

// Being disabled wins over a valid ID and data: no record is made, and the translator isn't run by
// its own load completion either.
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
    // The dictionary and the near translator share an owner, while the far one belongs to another
    // form. Both register at construction, in that order.
    TXlDictionary& dictionary = CreateComponent<TXlDictionary>(dictionaries);
    TdmTest& forms = app.CreateForm<TdmTest>();
    auto& near = CreateComponent<TXlCompTranslator>(dictionaries);
    auto& far = CreateComponent<TXlCompTranslator>(forms);
    EXPECT_EQ(dictionary.Translators(), (std::vector<TXlBaseTranslator*>{&near, &far}));
    // One translator goes with its whole form and the other is freed singly; both ways must take
    // it off the dictionary's list.
    app.FreeComponent(forms);
    dictionaries.FreeComponent(near);
    EXPECT_TRUE(dictionary.Translators().empty());
    // A pointer left in the list would be followed here after its translator was freed; with the
    // list empty, the call does nothing.
    dictionary.NotifyTranslators();
}
