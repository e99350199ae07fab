// MD5 through OpenSSL's libcrypto.

#include "Md5.h"

#include <openssl/evp.h>

std::optional<TMd5Digest> Md5Digest(std::string_view data) {
    TMd5Digest digest{};
    unsigned int size = 0;
    if (EVP_Digest(data.data(), data.size(), digest.data(), &size, EVP_md5(), nullptr) != 1 ||
        size != digest.size())
        return std::nullopt;
    return digest;
}
