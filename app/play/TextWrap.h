#pragma once

#include <functional>
#include <string>
#include <vector>

namespace app {

// Breaks a text into lines at its spaces so that each line is at most `maxWidth` wide as
// `width` measures it; a single word wider than that is a line of its own.
std::vector<std::string> WrapText(const std::string& text, float maxWidth,
                                  const std::function<float(const std::string&)>& width);

}  // namespace app
