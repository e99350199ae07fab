#pragma once
// The translation library: the language dictionary that turns the programs' English texts into
// those of one other language, read from a language file and from lines held in the component,
// and the component translator that rewrites the listed text properties of a form's components.

#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "Component.h"
#include "KvCntrs.h"
#include "SortedStrings.h"
#include "StringList.h"

// One translated text.
class TXlMsgEntry : public TObject {
public:
    TXlMsgEntry(std::string key, std::string text) : Key(std::move(key)), Text(std::move(text)) {}

    // The untranslated text.
    std::string Key;
    // Its translation.
    std::string Text;
};

// Untranslated text to its owned TXlMsgEntry.
class TXlMsgDictionary : public TKvDictionary {};

// The messages of one language.
class TXlLangData : public TObject {
public:
    explicit TXlLangData(std::string langID);

    std::unique_ptr<TXlMsgDictionary> Messages;
    std::string LangID;

    // Empties Messages.
    void Clear();
};

// Language identifier to its owned TXlLangData.
class TXlLangDataList : public TKvDictionary {};

// Text with every "&" removed.
std::string RemoveAccelChars(const std::string& text);
// Text without its context prefix (everything up to the first "#" that is not doubled), with
// every "##" turned into "#".
std::string StripContext(const std::string& text);
// Every line feed replaced by backslash + "r", then every carriage return by backslash + "n".
std::string EscapeLineBreaks(const std::string& text);
// Every backslash + "r" replaced by a line feed, then every backslash + "n" by a carriage return.
std::string UnescapeLineBreaks(const std::string& text);
// Adds Key with its translation Text unless Key is already there (letter case ignored).
void AddMessage(TXlMsgDictionary& messages, const std::string& key, const std::string& text);
// The translation of Key, or the empty text when Key is absent.
std::string FindMessage(const TXlMsgDictionary& messages, const std::string& key);
// The record of language ID (letter case ignored), or none.
TXlLangData* FindLangData(const TXlLangDataList& languages, const std::string& id);
// Adds Record under ID; the list owns it. Answers the record.
TXlLangData* AddLangData(TXlLangDataList& languages, const std::string& id,
                         std::unique_ptr<TXlLangData> record);

class TXlBaseTranslator;

// The language dictionary. The first one created and still alive is the default dictionary.
class TXlDictionary : public TComponent {
    ORB_CLASS_INFO();

public:
    explicit TXlDictionary(TComponent* owner);
    ~TXlDictionary() override;

    // The first dictionary created and still alive, or none.
    static TXlDictionary* DefaultDictionary();

    // Read by the translators: while true they write log files instead of translating.
    bool LogMode = false;
    // When false the dictionary loads nothing and its translators do not translate.
    bool Enabled = true;
    TNotifyEvent OnLoad;

    const std::string& LangID() const { return langID_; }
    // Switches CurrentLanguage to the record of Value, none when never loaded; loads nothing.
    void SetLangID(const std::string& value);
    const std::string& LangFileName() const { return langFileName_; }
    void SetLangFileName(const std::string& value) { langFileName_ = value; }
    // Language lines held in the component, in the language-file line format.
    const TStringList& LangData() const { return langData_; }
    void SetLangData(const TStringList& lines);
    // Keys "Prop." + class + "." + property that translators may rewrite; sorted, unique.
    const TStringList& TranslatedItems() const { return translatedItems_.Lines(); }
    void SetTranslatedItems(const TStringList& keys);

    const TXlLangDataList& Languages() const { return *languages_; }
    TXlLangData* CurrentLanguage() const { return currentLanguage_; }
    const std::vector<TXlBaseTranslator*>& Translators() const { return translators_; }

    // The translation of Text: the stored translation of Text without its "&" marks when there
    // is a non-empty one in the current language, else StripContext(Text).
    virtual std::string TranslateText(const std::string& text);
    // TranslateText(Context + "#" + Text).
    virtual std::string TranslateContextText(const std::string& context, const std::string& text);

    bool IsTranslatedItem(const std::string& key) const;
    // Whether any translated item's key begins with KeyStart.
    bool HasTranslatedItemsFrom(const std::string& keyStart) const;
    // LangFileName with every "%lang_id%" replaced by LangID; LangID + ".lng" when blank.
    std::string GetLangFileName() const;
    // The load step: OnLoad, the file name, LoadLanguage, then the current record.
    void Load();
    // False when LangFileName and LangID are blank and LangData is empty.
    bool HasLangSource() const;
    // Creates or empties the record of ID and reads the language lines into it.
    void LoadLanguage(const std::string& id, const std::string& fileName);
    // Reads the lines of the file (when it exists) and then LangData into Record; the first
    // line with a key wins. The name may use Windows separators or a drive (HostPathOf); a
    // folder of that name counts as a missing file. EFileError for a file that exists but cannot
    // be read, also for one larger than memory allows.
    void LoadLangFile(const std::string& fileName, TXlLangData& record);
    void AddTranslator(TXlBaseTranslator* translator);
    // TranslateOwner on every registered translator, in registration order.
    void NotifyTranslators();

    void Notification(TComponent* component, TOperation operation) override;

protected:
    // After the base: Load and NotifyTranslators when Enabled.
    void Loaded() override;

private:
    std::string langID_;
    std::string langFileName_;
    TSortedStrings translatedItems_;
    std::unique_ptr<TXlLangDataList> languages_;
    TXlLangData* currentLanguage_ = nullptr;
    std::vector<TXlBaseTranslator*> translators_;
    TStringList langData_;
};

// The dictionary link, the text look-ups, OnTranslate and the registration with the default
// dictionary at construction.
class TXlBaseTranslator : public TComponent {
    ORB_CLASS_INFO();

public:
    // Registers with the dictionary reachable now, the default one if any.
    explicit TXlBaseTranslator(TComponent* owner);

    TXlDictionary* Dictionary() const { return dictionary_; }
    // Stores the reference and asks to hear of the dictionary's removal; does not register.
    void SetDictionary(TXlDictionary* dictionary);
    TNotifyEvent OnTranslate;
    // Set once the translator has translated.
    bool Translated() const { return translated_; }

    // Dictionary when set, else the default dictionary, else none.
    TXlDictionary* GetDictionary() const;
    // The reachable dictionary's TranslateText; Text unchanged without one.
    virtual std::string TranslateText(const std::string& text);
    // The reachable dictionary's TranslateContextText; Text unchanged without one.
    virtual std::string TranslateContextText(const std::string& context, const std::string& text);
    // Fires OnTranslate, then marks the translator as translated.
    virtual void TranslateOwner();

    void Notification(TComponent* component, TOperation operation) override;

private:
    TXlDictionary* dictionary_ = nullptr;
    bool translated_ = false;
};

// Called for each component before its properties; Handled set to true keeps the translator
// away from that component's own properties.
using TTranslateCompEvent =
    std::function<void(TObject* sender, TComponent* component, bool& handled)>;

// Walks the translator's form, and with AppEnabled every component of the application, and
// rewrites the text properties listed in the dictionary's TranslatedItems. In log mode it writes
// "prop.lng" and "lbase.lng" in the current folder instead.
class TXlCompTranslator : public TXlBaseTranslator {
    ORB_CLASS_INFO();

public:
    explicit TXlCompTranslator(TComponent* owner);
    ~TXlCompTranslator() override;

    // Own log switch, used only when no dictionary is reachable.
    bool LogMode = false;
    // Also walk every component owned by the application object.
    bool AppEnabled = false;
    // Own enable switch, used only when no dictionary is reachable.
    bool Enabled = true;
    TTranslateCompEvent OnTranslateComp;

    // The reachable dictionary's Enabled, else the translator's own.
    bool IsActive() const;
    // The reachable dictionary's LogMode, else the translator's own.
    bool IsLogging() const;

    using TComponentAction = std::function<void(TComponent&)>;
    // Depth-first, pre-order walk over Root and the components it owns.
    static void ForEachComponent(TComponent* root, const TComponentAction& action);
    // "TForm" for every form, else the instance's class name.
    static std::string ClassKeyName(const TComponent& component);
    // "Prop." + ClassKeyName + "." + Name.
    static std::string PropertyKey(const TComponent& component, const std::string& name);

    // Translates the owner's tree, then with AppEnabled the application's, then fires
    // OnTranslate; nothing at all without a reachable dictionary.
    void TranslateOwner() override;
    void TranslateComponent(TComponent& component);
    // Rewrites a listed property with its translation when that differs from its value.
    void TranslateProperty(TComponent& component, const std::string& name);
    bool IsTranslatedProperty(const TComponent& component, const std::string& name) const;

    // Merges every text property of the walked components into "prop.lng" and "lbase.lng".
    void WriteLogFiles();
    void LogComponent(TComponent& component);
    void LogProperty(TComponent& component, const std::string& name);
    // A non-blank text or character property other than "Name".
    bool IsLoggableProperty(TComponent& component, const std::string& name) const;

protected:
    // After the base: WriteLogFiles in log mode, else the first translation.
    void Loaded() override;

private:
    // TranslateProperty for a property known to be listed.
    void TranslateListedProperty(TComponent& component, const std::string& name);

    std::unique_ptr<TSortedStrings> propLog_;
    std::unique_ptr<TSortedStrings> baseLog_;
};
