/*
 * Fills each line greedily, measuring it with the next word before accepting that word. Line
 * breaks and repeated spaces count as a single space, and blank text gives no lines.
 */
#include "app/play/TextWrap.h"

#include <sstream>

namespace app {

std::vector<std::string> WrapText(const std::string& text, float maxWidth,
                                  const std::function<float(const std::string&)>& width) {
  std::vector<std::string> lines;
  std::istringstream words(text);
  std::string word, line;
  while (words >> word) {
    const std::string longer = line.empty() ? word : line + ' ' + word;
    // Without the empty check, an overwide first word would push an empty line.
    if (!line.empty() && width(longer) > maxWidth) {
      lines.push_back(line);
      line = word;
    } else {
      line = longer;
    }
  }
  if (!line.empty()) lines.push_back(line);
  return lines;
}

}  // namespace app
