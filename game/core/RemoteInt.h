#pragma once
// Integers in remote configuration values, read the way the platform's standard integer
// parse reads them: white space around the number, one optional sign, decimal digits, and a
// value that fits 32 bits. Anything else is not an integer.

#include <optional>
#include <string>

namespace game {

std::optional<int> ParseRemoteInt(const std::string& text);

}  // namespace game
