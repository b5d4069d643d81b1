#pragma once
#include <stdexcept>
#include <string>

namespace spine {

// Raised for broken skeleton data and for misuse of the runtime (unknown skin, slot or
// animation). Nothing in the game catches it: a broken skeleton file stops the program.
class SkeletonError : public std::runtime_error {
public:
    explicit SkeletonError(const std::string& message) : std::runtime_error(message) {}
};

}  // namespace spine
