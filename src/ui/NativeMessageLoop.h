#pragma once
// The message loop behind TApplication::Run: the back end's.

#include "Application.h"

class TNativeMessageLoop : public TMessageLoop {
public:
    void Run(TApplication& application) override;
    void Quit(TApplication& application) override;
};

// Makes the back end's message box the program's (KvDialogs' replaceable message box).
void InstallNativeMessageBox();
