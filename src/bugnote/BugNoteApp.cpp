#include "BugNoteApp.h"

#include <QEvent>
#include <QTimer>
#include <QWindow>
#include <memory>

#include "Application.h"
#include "KvEnc02.h"
#include "QtApplication.h"
#include "QtMessageBox.h"
#include "TagPersist.h"
#include "udLangDict.h"
#include "udMainBugNote.h"
#include "ufMainBugNote.h"

namespace {

// Ends the program once its first window is exposed. The expose event draws the window's first
// frame before the queued Terminate runs, so the program ends with the window on screen.
class TTerminateWhenExposed : public QObject {
public:
    bool eventFilter(QObject* watched, QEvent* event) override {
        if (!done_ && event->type() == QEvent::Expose) {
            auto* window = qobject_cast<QWindow*>(watched);
            if (window && window->isExposed()) {
                done_ = true;
                QTimer::singleShot(0, [] {
                    if (TApplication* application = Application()) application->Terminate();
                });
            }
        }
        return false;
    }

private:
    bool done_ = false;
};

}  // namespace

void InitBugNoteUnits() {
    RegisterCipher();
    // The default context registers the string-list and collection wrappers as it is made.
    GetPersistContext();
}

TfrmMainBugReporter& CreateBugNoteForms(TApplication& application) {
    application.CreateForm<TdmLangDict>();
    TdmMainBugNote& builder = application.CreateForm<TdmMainBugNote>();
    return application.CreateForm<TfrmMainBugReporter>(builder);
}

int RunBugNote(int argc, char** argv) {
    InitBugNoteUnits();
    TQtApplication qt(argc, argv);
    InstallQtMessageBox();
    // Read once here: the switch exists for start-up measurements only.
    TTerminateWhenExposed terminateWhenShown;
    if (qEnvironmentVariable("ORB_EXIT_WHEN_SHOWN") == QLatin1String("1"))
        qt.installEventFilter(&terminateWhenShown);
    TApplication application;
    application.SetTitle("Orbanel Feedback");
    application.SetMessageLoop(std::make_unique<TQtMessageLoop>());
    CreateBugNoteForms(application).Show();
    application.Run();
    return 0;
}
