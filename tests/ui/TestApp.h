#pragma once
// The one QApplication of the UI tests, on the off-screen platform unless told otherwise.

#include "QtApplication.h"

inline QApplication& TestApp() {
    if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM")) qputenv("QT_QPA_PLATFORM", "offscreen");
    static int argc = 1;
    static char name[] = "ui_tests";
    static char* argv[] = {name, nullptr};
    // Never destroyed: at exit Qt's own statics may already be gone.
    static QApplication* app = new TQtApplication(argc, argv);
    return *app;
}
