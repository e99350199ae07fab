#pragma once
// The program's QApplication: it hands escaping exceptions to the application object.

#include <QApplication>

#include "Application.h"

// A QApplication whose event handlers may throw: an exception that escapes a handler goes to
// the application object's HandleException (the default error display) and the program goes on.
class TQtApplication : public QApplication {
public:
    TQtApplication(int& argc, char** argv);
    bool notify(QObject* receiver, QEvent* event) override;
};
