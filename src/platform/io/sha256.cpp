/*
 * Hashes a byte range with OpenSSL's one-shot digest call and spells the result as text, high
 * nibble first; a failed digest gives an empty string.
 */
#include "platform/io/sha256.h"

#include <openssl/evp.h>

namespace platform {

std::string Sha256Hex(std::string_view bytes) {
  unsigned char digest[EVP_MAX_MD_SIZE];
  unsigned int length = 0;
  if (EVP_Digest(bytes.data(), bytes.size(), digest, &length, EVP_sha256(), nullptr) != 1) {
    return {};  // only when OpenSSL itself is broken (out of memory)
  }
  static constexpr char kHex[] = "0123456789abcdef";
  std::string text(length * 2, '0');
  for (unsigned int i = 0; i < length; ++i) {
    // Byte 0xa3, for example, becomes 'a' and then '3'.
    text[2 * i] = kHex[digest[i] >> 4];
    text[2 * i + 1] = kHex[digest[i] & 0x0f];
  }
  return text;
}

}  // namespace platform
