/*
 * Brings the program up in stages: process-wide registrations, the native back end, the
 * application object with its title and message loop, then the modules and the window. Control
 * stays in the message loop until the program ends, and the exit code is then 0. The back end and
 * the application are locals of RunBugNote, so their order of declaration also sets the order in
 * which they go.
 */
#include "BugNoteApp.h"

#include <cstdlib>
#include <cstring>
#include <memory>

#include "Application.h"
#include "KvEnc02.h"
#include "NativeApplication.h"
#include "NativeMessageLoop.h"
#include "TagPersist.h"
#include "udLangDict.h"
#include "udMainBugNote.h"
#include "ufMainBugNote.h"

void InitBugNoteUnits() {
    RegisterCipher();
    // The default context registers the string-list and collection wrappers as it is made.
    GetPersistContext();
}

TfrmMainBugReporter& CreateBugNoteForms(TApplication& application) {
    application.CreateForm<TdmLangDict>();
    // The window is handed this module because it asks it for the report ID, the bugs address and
    // the finished report, so the module has to exist before the window is made.
    TdmMainBugNote& builder = application.CreateForm<TdmMainBugNote>();
    return application.CreateForm<TfrmMainBugReporter>(builder);
}

int RunBugNote(int argc, char** argv) {
    InitBugNoteUnits();
    // Declared before the application so that it outlives it: locals are destroyed in reverse
    // order, and the windows go while the back end still stands.
    TNativeApplicationScope backEnd(MakeNativeApplication(argc, argv));
    InstallNativeMessageBox();
    // Read once here: the switch exists for start-up measurements only.
    const char* exitWhenShown = std::getenv("ORB_EXIT_WHEN_SHOWN");
    // An unset variable gives a null pointer, which must not reach strcmp. The match is exact, so
    // "10" or "true" changes nothing.
    if (exitWhenShown && std::strcmp(exitWhenShown, "1") == 0) NativeApp().QuitWhenFirstShown();
    TApplication application;
    application.SetTitle("Orbanel Feedback");
    application.SetMessageLoop(std::make_unique<TNativeMessageLoop>());
    CreateBugNoteForms(application).Show();
    application.Run();
    return 0;
}
