#pragma once
// Errors of the component model and of reading stored definitions.

#include <string>

#include "RtlErrors.h"

// A component operation that the model refuses: a bad or duplicate name, a foreign component.
ORB_DECLARE_EXCEPTION(EComponentError, Exception);

// A stored definition that cannot be read: its message starts with "Line N: ".
class EReadError : public Exception {
public:
    EReadError(int line, const std::string& message);

    // 1-based line of the definition text where reading failed.
    int Line() const { return line_; }
    std::string ClassName() const override { return "EReadError"; }

private:
    int line_;
};
