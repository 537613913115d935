#pragma once

namespace app {

// The page's inline style sheet and the script that draws the timeline from the page's data.
struct ReportAssets {
  static const char* const kStyle;
  static const char* const kScript;
};

}  // namespace app
