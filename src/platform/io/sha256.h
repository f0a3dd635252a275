// SHA-256 digests as text, for the save file's tamper check.
#pragma once

#include <string>
#include <string_view>

namespace platform {

// The SHA-256 digest of the bytes as 64 lower-case hex digits.
std::string Sha256Hex(std::string_view bytes);

}  // namespace platform
