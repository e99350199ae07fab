#pragma once
// The support library's exception classes and the internal-error helper.

#include <cstdint>
#include <memory>
#include <string>

#include "RtlErrors.h"
#include "StringList.h"

// A set of option flags 0 to 7, one bit per flag (flag f is the bit 1 << f).
using TKvErrorOptions = uint8_t;

// The options every exception of this library carries: the set {1, 2, 3}.
inline constexpr TKvErrorOptions kKvDefaultErrorOptions = (1u << 1) | (1u << 2) | (1u << 3);

// Message-table text for an internal error raised without a text of its own.
inline constexpr const char* kSInternalError = "Internal error: %s";
// Texts of a failed operating-system call: with the system's code and text, and without a code.
inline constexpr const char* kSOSError = "System Error.  Code: %d.\r\n%s";
inline constexpr const char* kSUnkOSError = "A call to an OS function failed";

struct TShellOpenResult;

// Base of the library's exceptions: option flags and detail lines for the receiver.
class EKvError : public Exception {
public:
    EKvError(std::string message, TKvErrorOptions options);
    EKvError(const EKvError& other);
    EKvError& operator=(const EKvError& other);
    ~EKvError() override;

    std::string ClassName() const override { return "EKvError"; }

    TKvErrorOptions Options() const { return options_; }
    void SetOptions(TKvErrorOptions options) { options_ = options; }
    bool HasOption(int flag) const { return flag >= 0 && flag < 8 && (options_ >> flag) & 1u; }
    void IncludeOption(int flag);

    // Detail lines owned by the exception; empty when it is raised.
    TStringList& Details() { return *details_; }
    const TStringList& Details() const { return *details_; }

private:
    TKvErrorOptions options_;
    std::unique_ptr<TStringList> details_;
};

// An internal error of the program.
class EKvIntError : public EKvError {
public:
    using EKvError::EKvError;
    std::string ClassName() const override { return "EKvIntError"; }
};

// An error the user can act on, with extra information for the user.
class EKvUserError : public EKvError {
public:
    EKvUserError(std::string message, std::string userInfo);
    std::string ClassName() const override { return "EKvUserError"; }

    const std::string& UserInfo() const { return userInfo_; }

private:
    std::string userInfo_;
};

// A failure of the Simple MAPI mail hand-off.
class EOrbMAPIError : public EKvUserError {
public:
    explicit EOrbMAPIError(std::string message) : EKvUserError(std::move(message), {}) {}
    std::string ClassName() const override { return "EOrbMAPIError"; }
};

// Raises EKvIntError with 'Code: Text', or with the internal-error text naming Code when Text
// is empty.
[[noreturn]] void RaiseIntError(const std::string& code, const std::string& text);

// Raises EOSError for the system's error Code with the system's text for it, or with the text of
// a failed call without a code when Code is 0.
[[noreturn]] void RaiseLastOSError(int code);
// The same for a shell open that did not start, with the text it came back with.
[[noreturn]] void RaiseLastOSError(const TShellOpenResult& outcome);
