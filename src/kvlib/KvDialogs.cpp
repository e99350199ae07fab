/*
 * Turns message requests into one call of a replaceable function and its answer into a bool where
 * one is wanted. ShowBox joins the kind's icon flag to the button set and calls whatever function
 * the shared slot in CurrentMessageBox holds at that moment.
 */
#include "KvDialogs.h"

#include <iostream>

namespace {

int DefaultMessageBox(const std::string& text, const std::string& caption, unsigned) {
    std::cerr << caption << ": " << text << '\n';
    return kIdCancel;
}

// The slot is built on the first call, so SetMessageBoxFunc works even during the start-up of
// other globals.
TMessageBoxFunc& CurrentMessageBox() {
    static TMessageBoxFunc func = DefaultMessageBox;
    return func;
}

int ShowBox(const std::string& text, const std::string& caption, TMsgKind kind, unsigned buttons) {
    // A warning with Yes and No buttons, for example, passes 48 | 4 = 52.
    return CurrentMessageBox()(text, caption, MsgKindIconFlag(kind) | buttons);
}

}  // namespace

TMessageBoxFunc SetMessageBoxFunc(TMessageBoxFunc func) {
    TMessageBoxFunc previous = std::move(CurrentMessageBox());
    // Calling an empty std::function throws, so the slot must never be left empty.
    CurrentMessageBox() = func ? std::move(func) : TMessageBoxFunc(DefaultMessageBox);
    return previous;
}

unsigned MsgKindIconFlag(TMsgKind kind) {
    switch (kind) {
        case mkWarning:
            return kMbIconWarning;
        case mkError:
            return kMbIconError;
        case mkInformation:
            return kMbIconInformation;
        case mkConfirmation:
            return kMbIconQuestion;
    }
    return 0;
}

void ShowMsg(const std::string& text, const std::string& caption, TMsgKind kind) {
    ShowBox(text, caption, kind, kMbOk);
}

bool ConfirmOkCancel(const std::string& text, const std::string& caption, TMsgKind kind) {
    return ShowBox(text, caption, kind, kMbOkCancel) == kIdOk;
}

bool AskYesNo(const std::string& text, const std::string& caption, TMsgKind kind) {
    return ShowBox(text, caption, kind, kMbYesNo) == kIdYes;
}
