#pragma once
// One owner for every kind of operating-system handle (descriptors, mappings, keys, libraries,
// locales, connections): the handle is closed exactly once, when its owner goes or takes another
// one. Owners move and never copy.

#include <concepts>
#include <utility>

// What an owner needs to know of a kind of handle:
//   using THandle = ...;                   the handle's type
//   static THandle Invalid() noexcept;     the value that holds nothing
//   static void Close(THandle) noexcept;   called only for a handle that IsValid
//   static bool IsValid(THandle) noexcept; optional, for kinds with more than one empty value;
//                                          without it every value but Invalid() is a handle
template <typename Traits>
concept CHandleTraits = requires(typename Traits::THandle handle) {
    { Traits::Invalid() } -> std::convertible_to<typename Traits::THandle>;
    Traits::Close(handle);
};

template <CHandleTraits Traits>
class TUniqueHandle {
public:
    using THandle = typename Traits::THandle;

    TUniqueHandle() noexcept = default;
    explicit TUniqueHandle(THandle handle) noexcept : handle_(handle) {}
    ~TUniqueHandle() { reset(); }

    TUniqueHandle(TUniqueHandle&& other) noexcept : handle_(other.release()) {}
    // Closes the handle owned before. Taking from itself keeps the handle: it is released before
    // the old one, by then invalid, would be closed.
    TUniqueHandle& operator=(TUniqueHandle&& other) noexcept {
        reset(other.release());
        return *this;
    }
    TUniqueHandle(const TUniqueHandle&) = delete;
    TUniqueHandle& operator=(const TUniqueHandle&) = delete;

    THandle get() const noexcept { return handle_; }
    explicit operator bool() const noexcept { return IsValid(handle_); }

    // The handle, now the caller's to close; this owner is left empty.
    [[nodiscard]] THandle release() noexcept { return std::exchange(handle_, Traits::Invalid()); }

    // Closes the handle owned, if any, and owns Handle instead.
    void reset(THandle handle = Traits::Invalid()) noexcept {
        const THandle old = std::exchange(handle_, handle);
        if (IsValid(old)) Traits::Close(old);
    }

private:
    static bool IsValid(const THandle& handle) noexcept {
        if constexpr (requires { Traits::IsValid(handle); })
            return Traits::IsValid(handle);
        else
            return handle != Traits::Invalid();
    }

    THandle handle_ = Traits::Invalid();
};
