#include "QtApplication.h"

#include <QFont>
#include <exception>

namespace {

// The stored windows name the classic Windows dialog fonts; where the desktop lacks them, fonts
// of the same widths take their place, so that texts fit the places the windows give them.
void SubstituteDialogFonts() {
    const QStringList sansSerif = {"Liberation Sans", "Arial", "Nimbus Sans"};
    for (const char* family : {"MS Sans Serif", "Microsoft Sans Serif", "MS Shell Dlg", "Tahoma"})
        QFont::insertSubstitutions(family, sansSerif);
}

}  // namespace

TQtApplication::TQtApplication(int& argc, char** argv) : QApplication(argc, argv) {
    SubstituteDialogFonts();
}

bool TQtApplication::notify(QObject* receiver, QEvent* event) {
    try {
        return QApplication::notify(receiver, event);
    } catch (const std::exception& error) {
        if (TApplication* application = Application()) application->HandleException(error);
        return false;
    }
}

void TQtMessageLoop::Run(TApplication&) { QApplication::exec(); }

void TQtMessageLoop::Quit(TApplication&) { QCoreApplication::quit(); }
