/*
 * Translates the text properties of live components through messages read from a language file and
 * from lines stored in the dictionary component. Once loaded, an enabled dictionary reads its
 * language and then calls the translators registered with it. A component translator walks its
 * owner's component tree and rewrites the properties whose "Prop.class.name" key is listed as
 * translated. A translator without a dictionary of its own uses the process-wide default one. In
 * log mode the component translator collects property keys and texts into two sorted files.
 */
#include "XlTranslator.h"

#include <algorithm>
#include <filesystem>
#include <fstream>
#include <new>
#include <stdexcept>
#include <system_error>
#include <unordered_set>

#include "Application.h"
#include "CSVUtils.h"
#include "ComponentClasses.h"
#include "FileText.h"
#include "KvGenUtils.h"
#include "RttiPropInfo.h"
#include "WinePaths.h"

namespace {

constexpr char kSep = ',';
constexpr char kQuote = '"';
const char* const kPropLogName = "prop.lng";
const char* const kBaseLogName = "lbase.lng";

// Holds the process-wide default dictionary without owning it: the constructor of TXlDictionary
// fills the slot and the destructor empties it.
TXlDictionary*& DefaultSlot() {
    static TXlDictionary* dictionary = nullptr;
    return dictionary;
}

// Every From in Text replaced by To, left to right, without overlap.
std::string ReplaceAll(const std::string& text, const std::string& from, const std::string& to) {
    // The search resumes after each match in the source text, so inserted text is not searched
    // again: "###" with "##" replaced by "#" gives "##". From must not be empty, or start would
    // never advance.
    std::string result;
    std::size_t start = 0;
    for (;;) {
        std::size_t found = text.find(from, start);
        if (found == std::string::npos) break;
        result.append(text, start, found - start);
        result += to;
        start = found + from.size();
    }
    result.append(text, start, std::string::npos);
    return result;
}

// The whole content of an existing file. A file larger than memory allows is a read error.
std::string ReadFileText(const std::string& fileName) {
    try {
        return ReadFileBytes(fileName);
    } catch (const std::system_error& error) {
        // Only a failure after the file was opened is a read error.
        const char* failed = error.code() == std::errc::io_error ? "read" : "open";
        throw EFileError(std::string("Cannot ") + failed + " file \"" + fileName + "\"");
    } catch (const std::bad_alloc&) {
        throw EFileError("Cannot read file \"" + fileName + "\"");
    } catch (const std::length_error&) {
        throw EFileError("Cannot read file \"" + fileName + "\"");
    }
}

// Calls Visit for each line of Text, split at CR LF, CR or LF; a final break adds no empty line.
template <typename Visit>
void ForEachLine(const std::string& text, Visit visit) {
    // For "a\r\nb\n" this visits "a" and "b": the LF after a CR is skipped as part of the same
    // break, and nothing is left after the last one. Empty lines between breaks are visited.
    std::size_t start = 0;
    for (std::size_t i = 0; i < text.size(); ++i) {
        if (text[i] != '\r' && text[i] != '\n') continue;
        visit(text.substr(start, i - start));
        if (text[i] == '\r' && i + 1 < text.size() && text[i + 1] == '\n') ++i;
        start = i + 1;
    }
    if (start < text.size()) visit(text.substr(start));
}

// Appends the lines of an existing file, split at CR LF, CR or LF.
void ReadFileLines(const std::string& fileName, TStringList& lines) {
    ForEachLine(ReadFileText(fileName), [&](std::string line) { lines.Add(std::move(line)); });
}

void WriteFileLines(const std::string& fileName, const TStringList& lines) {
    // The old content is dropped on opening, so callers must have read what they want to keep.
    // Binary mode leaves the line breaks as Text() gives them.
    std::ofstream file(fileName, std::ios::binary | std::ios::trunc);
    if (!file) throw EFileError("Cannot create file \"" + fileName + "\"");
    file << lines.Text();
    // Flushing here brings a failed write to light while it can still be raised; the stream's
    // destructor would swallow it.
    file.flush();
    if (!file) throw EFileError("Cannot write file \"" + fileName + "\"");
}

bool FileExists(const std::string& fileName) {
    // With an error code, a failed query answers false instead of raising an exception.
    std::error_code error;
    return std::filesystem::exists(fileName, error);
}

// Whether something other than a folder has that name: for a language file a folder counts as
// no file, the way a missing file does.
bool ExistsAndIsNoFolder(const std::string& fileName) {
    std::error_code error;
    const auto status = std::filesystem::status(fileName, error);
    return std::filesystem::exists(status) && !std::filesystem::is_directory(status);
}

// Adds the lines of the file, when it exists, to Log.
void MergeFileLines(const std::string& fileName, TSortedStrings& log) {
    if (!FileExists(fileName)) return;
    TStringList lines;
    ReadFileLines(fileName, lines);
    log.AddAll(lines);
}

// The keys and translations of language lines in reading order, each key once: the first line
// with a key (in any letter case) wins.
class TLangLines {
public:
    // Only the first two fields count: the line "Yes, all",Tak with its quotes gives the key Yes,
    // all and the translation Tak. Line breaks are restored before the key is folded, so keys are
    // compared in the form in which they are looked up.
    void Add(const std::string& line) {
        std::string rest = line, key, translation;
        CSVExtractField(rest, kSep, kQuote, key);
        CSVExtractField(rest, kSep, kQuote, translation);
        key = UnescapeLineBreaks(key);
        if (!seen_.insert(KvFoldText(key)).second) return;
        keys_.push_back(std::move(key));
        translations_.push_back(UnescapeLineBreaks(translation));
    }
    // Adds an entry to Messages for every key it does not hold yet.
    void AddTo(TXlMsgDictionary& messages) const {
        // The dictionary asks for an object only for the keys it takes, and the new entry passes
        // to it.
        messages.AddMissing(keys_, [this](int index) {
            return new TXlMsgEntry(keys_[index], translations_[index]);
        });
    }

private:
    std::unordered_set<std::string> seen_;  // folded keys
    // A key and its translation share one index. Add appends to both lists together, and AddTo
    // relies on it.
    std::vector<std::string> keys_;
    std::vector<std::string> translations_;
};

// Null when the list cannot be built or has no such property; a class without metadata raises
// EPropertyError from GetPropInfoList. The description belongs to the class table and must not be
// freed.
const TPropInfo* FindPropInfo(const TComponent& component, const std::string& name) {
    const TPropInfoList* props = GetPropInfoList(component);
    if (!props) return nullptr;
    int index = props->IndexOfName(name);
    return index < 0 ? nullptr : &(*props)[index];
}

// The names of the published properties of Component, or none when the list cannot be built.
std::vector<std::string> PropertyNames(const TComponent& component) {
    std::vector<std::string> names;
    if (const TPropInfoList* props = GetPropInfoList(component))
        for (const TPropInfo* prop : *props) names.push_back(prop->Name);
    return names;
}

}  // namespace

// Routines -------------------------------------------------------------------------------------

TXlLangData::TXlLangData(std::string langID)
    : Messages(std::make_unique<TXlMsgDictionary>()), LangID(std::move(langID)) {}

// Empties the messages but keeps the record, so pointers to it stay valid.
void TXlLangData::Clear() {
    Messages->Clear();
}

std::string RemoveAccelChars(const std::string& text) {
    return ReplaceChars(text, MakeCharSet("&"), "");
}

// Drops a leading context and turns doubled "#" into single ones. "Menu#Open" gives "Open", and
// "Menu#" gives the empty text. In "A##B" the first "#" is doubled, so there is no context and the
// result is "A#B". Only the first "#" is examined, so a doubled one ahead of a single one keeps
// the whole text.
std::string StripContext(const std::string& text) {
    std::string result = text;
    std::size_t p = text.find('#');
    if (p != std::string::npos && (p + 1 >= text.size() || text[p + 1] != '#'))
        result = text.substr(p + 1);
    return ReplaceAll(result, "##", "#");
}

// LF is written as backslash r and CR as backslash n, so CR LF becomes "\n\r" in visible
// characters. UnescapeLineBreaks uses the same pairs, and the two must change together or stored
// keys no longer match.
std::string EscapeLineBreaks(const std::string& text) {
    return ReplaceAll(ReplaceAll(text, "\n", "\\r"), "\r", "\\n");
}

std::string UnescapeLineBreaks(const std::string& text) {
    return ReplaceAll(ReplaceAll(text, "\\r", "\n"), "\\n", "\r");
}

// An existing key keeps its text. The test comes first because Add raises an exception for a key
// already present.
void AddMessage(TXlMsgDictionary& messages, const std::string& key, const std::string& text) {
    if (messages.IndexOf(key) >= 0) return;
    messages.Add(key, std::make_unique<TXlMsgEntry>(key, text));
}

// The empty text stands both for a missing key and for an empty translation, so callers can't tell
// them apart. The cast requires each object in messages to be a TXlMsgEntry.
std::string FindMessage(const TXlMsgDictionary& messages, const std::string& key) {
    int index = messages.IndexOf(key);
    if (index < 0) return {};
    return static_cast<TXlMsgEntry*>(messages.Objects(index))->Text;
}

TXlLangData* FindLangData(const TXlLangDataList& languages, const std::string& id) {
    int index = languages.IndexOf(id);
    return index < 0 ? nullptr : static_cast<TXlLangData*>(languages.Objects(index));
}

TXlLangData* AddLangData(TXlLangDataList& languages, const std::string& id,
                         std::unique_ptr<TXlLangData> record) {
    // Taken before the move, which leaves record empty. The list owns the object afterwards, and
    // the caller gets only a borrowed pointer.
    TXlLangData* added = record.get();
    languages.Add(id, std::move(record));
    return added;
}

// TXlDictionary --------------------------------------------------------------------------------

ORB_DEFINE_COMPONENT(TXlDictionary, &TComponent::StaticClassInfo()) {
    c.Boolean("LogMode", &TXlDictionary::LogMode, 0);
    c.Boolean("Enabled", &TXlDictionary::Enabled, 1);
    c.String("LangID", &TXlDictionary::LangID, &TXlDictionary::SetLangID);
    c.Strings("LangData", &TXlDictionary::LangData, &TXlDictionary::SetLangData);
    c.String("LangFileName", &TXlDictionary::LangFileName, &TXlDictionary::SetLangFileName);
    c.Event("OnLoad", &TXlDictionary::OnLoad);
    c.Strings("TranslatedItems", &TXlDictionary::TranslatedItems,
              &TXlDictionary::SetTranslatedItems);
}

TXlDictionary::TXlDictionary(TComponent* owner)
    : TComponent(owner), languages_(std::make_unique<TXlLangDataList>()) {
    // The first dictionary created becomes the default, and later ones don't replace it while it
    // lives.
    if (!DefaultSlot()) DefaultSlot() = this;
}

TXlDictionary::~TXlDictionary() {
    // Another dictionary that still exists is not promoted; the slot stays empty until the next
    // one is constructed.
    if (DefaultSlot() == this) DefaultSlot() = nullptr;
}

TXlDictionary* TXlDictionary::DefaultDictionary() {
    return DefaultSlot();
}

// Only selects among languages already loaded and reads no file. For an unknown ID
// currentLanguage_ becomes null, and texts come back untranslated until Load runs.
void TXlDictionary::SetLangID(const std::string& value) {
    if (value == langID_) return;
    langID_ = value;
    currentLanguage_ = FindLangData(*languages_, value);
}

void TXlDictionary::SetLangData(const TStringList& lines) {
    if (&lines != &langData_) langData_.Assign(lines);
}

void TXlDictionary::SetTranslatedItems(const TStringList& keys) {
    translatedItems_.Assign(keys);
}

// The lookup key keeps the context but loses "&", while the fallback loses the context but keeps
// "&". "Menu#&Open" is looked up as "Menu#Open" and, with no translation or an empty one, comes
// back as "&Open".
std::string TXlDictionary::TranslateText(const std::string& text) {
    std::string key = RemoveAccelChars(text);
    std::string result = StripContext(text);
    if (currentLanguage_) {
        std::string translation = FindMessage(*currentLanguage_->Messages, key);
        if (!translation.empty()) result = translation;
    }
    return result;
}

std::string TXlDictionary::TranslateContextText(const std::string& context,
                                                const std::string& text) {
    return TranslateText(context + "#" + text);
}

bool TXlDictionary::IsTranslatedItem(const std::string& key) const {
    return translatedItems_.Contains(key);
}

bool TXlDictionary::HasTranslatedItemsFrom(const std::string& keyStart) const {
    return translatedItems_.ContainsStart(keyStart);
}

// With the ID "PL", the name "lang\%lang_id%.txt" gives "lang\PL.txt", and a blank name gives
// "PL.lng".
std::string TXlDictionary::GetLangFileName() const {
    std::string name = ReplaceAll(langFileName_, "%lang_id%", langID_);
    if (IsEmptyStr(name)) name = langID_ + ".lng";
    return name;
}

void TXlDictionary::Load() {
    // The handler runs before the ID and file name are read, so it can still change both.
    if (OnLoad) OnLoad(this);
    std::string fileName = GetLangFileName();
    LoadLanguage(langID_, fileName);
    // Looked up again because the record may just have been created, after SetLangID had found
    // none.
    currentLanguage_ = FindLangData(*languages_, langID_);
}

// One of the three sources is enough. When the file name, the ID and the stored lines are all
// blank, LoadLanguage returns without creating a record.
bool TXlDictionary::HasLangSource() const {
    return !(IsEmptyStr(langFileName_) && IsEmptyStr(langID_) && langData_.Empty());
}

void TXlDictionary::LoadLanguage(const std::string& id, const std::string& fileName) {
    if (!HasLangSource()) return;
    TXlLangData* record = FindLangData(*languages_, id);
    if (!record) record = AddLangData(*languages_, id, std::make_unique<TXlLangData>(id));
    // The record is emptied rather than replaced, as currentLanguage_ may point to it. If reading
    // then raises an exception, the language stays without messages.
    record->Clear();
    LoadLangFile(fileName, *record);
}

void TXlDictionary::LoadLangFile(const std::string& fileName, TXlLangData& record) {
    // The name as the product writes it, "lang\PL.txt" or "C:\...", is found on the host.
    const std::string hostName = IsEmptyStr(fileName) ? std::string() : HostPathOf(fileName);
    TLangLines lines;
    try {
        if (!hostName.empty() && ExistsAndIsNoFolder(hostName))
            ForEachLine(ReadFileText(hostName), [&](const std::string& line) { lines.Add(line); });
        // The stored lines follow those of the file, and the first line with a key wins, so the
        // file overrides LangData. Without a file the stored lines are the whole language.
        for (int i = 0; i < langData_.Count(); ++i) lines.Add(langData_[i]);
        lines.AddTo(*record.Messages);
    } catch (const std::bad_alloc&) {
        throw EFileError("Cannot read file \"" + fileName + "\"");
    }
}

void TXlDictionary::AddTranslator(TXlBaseTranslator* translator) {
    if (!translator) return;
    translators_.push_back(translator);
    // Asks for notice of the translator's destruction, on which Notification drops the pointer;
    // translators_ does not own its entries.
    translator->FreeNotification(this);
}

void TXlDictionary::NotifyTranslators() {
    // The size is read anew each round and entries are reached by index, so a translator that
    // registers itself during a call does no harm to the loop and is called too.
    for (std::size_t i = 0; i < translators_.size(); ++i) translators_[i]->TranslateOwner();
}

void TXlDictionary::Notification(TComponent* component, TOperation operation) {
    if (operation == opRemove) std::erase(translators_, component);
    TComponent::Notification(component, operation);
}

void TXlDictionary::Loaded() {
    TComponent::Loaded();
    // The language has to be loaded before the translators run, since they look up its messages at
    // once. In the designer neither happens, so the components keep their source texts.
    if (Enabled && !InState(csDesigning)) {
        Load();
        NotifyTranslators();
    }
}

// TXlBaseTranslator ----------------------------------------------------------------------------

ORB_DEFINE_COMPONENT(TXlBaseTranslator, &TComponent::StaticClassInfo()) {
    c.Object("Dictionary", &TXlBaseTranslator::Dictionary, TXlDictionary::StaticClassInfo(),
             &TXlBaseTranslator::SetDictionary);
    c.Event("OnTranslate", &TXlBaseTranslator::OnTranslate);
}

TXlBaseTranslator::TXlBaseTranslator(TComponent* owner) : TComponent(owner) {
    // No dictionary has been assigned yet, so this registers with the default one. If there is
    // none, the translator joins no list, and its work has to be started by Loaded or by a direct
    // call.
    if (TXlDictionary* dictionary = GetDictionary()) dictionary->AddTranslator(this);
}

void TXlBaseTranslator::SetDictionary(TXlDictionary* dictionary) {
    dictionary_ = dictionary;
    // The notice lets Notification clear dictionary_ when the dictionary is destroyed, after which
    // GetDictionary falls back to the default one.
    if (dictionary_) dictionary_->FreeNotification(this);
}

TXlDictionary* TXlBaseTranslator::GetDictionary() const {
    return dictionary_ ? dictionary_ : TXlDictionary::DefaultDictionary();
}

// Without a dictionary the text comes back as given, with its context prefix and doubled "#" still
// in place.
std::string TXlBaseTranslator::TranslateText(const std::string& text) {
    TXlDictionary* dictionary = GetDictionary();
    return dictionary ? dictionary->TranslateText(text) : text;
}

std::string TXlBaseTranslator::TranslateContextText(const std::string& context,
                                                    const std::string& text) {
    TXlDictionary* dictionary = GetDictionary();
    return dictionary ? dictionary->TranslateContextText(context, text) : text;
}

void TXlBaseTranslator::TranslateOwner() {
    if (OnTranslate) OnTranslate(this);
    // Tells Loaded of the component translator that the owner needs no second pass.
    translated_ = true;
}

void TXlBaseTranslator::Notification(TComponent* component, TOperation operation) {
    if (operation == opRemove && component == dictionary_) dictionary_ = nullptr;
    TComponent::Notification(component, operation);
}

// TXlCompTranslator ----------------------------------------------------------------------------

ORB_DEFINE_COMPONENT(TXlCompTranslator, &TXlBaseTranslator::StaticClassInfo()) {
    c.Boolean("LogMode", &TXlCompTranslator::LogMode, 0);
    c.Boolean("AppEnabled", &TXlCompTranslator::AppEnabled, 0);
    c.Boolean("Enabled", &TXlCompTranslator::Enabled, 1);
    c.Event("OnTranslateComp", &TXlCompTranslator::OnTranslateComp);
}

TXlCompTranslator::TXlCompTranslator(TComponent* owner) : TXlBaseTranslator(owner) {}

TXlCompTranslator::~TXlCompTranslator() = default;

// The dictionary's own switch takes precedence; the translator's counts only when there is no
// dictionary. IsLogging follows the same rule.
bool TXlCompTranslator::IsActive() const {
    TXlDictionary* dictionary = GetDictionary();
    return dictionary ? dictionary->Enabled : Enabled;
}

bool TXlCompTranslator::IsLogging() const {
    TXlDictionary* dictionary = GetDictionary();
    return dictionary ? dictionary->LogMode : LogMode;
}

// Visits a component before the ones it owns, depth first. The count is taken after the action on
// root and before its children are visited, so an action must not remove components from an owner
// being walked.
void TXlCompTranslator::ForEachComponent(TComponent* root, const TComponentAction& action) {
    if (!root) return;
    action(*root);
    int count = root->ComponentCount();
    for (int i = 0; i < count; ++i) ForEachComponent(root->Components(i), action);
}

// Custom forms share the name "TForm", so the single key "Prop.TForm.Caption" covers the captions
// of them all, whatever their own class.
std::string TXlCompTranslator::ClassKeyName(const TComponent& component) {
    return IsCustomForm(component) ? "TForm" : ClassNameOf(component);
}

std::string TXlCompTranslator::PropertyKey(const TComponent& component, const std::string& name) {
    return "Prop." + ClassKeyName(component) + "." + name;
}

void TXlCompTranslator::TranslateOwner() {
    // Returns before the translated mark is set, so a later call can still do the work once a
    // dictionary exists.
    if (!GetDictionary()) return;
    auto translate = [this](TComponent& component) { TranslateComponent(component); };
    if (Owner()) ForEachComponent(Owner(), translate);
    if (AppEnabled) ForEachComponent(Application(), translate);
    TXlBaseTranslator::TranslateOwner();
}

void TXlCompTranslator::TranslateComponent(TComponent& component) {
    bool handled = false;
    // A handler that sets handled takes over the whole component, and none of its properties are
    // looked up.
    if (OnTranslateComp) OnTranslateComp(this, &component, handled);
    if (handled) return;
    TXlDictionary* dictionary = GetDictionary();
    if (!dictionary) return;
    // The class part of the key is the same for all of the component's properties.
    const std::string keyStart = PropertyKey(component, "");
    // One search spares components of unlisted classes the walk through their properties. The key
    // start ends in a dot, so "Prop.TEdit." does not match keys of a class named TEditor.
    if (!dictionary->HasTranslatedItemsFrom(keyStart)) return;
    for (const std::string& name : PropertyNames(component))
        if (dictionary->IsTranslatedItem(keyStart + name)) TranslateListedProperty(component, name);
}

void TXlCompTranslator::TranslateProperty(TComponent& component, const std::string& name) {
    if (IsTranslatedProperty(component, name)) TranslateListedProperty(component, name);
}

// Callers must have made sure that there is a dictionary, as it is used here without a test. A
// name the component does not publish is ignored.
void TXlCompTranslator::TranslateListedProperty(TComponent& component, const std::string& name) {
    const TPropInfo* prop = FindPropInfo(component, name);
    if (!prop) return;
    std::string value = GetPropText(component, *prop);
    std::string translated = GetDictionary()->TranslateText(value);
    // Writing only a changed value avoids running the property's setter for nothing.
    if (translated != value) SetPropText(component, *prop, translated);
}

bool TXlCompTranslator::IsTranslatedProperty(const TComponent& component,
                                             const std::string& name) const {
    TXlDictionary* dictionary = GetDictionary();
    return dictionary && dictionary->IsTranslatedItem(PropertyKey(component, name));
}

void TXlCompTranslator::WriteLogFiles() {
    if (!propLog_) propLog_ = std::make_unique<TSortedStrings>();
    if (!baseLog_) baseLog_ = std::make_unique<TSortedStrings>();
    try {
        // Lines from earlier runs are merged in first, so the files grow from run to run instead
        // of being replaced. Both are written only after all reading and collecting has succeeded.
        MergeFileLines(kPropLogName, *propLog_);
        MergeFileLines(kBaseLogName, *baseLog_);
        auto log = [this](TComponent& component) { LogComponent(component); };
        if (Owner()) ForEachComponent(Owner(), log);
        if (AppEnabled) ForEachComponent(Application(), log);
        WriteFileLines(kPropLogName, propLog_->Lines());
        WriteFileLines(kBaseLogName, baseLog_->Lines());
    } catch (...) {
        // The logs live only during this method, on failure too. LogProperty takes their absence
        // as a sign to do nothing.
        propLog_.reset();
        baseLog_.reset();
        throw;
    }
    propLog_.reset();
    baseLog_.reset();
}

void TXlCompTranslator::LogComponent(TComponent& component) {
    for (const std::string& name : PropertyNames(component)) LogProperty(component, name);
}

void TXlCompTranslator::LogProperty(TComponent& component, const std::string& name) {
    if (!IsLoggableProperty(component, name) || !propLog_ || !baseLog_) return;
    propLog_->Add(PropertyKey(component, name));
    // Escaping keeps a text of several lines on one line of the log. FindPropInfo can't give null
    // here, since IsLoggableProperty has already found the property.
    std::string value = EscapeLineBreaks(GetPropText(component, *FindPropInfo(component, name)));
    // The text is written twice, as key and as translation, in the field order that TLangLines
    // reads. The value Yes, all becomes "Yes, all","Yes, all" with the quotes.
    baseLog_->Add(CSVAppendField(CSVAppendField("", value, kSep, kQuote), value, kSep, kQuote));
}

// Name is left out because it identifies the component and is not shown as text. Blank values are
// left out too, as they give nothing to translate.
bool TXlCompTranslator::IsLoggableProperty(TComponent& component, const std::string& name) const {
    const TPropInfo* prop = FindPropInfo(component, name);
    if (!prop || name == "Name") return false;
    if (!IsTextProp(*prop) && XlPropKind(*prop) != TXlPropKind::pkChar) return false;
    return !IsEmptyStr(GetPropText(component, *prop));
}

void TXlCompTranslator::Loaded() {
    TXlBaseTranslator::Loaded();
    bool designing = InState(csDesigning);
    // Logging and translating exclude each other in this method, so that the log gets the texts as
    // they were loaded. Translated() prevents a second pass when the dictionary has already called
    // this translator.
    if (IsActive() && !designing && IsLogging()) WriteLogFiles();
    if (IsActive() && !IsLogging() && !Translated() && !designing) TranslateOwner();
}
