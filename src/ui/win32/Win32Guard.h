#pragma once
// Handlers run from the window system's callbacks: an exception must not cross the system's
// frames, so one that escapes goes to the application object's HandleException and the program
// goes on.

#include <exception>
#include <stdexcept>

#include "Application.h"

template <typename TResult, typename TAction>
TResult Guarded(TResult failed, TAction&& action) {
    try {
        return action();
    } catch (const std::exception& error) {
        if (TApplication* application = Application()) application->HandleException(error);
    } catch (...) {
        if (TApplication* application = Application())
            application->HandleException(std::runtime_error("Unknown error"));
    }
    return failed;
}
