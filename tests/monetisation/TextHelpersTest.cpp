#include <gtest/gtest.h>

#include <cstddef>
#include <string>

#include "monetisation/Utf16Length.h"
#include "platform/JsonDepth.h"

namespace {

struct Utf16LengthCase {
  std::string utf8;
  std::size_t units;
};

TEST(Utf16LengthTest, CountsUtf16CodeUnits) {
  const Utf16LengthCase cases[] = {
      {"", 0},
      {"abc", 3},
      {"\u00e9", 1},      // two bytes
      {"\u20ac", 1},      // three bytes
      {"\U0001F600", 2},  // four bytes, a surrogate pair
      {"a\U0001F600b", 4},
      {"\xff", 1},          // not a lead byte
      {"\xe2\x82", 2},      // cut short: each byte stands alone
      {"\xed\xa0\x80", 3},  // an encoded surrogate is not well formed
      {"\xc0\xaf", 2},      // overlong
  };
  for (const auto& c : cases) {
    EXPECT_EQ(Utf16Length(c.utf8), c.units) << c.utf8;
  }
}

struct DepthCase {
  std::string text;
  int maxDepth;
  bool within;
};

TEST(JsonDepthTest, CountsBracketsOutsideStrings) {
  const DepthCase cases[] = {
      {"{}", 1, true},
      {"{\"a\": [1]}", 1, false},
      {"{\"a\": [1]}", 2, true},
      {"{\"a\": \"[[[[\"}", 1, true},
      {"{\"a\": \"\\\"[[[\"}", 1, true},  // escaped quote keeps the string open
      {"[[]][[]]", 2, true},              // depth falls back between siblings
      {"]]]][[", 2, true},                // stray closers do not lend depth
      {std::string(100000, '['), 64, false},
  };
  for (const auto& c : cases) {
    EXPECT_EQ(JsonDepthWithin(c.text, c.maxDepth), c.within) << c.text.substr(0, 20);
  }
}

}  // namespace
