// MD5 from libmd. The digest names things (report identifiers, cipher keys) and protects nothing,
// so it comes from a plain implementation that no system crypto policy can refuse.

#include "Md5.h"

#include <md5.h>

std::optional<TMd5Digest> Md5Digest(std::string_view data) {
    MD5_CTX context;
    MD5Init(&context);
    MD5Update(&context, reinterpret_cast<const uint8_t*>(data.data()), data.size());
    TMd5Digest digest{};
    MD5Final(digest.data(), &context);
    return digest;
}
