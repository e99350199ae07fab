#pragma once
// An environment variable set for a scope in tests. Header-only.
//
//   TScopedEnv display("DISPLAY", std::nullopt);   // unset until the end of the scope

#include <stdlib.h>

#include <optional>
#include <string>
#include <utility>

// Sets (or with none unsets) an environment variable, and restores it at the end of the scope.
class TScopedEnv {
public:
    TScopedEnv(std::string name, const std::optional<std::string>& value) : name_(std::move(name)) {
        if (const char* old = ::getenv(name_.c_str())) old_ = old;
        Put(value);
    }
    ~TScopedEnv() { Put(old_); }
    TScopedEnv(const TScopedEnv&) = delete;
    TScopedEnv& operator=(const TScopedEnv&) = delete;

private:
    // None unsets the variable (on Windows an empty value does).
    void Put(const std::optional<std::string>& value) const {
#ifdef _WIN32
        ::_putenv_s(name_.c_str(), value ? value->c_str() : "");
#else
        if (value)
            ::setenv(name_.c_str(), value->c_str(), 1);
        else
            ::unsetenv(name_.c_str());
#endif
    }

    std::string name_;
    std::optional<std::string> old_;
};
