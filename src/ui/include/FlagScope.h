#pragma once
// A flag raised for a scope: back ends mark the changes they make themselves, so that the events
// those changes cause are not reported as the user's.

// Sets Flag for the scope, restoring the value before.
class TFlagScope {
public:
    explicit TFlagScope(bool& flag) : flag_(flag), before_(flag) { flag_ = true; }
    ~TFlagScope() { flag_ = before_; }
    TFlagScope(const TFlagScope&) = delete;
    TFlagScope& operator=(const TFlagScope&) = delete;

private:
    bool& flag_;
    bool before_;
};
