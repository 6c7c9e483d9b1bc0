/*
 * Builds one analytics event as a single line of JSON by appending text, which keeps the
 * parameters in the caller's order and gives control over how floats are written. Names and texts
 * go through the JSON library for quoting and escaping.
 */
#include "platform/analytics/AnalyticsEventLine.h"

#include <fmt/format.h>
#include <nlohmann/json.hpp>

#include <cmath>

namespace platform {

namespace {
std::string Quoted(const std::string& text) {
  // Invalid UTF-8 is replaced rather than failing the whole event.
  return nlohmann::json(text).dump(-1, ' ', false, nlohmann::json::error_handler_t::replace);
}
}  // namespace

// Adds a decimal point only where the text lacks one: 5 becomes 5.0, 3e-05 becomes 3.0e-05 with
// the insertion before the exponent, and 12.5 stays as it is.
std::string FormatAnalyticsFloat(float value) {
  if (!std::isfinite(value)) return "null";
  std::string text = fmt::format("{}", value);  // shortest round-trip form
  if (text.find_first_of(".eE") == std::string::npos) {
    text += ".0";
  } else if (text.find('.') == std::string::npos) {
    text.insert(text.find_first_of("eE"), ".0");
  }
  return text;
}

std::string AnalyticsValueText(const AnalyticsValue& value) {
  if (const auto* i = std::get_if<int32_t>(&value)) return std::to_string(*i);
  if (const auto* f = std::get_if<float>(&value)) return fmt::format("{}", *f);
  return std::get<std::string>(value);
}

std::string FormatAnalyticsEventLine(int64_t timeUnixMillis, const std::string& session, const std::string& event,
                                     const AnalyticsParameters& parameters) {
  // Doubled braces are the format library's escape for one literal brace.
  std::string line = fmt::format("{{\"time\":{},\"session\":{},\"event\":{}", timeUnixMillis, Quoted(session),
                                 Quoted(event));
  {
    line += ",\"params\":{";
    bool first = true;
    for (size_t i = 0; i < parameters.size(); ++i) {
      const std::string& key = parameters[i].first;
      // A name given twice keeps its first place and its last value, like a map would.
      bool seen = false;
      for (size_t j = 0; j < i && !seen; ++j) seen = parameters[j].first == key;
      if (seen) continue;
      const AnalyticsValue* value = &parameters[i].second;
      // Scans to the end so the last match wins: a=1, b=2, a=3 gives {"a":3,"b":2}, and the second
      // a is skipped as seen.
      for (size_t j = i + 1; j < parameters.size(); ++j)
        if (parameters[j].first == key) value = &parameters[j].second;
      if (!first) line += ',';
      first = false;
      line += Quoted(key);
      line += ':';
      if (const auto* n = std::get_if<int32_t>(value)) {
        line += std::to_string(*n);
      } else if (const auto* f = std::get_if<float>(value)) {
        line += FormatAnalyticsFloat(*f);
      } else {
        line += Quoted(std::get<std::string>(*value));
      }
    }
    line += '}';
  }
  line += '}';
  return line;
}

}  // namespace platform
