#pragma once
// The save-file dialog and the do-nothing manifest component.

#include <string>

#include "Component.h"

class TSaveDialog : public TComponent {
    ORB_CLASS_INFO();

public:
    explicit TSaveDialog(TComponent* owner);

    // Asks for a file name; true with FileName set when the user accepted one.
    bool Execute();

    std::string DefaultExt;
    std::string FileName;
    // Pairs of description and patterns separated by '|': "XML files (*.xml)|*.xml".
    std::string Filter;
    int32_t FilterIndex = 1;
    std::string InitialDir;
    std::string Title;
};

// Kept so that definitions naming it load; the widgets take the desktop's style anyway.
class TXPManifest : public TComponent {
    ORB_CLASS_INFO();

public:
    explicit TXPManifest(TComponent* owner);
};
