/*
 * Checks the parser for integers that arrive as text, with a table of accepted and rejected
 * spellings.
 */
#include <gtest/gtest.h>

#include <climits>
#include <optional>
#include <string>

#include "game/core/RemoteInt.h"

namespace {

// An empty optional means that the text must be rejected, which keeps a failed parse distinct from
// a valid 0 such as "-0".
struct Case {
  const char* text;
  std::optional<int> value;
};

TEST(RemoteInt, ReadsWhatTheStandardIntegerParseReads) {
  // Surrounding whitespace, one leading sign and leading zeros are accepted. Values one past
  // either int limit are rejected rather than clamped or wrapped, and so are fractions, exponents,
  // hex and digit grouping.
  const Case cases[] = {
      {"20", 20},           {" 25 ", 25},          {"\t12\r\n", 12},      {"+7", 7},
      {"-3", -3},           {"007", 7},            {"-0", 0},             {"2147483647", INT_MAX},
      {"-2147483648", INT_MIN}, {"2147483648", std::nullopt}, {"-2147483649", std::nullopt},
      {"99999999999999999999", std::nullopt},      {"", std::nullopt},    {"   ", std::nullopt},
      {"+", std::nullopt},  {"+-1", std::nullopt}, {"1 2", std::nullopt}, {"twelve", std::nullopt},
      {"12a", std::nullopt}, {"0x10", std::nullopt}, {"1.5", std::nullopt}, {"1e3", std::nullopt},
      {"1,000", std::nullopt}, {"- 1", std::nullopt},
  };
  for (const Case& c : cases) EXPECT_EQ(game::ParseRemoteInt(c.text), c.value) << "'" << c.text << "'";
}

}  // namespace
