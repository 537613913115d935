#pragma once

#include <vector>

#include "app/config/ConfigFinding.h"
#include "app/config/DerivedConfig.h"
#include "monetisation/Root.h"

namespace app {

// Warnings about values the reader accepts but the app serves differently from what the
// document seems to ask: networks outside 0 to 3, network 3 outside "Inter", double ads on a
// network that never shows them, and a double-ads section that hides later ones from the
// network flags.
class ConfigValueCheck {
 public:
  static std::vector<ConfigFinding> check(const Root& root);
  // Banners asked of a network the launch does not start.
  static std::vector<ConfigFinding> checkBanners(const DerivedConfig& derived);
};

}  // namespace app
