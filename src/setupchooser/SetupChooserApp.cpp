#include "SetupChooserApp.h"

#include <memory>

#include "Application.h"
#include "NativeApplication.h"
#include "NativeMessageLoop.h"
#include "ufMainSetupSel.h"

int RunSetupChooser(int argc, char** argv) {
    TNativeApplicationScope backEnd(MakeNativeApplication(argc, argv));
    InstallNativeMessageBox();
    TApplication application;
    application.SetTitle("Orbanel Setup");
    application.SetMessageLoop(std::make_unique<TNativeMessageLoop>());
    application.CreateForm<TfrmMain>().Show();
    application.Run();
    return 0;
}
