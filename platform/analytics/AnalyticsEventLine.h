#pragma once
// One analytics event as a line of JSON:
//   {"time":1767225600000,"session":"...","event":"level_finish","params":{"level_number":1,"time":12.5}}
// Parameters keep their order; integers are JSON integers, floats always carry a decimal
// point (1.0, 2.5e-07 is written 2.5e-07, 1e+20 as 1.0e+20), texts are JSON strings. A float
// that is not finite has no JSON form and is written as null.

#include <cstdint>
#include <string>

#include "platform/analytics/AnalyticsParameters.h"

namespace platform {

// An event reported without parameters has an empty "params" object.
std::string FormatAnalyticsEventLine(int64_t timeUnixMillis, const std::string& session, const std::string& event,
                                     const AnalyticsParameters& parameters);
// A float in the shortest form that reads back to the same value, with a decimal point.
std::string FormatAnalyticsFloat(float value);

}  // namespace platform
