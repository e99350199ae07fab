// MD5 through the system's CNG primitives (bcrypt.dll).

#include "Md5.h"

#include <windows.h>

// After the system header, which it needs.
#include <bcrypt.h>

#include <algorithm>
#include <limits>

namespace {

class TAlgorithmHandle {
public:
    TAlgorithmHandle() {
        if (!BCRYPT_SUCCESS(
                BCryptOpenAlgorithmProvider(&handle_, BCRYPT_MD5_ALGORITHM, nullptr, 0)))
            handle_ = nullptr;
    }
    ~TAlgorithmHandle() {
        if (handle_) BCryptCloseAlgorithmProvider(handle_, 0);
    }
    TAlgorithmHandle(const TAlgorithmHandle&) = delete;
    TAlgorithmHandle& operator=(const TAlgorithmHandle&) = delete;
    BCRYPT_ALG_HANDLE Get() const { return handle_; }

private:
    BCRYPT_ALG_HANDLE handle_ = nullptr;
};

class THashHandle {
public:
    explicit THashHandle(BCRYPT_ALG_HANDLE algorithm) {
        if (!BCRYPT_SUCCESS(BCryptCreateHash(algorithm, &handle_, nullptr, 0, nullptr, 0, 0)))
            handle_ = nullptr;
    }
    ~THashHandle() {
        if (handle_) BCryptDestroyHash(handle_);
    }
    THashHandle(const THashHandle&) = delete;
    THashHandle& operator=(const THashHandle&) = delete;
    BCRYPT_HASH_HANDLE Get() const { return handle_; }

private:
    BCRYPT_HASH_HANDLE handle_ = nullptr;
};

}  // namespace

std::optional<TMd5Digest> Md5Digest(std::string_view data) {
    TAlgorithmHandle algorithm;
    if (!algorithm.Get()) return std::nullopt;
    THashHandle hash(algorithm.Get());
    if (!hash.Get()) return std::nullopt;
    std::string_view rest = data;
    while (!rest.empty()) {
        const ULONG part =
            static_cast<ULONG>(std::min<size_t>(rest.size(), std::numeric_limits<ULONG>::max()));
        auto* bytes = reinterpret_cast<PUCHAR>(const_cast<char*>(rest.data()));
        if (!BCRYPT_SUCCESS(BCryptHashData(hash.Get(), bytes, part, 0))) return std::nullopt;
        rest.remove_prefix(part);
    }
    TMd5Digest digest{};
    if (!BCRYPT_SUCCESS(BCryptFinishHash(hash.Get(), digest.data(), digest.size(), 0)))
        return std::nullopt;
    return digest;
}
