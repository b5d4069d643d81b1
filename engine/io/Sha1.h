#pragma once
#include <string>

namespace engine {

// SHA-1 of the bytes, as 40 lower-case hexadecimal digits.
std::string sha1Hex(const std::string& data);

}  // namespace engine
