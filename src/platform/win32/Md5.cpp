// MD5 through the system's CNG primitives (bcrypt.dll).

#include "Md5.h"

#include <windows.h>

// After the system header, which it needs.
#include <bcrypt.h>

#include <algorithm>
#include <limits>

#include "UniqueHandle.h"

namespace {

// What TUniqueHandle is given for a provider: the handle type, the value meaning none and the
// release call.
struct TAlgorithmTraits {
    using THandle = BCRYPT_ALG_HANDLE;
    static BCRYPT_ALG_HANDLE Invalid() noexcept { return nullptr; }
    static void Close(BCRYPT_ALG_HANDLE algorithm) noexcept {
        BCryptCloseAlgorithmProvider(algorithm, 0);
    }
};
using TAlgorithmHandle = TUniqueHandle<TAlgorithmTraits>;

struct THashTraits {
    using THandle = BCRYPT_HASH_HANDLE;
    static BCRYPT_HASH_HANDLE Invalid() noexcept { return nullptr; }
    static void Close(BCRYPT_HASH_HANDLE hash) noexcept { BCryptDestroyHash(hash); }
};
using THashHandle = TUniqueHandle<THashTraits>;

// The system's MD5 provider; empty when it offers none.
TAlgorithmHandle OpenMd5Algorithm() {
    BCRYPT_ALG_HANDLE algorithm = nullptr;
    if (!BCRYPT_SUCCESS(BCryptOpenAlgorithmProvider(&algorithm, BCRYPT_MD5_ALGORITHM, nullptr, 0)))
        return {};
    return TAlgorithmHandle(algorithm);
}

// A new digest computation of Algorithm; empty when none can be started.
THashHandle CreateHash(BCRYPT_ALG_HANDLE algorithm) {
    BCRYPT_HASH_HANDLE hash = nullptr;
    // With a null, zero-sized object buffer CNG allocates the hash's memory itself, which it does
    // from Windows 7 on. The null secret makes it a plain digest and not a keyed one.
    if (!BCRYPT_SUCCESS(BCryptCreateHash(algorithm, &hash, nullptr, 0, nullptr, 0, 0))) return {};
    return THashHandle(hash);
}

}  // namespace

// The provider is declared before the hash, so it is destroyed after it. A failing step gives
// nullopt, not a partial digest.
std::optional<TMd5Digest> Md5Digest(std::string_view data) {
    const TAlgorithmHandle algorithm = OpenMd5Algorithm();
    if (!algorithm) return std::nullopt;
    const THashHandle hash = CreateHash(algorithm.get());
    if (!hash) return std::nullopt;
    std::string_view rest = data;
    // Empty data skips the loop, and finishing then gives the MD5 of the empty message.
    while (!rest.empty()) {
        // BCryptHashData takes a ULONG length, so larger data goes in parts: 5368709120 bytes as
        // 4294967295, then 1073741825.
        const ULONG part =
            static_cast<ULONG>(std::min<size_t>(rest.size(), std::numeric_limits<ULONG>::max()));
        auto* bytes = reinterpret_cast<PUCHAR>(const_cast<char*>(rest.data()));
        if (!BCRYPT_SUCCESS(BCryptHashData(hash.get(), bytes, part, 0))) return std::nullopt;
        rest.remove_prefix(part);
    }
    TMd5Digest digest{};
    // The size passed must equal the algorithm's digest length, 16 bytes for MD5, or the call
    // fails.
    if (!BCRYPT_SUCCESS(BCryptFinishHash(hash.get(), digest.data(), digest.size(), 0)))
        return std::nullopt;
    return digest;
}
