#pragma once
// The save-file dialog and the do-nothing manifest component.

#include <cstdint>
#include <functional>
#include <optional>
#include <string>

#include "Component.h"

// The options of a file dialog, the bits of TSaveDialog::Options.
enum TOpenOption {
    ofReadOnly,
    ofOverwritePrompt,
    ofHideReadOnly,
    ofNoChangeDir,
    ofShowHelp,
    ofNoValidate,
    ofAllowMultiSelect,
    ofExtensionDifferent,
    ofPathMustExist,
    ofFileMustExist,
    ofCreatePrompt,
    ofShareAware,
    ofNoReadOnlyReturn,
    ofNoTestFileCreate,
    ofNoNetworkButton,
    ofNoLongNames,
    ofOldStyleDialog,
    ofNoDereferenceLinks,
    ofEnableIncludeNotify,
    ofEnableSizing,
    ofDontAddToRecent,
    ofForceShowHidden
};
const TTypeData& OpenOptionsTypeInfo();

constexpr uint32_t OpenOption(TOpenOption option) {
    return 1u << option;
}

class TSaveDialog : public TComponent {
    ORB_CLASS_INFO();

public:
    explicit TSaveDialog(TComponent* owner);

    // Asks for a file name; true with FileName set when the user accepted one. A name without
    // an extension gets DefaultExt, as the dialog completes it. Goes to the answer put in place
    // by a TSaveDialogOverride when there is one, else shows the back end's file dialog, which
    // honours ofOverwritePrompt, ofPathMustExist, ofEnableSizing, ofNoDereferenceLinks and
    // ofForceShowHidden. FileName is a host path, as the file system names the file.
    bool Execute();
    bool HasOption(TOpenOption option) const { return (Options & OpenOption(option)) != 0; }

    std::string DefaultExt;
    std::string FileName;
    // Pairs of description and patterns separated by '|': "XML files (*.xml)|*.xml".
    std::string Filter;
    int32_t FilterIndex = 1;
    // A host path, as FileName.
    std::string InitialDir;
    // TOpenOption bits.
    uint32_t Options = OpenOption(ofHideReadOnly) | OpenOption(ofEnableSizing);
    std::string Title;
};

// Answers a save dialog as the user would: the chosen file name, or none for Cancel.
using TSaveDialogAnswer = std::function<std::optional<std::string>(const TSaveDialog& dialog)>;

// Puts Answer in place of the dialog shown to the user for the lifetime of this object, then
// restores the one before it.
class TSaveDialogOverride {
public:
    explicit TSaveDialogOverride(TSaveDialogAnswer answer);
    ~TSaveDialogOverride();
    TSaveDialogOverride(const TSaveDialogOverride&) = delete;
    TSaveDialogOverride& operator=(const TSaveDialogOverride&) = delete;

private:
    TSaveDialogAnswer previous_;
};

// Kept so that definitions naming it load; the widgets take the desktop's style anyway.
class TXPManifest : public TComponent {
    ORB_CLASS_INFO();

public:
    explicit TXPManifest(TComponent* owner);
};
