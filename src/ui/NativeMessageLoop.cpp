/*
 * Forwards running, quitting and, once installed, message boxes to the native application, which
 * is looked up anew at each call.
 */
#include "NativeMessageLoop.h"

#include "KvDialogs.h"
#include "NativeApplication.h"

void TNativeMessageLoop::Run(TApplication&) { NativeApp().Run(); }

void TNativeMessageLoop::Quit(TApplication&) { NativeApp().Quit(); }

void InstallNativeMessageBox() {
    SetMessageBoxFunc([](const std::string& text, const std::string& caption, unsigned flags) {
        return NativeApp().MessageBox(text, caption, flags);
    });
}
