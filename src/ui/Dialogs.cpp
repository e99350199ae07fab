#include "Dialogs.h"

#include <utility>
#include <vector>

#include "ComponentClasses.h"
#include "NativeApplication.h"

namespace {

TSaveDialogAnswer& AnswerSlot() {
    static TSaveDialogAnswer answer;
    return answer;
}

// FileName with "." and the default extension appended when its last part has no extension.
std::string WithDefaultExt(const std::string& fileName, std::string defaultExt) {
    if (defaultExt.starts_with('.')) defaultExt.erase(0, 1);
    if (defaultExt.empty() || fileName.empty()) return fileName;
    const auto separator = fileName.find_last_of("/\\");
    const auto dot = fileName.rfind('.');
    if (dot != std::string::npos && (separator == std::string::npos || dot > separator))
        return fileName;
    return fileName + "." + defaultExt;
}

// "Text (*.txt)|*.txt|All|*.*" as pairs of description and patterns.
std::vector<std::pair<std::string, std::string>> FilterPairs(const std::string& filter) {
    std::vector<std::pair<std::string, std::string>> pairs;
    if (filter.empty()) return pairs;
    std::vector<std::string> parts;
    size_t start = 0;
    for (size_t bar; (bar = filter.find('|', start)) != std::string::npos; start = bar + 1)
        parts.push_back(filter.substr(start, bar - start));
    parts.push_back(filter.substr(start));
    for (size_t i = 0; i + 1 < parts.size(); i += 2) pairs.emplace_back(parts[i], parts[i + 1]);
    return pairs;
}

}  // namespace

TSaveDialog::TSaveDialog(TComponent* owner) : TComponent(owner) {}

bool TSaveDialog::Execute() {
    if (const TSaveDialogAnswer& answer = AnswerSlot()) {
        const std::optional<std::string> chosen = answer(*this);
        if (!chosen) return false;
        FileName = WithDefaultExt(*chosen, DefaultExt);
        return true;
    }
    TSaveDialogRequest request;
    request.Title = Title;
    request.InitialDir = InitialDir;
    request.FileName = FileName;
    request.Filters = FilterPairs(Filter);
    request.FilterIndex = FilterIndex;
    request.DefaultExt = DefaultExt;
    request.OverwritePrompt = HasOption(ofOverwritePrompt);
    request.PathMustExist = HasOption(ofPathMustExist);
    request.NoDereferenceLinks = HasOption(ofNoDereferenceLinks);
    request.ShowHidden = HasOption(ofForceShowHidden);
    request.Sizable = HasOption(ofEnableSizing);
    const std::optional<std::string> chosen = NativeApp().SaveDialog(request);
    if (!chosen || chosen->empty()) return false;
    FileName = *chosen;
    return true;
}

ORB_DEFINE_COMPONENT(TSaveDialog, &TComponent::StaticClassInfo()) {
    c.String("DefaultExt", &TSaveDialog::DefaultExt);
    c.String("FileName", &TSaveDialog::FileName);
    c.String("Filter", &TSaveDialog::Filter);
    c.Integer("FilterIndex", &TSaveDialog::FilterIndex);
    c.String("InitialDir", &TSaveDialog::InitialDir);
    c.Set("Options", &TSaveDialog::Options, OpenOptionsTypeInfo(),
          static_cast<int32_t>(OpenOption(ofHideReadOnly) | OpenOption(ofEnableSizing)));
    c.String("Title", &TSaveDialog::Title);
}

const TTypeData& OpenOptionsTypeInfo() {
    static const TTypeData option{"TOpenOption", {"ofReadOnly",
                                                  "ofOverwritePrompt",
                                                  "ofHideReadOnly",
                                                  "ofNoChangeDir",
                                                  "ofShowHelp",
                                                  "ofNoValidate",
                                                  "ofAllowMultiSelect",
                                                  "ofExtensionDifferent",
                                                  "ofPathMustExist",
                                                  "ofFileMustExist",
                                                  "ofCreatePrompt",
                                                  "ofShareAware",
                                                  "ofNoReadOnlyReturn",
                                                  "ofNoTestFileCreate",
                                                  "ofNoNetworkButton",
                                                  "ofNoLongNames",
                                                  "ofOldStyleDialog",
                                                  "ofNoDereferenceLinks",
                                                  "ofEnableIncludeNotify",
                                                  "ofEnableSizing",
                                                  "ofDontAddToRecent",
                                                  "ofForceShowHidden"}};
    static const TTypeData type{"TOpenOptions", {}, false, &option};
    return type;
}

TSaveDialogOverride::TSaveDialogOverride(TSaveDialogAnswer answer) : previous_(AnswerSlot()) {
    AnswerSlot() = std::move(answer);
}

TSaveDialogOverride::~TSaveDialogOverride() {
    AnswerSlot() = std::move(previous_);
}

TXPManifest::TXPManifest(TComponent* owner) : TComponent(owner) {}

ORB_DEFINE_COMPONENT(TXPManifest, &TComponent::StaticClassInfo()) {}
