/*
 * Wraps event delivery in a try block, so a std::exception ends one event instead of unwinding
 * through Qt's event loop.
 */
#include "QtApplication.h"

#include <exception>

TQtApplication::TQtApplication(int& argc, char** argv) : QApplication(argc, argv) {}

bool TQtApplication::notify(QObject* receiver, QEvent* event) {
    try {
        return QApplication::notify(receiver, event);
    } catch (const std::exception& error) {
        if (TApplication* application = Application()) application->HandleException(error);
        return false;
    }
}
