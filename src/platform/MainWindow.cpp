/*
 * Keeps one window handle for the whole program, 0 until SetMainWindowHandle stores another.
 */
#include "MainWindow.h"

namespace {

TWindowHandle mainWindow = 0;

}  // namespace

TWindowHandle MainWindowHandle() {
    return mainWindow;
}

void SetMainWindowHandle(TWindowHandle handle) {
    mainWindow = handle;
}
