#pragma once
// Parameters of an analytics event: names with 32-bit integer, 32-bit float or text values,
// kept in the order they were given.

#include <cstdint>
#include <string>
#include <utility>
#include <variant>
#include <vector>

namespace platform {

using AnalyticsValue = std::variant<int32_t, float, std::string>;
using AnalyticsParameters = std::vector<std::pair<std::string, AnalyticsValue>>;

// The value as the log shows it: "5", "12.5", "win".
std::string AnalyticsValueText(const AnalyticsValue& value);

}  // namespace platform
