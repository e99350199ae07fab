/*
 * Sets up Qt, then runs the application's window on Qt's message loop; being declared first, the
 * Qt object is destroyed after the application.
 */
#include "SetupChooserApp.h"

#include <memory>

#include "Application.h"
#include "QtApplication.h"
#include "QtMessageBox.h"
#include "ufMainSetupSel.h"

int RunSetupChooser(int argc, char** argv) {
    TQtApplication qt(argc, argv);
    InstallQtMessageBox();
    TApplication application;
    application.SetTitle("Orbanel Setup");
    application.SetMessageLoop(std::make_unique<TQtMessageLoop>());
    application.CreateForm<TfrmMain>().Show();
    application.Run();
    return 0;
}
