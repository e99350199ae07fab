/*
 * Builds the library's exceptions and turns error codes into raised messages by filling the
 * templates of the header. Both RaiseLastOSError overloads meet in RaiseOSError and differ only in
 * where the text comes from.
 */
#include "KvErrors.h"

#include "ShellOpen.h"

EKvError::EKvError(std::string message, TKvErrorOptions options)
    : Exception(std::move(message)), options_(options), details_(std::make_unique<TStringList>()) {}

// The detail list is held by a unique_ptr, which cannot be copied, so each copy gets a list of its
// own filled from the other.
EKvError::EKvError(const EKvError& other)
    : Exception(other), options_(other.options_), details_(std::make_unique<TStringList>()) {
    details_->Assign(*other.details_);
}

EKvError& EKvError::operator=(const EKvError& other) {
    if (this == &other) return *this;
    Exception::operator=(other);
    options_ = other.options_;
    details_->Assign(*other.details_);
    return *this;
}

EKvError::~EKvError() = default;

void EKvError::IncludeOption(int flag) {
    // Flags outside 0 to 7 are ignored, since they have no bit in the 8-bit set.
    if (flag >= 0 && flag < 8) options_ = static_cast<TKvErrorOptions>(options_ | (1u << flag));
}

EKvUserError::EKvUserError(std::string message, std::string userInfo)
    : EKvError(std::move(message), kKvDefaultErrorOptions), userInfo_(std::move(userInfo)) {
    IncludeOption(1);
}

void RaiseIntError(const std::string& code, const std::string& text) {
    std::string message;
    if (!text.empty()) {
        message = code + ": " + text;
    } else {
        message = kSInternalError;
        message.replace(message.find("%s"), 2, code);
    }
    throw EKvIntError(std::move(message), kKvDefaultErrorOptions);
}

namespace {

[[noreturn]] void RaiseOSError(int code, const std::string& text) {
    if (code == 0) throw EOSError(kSUnkOSError);
    std::string message = kSOSError;
    message.replace(message.find("%s"), 2, text);
    // In the template "%d" stands before "%s", so the first match is the template's own even when
    // the inserted system text contains "%d".
    message.replace(message.find("%d"), 2, std::to_string(code));
    throw EOSError(std::move(message));
}

}  // namespace

void RaiseLastOSError(int code) { RaiseOSError(code, SystemErrorText(code)); }

void RaiseLastOSError(const TShellOpenResult& outcome) {
    RaiseOSError(outcome.ErrorCode, outcome.ErrorText);
}
