#pragma once
// The application object: title, the forms and data modules it owns, the main form, the message
// loop, and the default display of errors that nobody caught.

#include <exception>
#include <functional>
#include <memory>
#include <string>
#include <utility>

#include "Component.h"

// The silent exception: it abandons the current event without any message.
ORB_DECLARE_EXCEPTION(EAbort, Exception);
// Raises EAbort "Operation aborted".
[[noreturn]] void Abort();

// Receives the exceptions that reach the application instead of the default error box.
using TExceptionEvent = std::function<void(TObject* sender, const std::exception& error)>;

class TApplication;

// The event loop, supplied by the window layer.
class TMessageLoop {
public:
    virtual ~TMessageLoop() = default;
    // Dispatches events until Quit.
    virtual void Run(TApplication& application) = 0;
    // Makes Run return.
    virtual void Quit(TApplication& application) = 0;
};

class TApplication : public TComponent {
    ORB_CLASS_INFO();

public:
    // Becomes the process's application object when there is none yet.
    TApplication();
    // Frees the forms and modules, last created first, and gives up the role.
    ~TApplication() override;

    // The title; without one, the executable's file name without its extension.
    std::string Title() const;
    void SetTitle(const std::string& title) { title_ = title; }
    // Full path of the running program.
    std::string ExeName() const;
    // The first form (kCustomFormClassName) created by CreateForm, or none.
    TComponent* MainForm() const { return mainForm_; }

    // Creates a form or data module owned by the application, passing Args to its constructor
    // after the owner; forms, modules and their components load in their constructors, so
    // creation order is loading order.
    template <class T, class... Args>
    T& CreateForm(Args&&... args) {
        T& form = CreateComponent<T>(*this, std::forward<Args>(args)...);
        if (!mainForm_ && IsCustomForm(form)) mainForm_ = &form;
        return form;
    }

    // Installs the message loop; answers the one it replaces.
    std::unique_ptr<TMessageLoop> SetMessageLoop(std::unique_ptr<TMessageLoop> loop);
    // Runs the message loop until Terminate; returns at once without a loop or once terminated.
    virtual void Run();
    virtual void Terminate();
    bool Terminated() const { return terminated_; }

    // The end of an exception that nobody caught: EAbort is dropped silently; any other goes to
    // OnException when assigned, else to ShowException. The program goes on.
    void HandleException(const std::exception& error);
    // The default error display: the exception's message in an error box titled with Title,
    // through the replaceable message box of KvDialogs.
    virtual void ShowException(const std::exception& error);
    // Runs Action, handing any exception that escapes it to HandleException; false then.
    bool CallGuarded(const std::function<void()>& action);

    TExceptionEvent OnException;

    void Notification(TComponent* component, TOperation operation) override;

private:
    std::string title_;
    TComponent* mainForm_ = nullptr;
    bool terminated_ = false;
    std::unique_ptr<TMessageLoop> loop_;
};

// The application object of the process: the first one created and still alive, or none.
TApplication* Application();
