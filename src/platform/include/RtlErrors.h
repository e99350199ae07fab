#pragma once
// The general exception class and the run-time library's own error classes.

#include <exception>
#include <string>

// Base of every exception the system raises: a message and the class name it reports.
class Exception : public std::exception {
public:
    explicit Exception(std::string message) : message_(std::move(message)) {}

    const std::string& Message() const noexcept { return message_; }
    void SetMessage(std::string message) { message_ = std::move(message); }
    // The class name as the system prints it, for example in a report's "Error=" line.
    virtual std::string ClassName() const { return "Exception"; }
    const char* what() const noexcept override { return message_.c_str(); }

private:
    std::string message_;
};

// Declares an exception class that adds nothing but its own class name.
#define ORB_DECLARE_EXCEPTION(Name, Base)                            \
    class Name : public Base {                                       \
    public:                                                          \
        using Base::Base;                                            \
        std::string ClassName() const override { return #Name; }     \
    }

// A text that is not a number, date or time of the expected form.
ORB_DECLARE_EXCEPTION(EConvertError, Exception);
// An index outside a list.
ORB_DECLARE_EXCEPTION(EListError, Exception);
// A string list operation that the list refuses (duplicates, bad index).
ORB_DECLARE_EXCEPTION(EStringListError, Exception);
// A failed operating-system call.
ORB_DECLARE_EXCEPTION(EOSError, Exception);
// A file that cannot be created, opened, read or written.
ORB_DECLARE_EXCEPTION(EFileError, Exception);
