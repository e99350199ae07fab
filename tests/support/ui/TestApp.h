#pragma once
// The one Qt application of the UI tests, started as the process's back end, on the off-screen
// platform unless told otherwise.

#include <QApplication>
#include <QMouseEvent>
#include <QWidget>

#include "NativeApplication.h"

inline QApplication& TestApp() {
    if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM")) qputenv("QT_QPA_PLATFORM", "offscreen");
    static int argc = 1;
    static char name[] = "ui_tests";
    static char* argv[] = {name, nullptr};
    static INativeApplication& backEnd = StartNativeApplication(argc, argv);
    static_cast<void>(backEnd);
    return *qApp;
}

// A left click with the mouse, sent through the Qt application's event handling as a user's
// click is, so that what its handlers raise reaches the application object.
inline void ClickWithMouse(QWidget* widget) {
    for (QEvent::Type type : {QEvent::MouseButtonPress, QEvent::MouseButtonRelease}) {
        QMouseEvent event(type, QPointF(2, 2), widget->mapToGlobal(QPointF(2, 2)), Qt::LeftButton,
                          type == QEvent::MouseButtonPress ? Qt::LeftButton : Qt::NoButton,
                          Qt::NoModifier);
        QApplication::sendEvent(widget, &event);
    }
}
