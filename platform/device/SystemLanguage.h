#pragma once
// The language the device's user prefers, as a tag ("en", "de-AT"); empty when unknown.

#include <string>

namespace platform {

std::string SystemLanguage();

}  // namespace platform
