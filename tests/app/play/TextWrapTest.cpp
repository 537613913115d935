/*
 * Checks line breaking with a made-up width function, so the expected breaks follow from character
 * counts and no font is needed.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "app/play/TextWrap.h"

namespace {

struct WrapCase {
  std::string text;
  float maxWidth;
  std::vector<std::string> lines;
};

TEST(TextWrapTest, LinesBreakAtSpacesWithinTheWidth) {
  // Ten pixels a character.
  const auto width = [](const std::string& s) { return static_cast<float>(s.size()) * 10; };
  // The limit is inclusive: "one two" is 70 wide and fits in 70 but not in 69. A word too long for
  // the width stays whole.
  const std::vector<WrapCase> cases = {
      {"", 100, {}},
      {"short", 100, {"short"}},
      {"one two three", 130, {"one two three"}},
      {"one two three", 129, {"one two", "three"}},
      {"one two three", 70, {"one two", "three"}},
      {"one two three", 69, {"one", "two", "three"}},
      {"  spaced   out  ", 100, {"spaced out"}},
      {"unbreakablewordhere x", 50, {"unbreakablewordhere", "x"}},
  };
  for (const WrapCase& c : cases) {
    SCOPED_TRACE(c.text + " in " + std::to_string(c.maxWidth));
    EXPECT_EQ(app::WrapText(c.text, c.maxWidth, width), c.lines);
  }
}

}  // namespace
