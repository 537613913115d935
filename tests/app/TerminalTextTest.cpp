#include <gtest/gtest.h>

#include <string>

#include "app/TerminalText.h"

namespace app {
namespace {

// Every control character becomes \u00XX; printable text, UTF-8 beyond the C1 range included,
// stays as it is.
TEST(TerminalValue, EscapesEveryControlCharacterAndNothingElse) {
  struct Case {
    std::string text;
    std::string shown;
  };
  const Case cases[] = {
      {"plain text", "plain text"},
      {"a\nb\tc\rd\be", "a\\u000ab\\u0009c\\u000dd\\u0008e"},
      {std::string("nul\0end", 7), "nul\\u0000end"},
      {"\x1b[31mred\x7f", "\\u001b[31mred\\u007f"},
      {"\xc2\x80 \xc2\x9b \xc2\x9f", "\\u0080 \\u009b \\u009f"},
      {"\xc2\xa0 \xc3\xbc \xe2\x80\xa8 \xf0\x9f\x94\xab",
       "\xc2\xa0 \xc3\xbc \xe2\x80\xa8 \xf0\x9f\x94\xab"},
      {"\xc2", "\xc2"},
  };
  for (const Case& c : cases) EXPECT_EQ(TerminalValue(c.text), c.shown) << c.shown;
}

}  // namespace
}  // namespace app
