#pragma once
// The program's Qt side: the QApplication that hands escaping exceptions to the application
// object, and the message loop behind TApplication::Run.

#include <QApplication>

#include "Application.h"

// A QApplication whose event handlers may throw: an exception that escapes a handler goes to
// the application object's HandleException (the default error display) and the program goes on.
class TQtApplication : public QApplication {
public:
    TQtApplication(int& argc, char** argv);
    bool notify(QObject* receiver, QEvent* event) override;
};

// Runs Qt's event loop for TApplication::Run until TApplication::Terminate.
class TQtMessageLoop : public TMessageLoop {
public:
    void Run(TApplication& application) override;
    void Quit(TApplication& application) override;
};
