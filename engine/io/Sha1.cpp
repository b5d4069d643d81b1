/*
 * Hashes the bytes through OpenSSL and spells each digest byte high nibble first, so 0x3f becomes
 * "3f"; a failed hash gives an empty string.
 */
#include "engine/io/Sha1.h"

#include <openssl/evp.h>

namespace engine {

std::string sha1Hex(const std::string& data) {
    unsigned char digest[EVP_MAX_MD_SIZE];
    unsigned int length = 0;
    if (EVP_Digest(data.data(), data.size(), digest, &length, EVP_sha1(), nullptr) != 1) return {};
    static const char HEX[] = "0123456789abcdef";
    std::string out;
    out.reserve(length * 2);
    for (unsigned int i = 0; i < length; ++i) {
        out.push_back(HEX[digest[i] >> 4]);
        out.push_back(HEX[digest[i] & 15]);
    }
    return out;
}

}  // namespace engine
