#pragma once

#include <cstddef>
#include <string_view>
#include <utility>
#include <vector>

#include "monetisation/Root.h"

namespace app {

// The network flags the app's reader derives from a document, derived by the reader itself.
struct ReaderFlags {
  bool DoubleAdsEnabled = false;
  bool areInterAdmob = false;
  bool areInterMax = false;
  bool areRewardedAdmob = false;
  bool areRewardedMax = false;
  bool areBannerAdmob = false;
  bool areBannerMax = false;

  // The whole document, as the app derives it (one read, nothing raised before).
  static ReaderFlags derive(const Root& root);
  // What the section at `index` of Root::kSections would raise if the derivation reached it.
  static ReaderFlags deriveSection(const Root& root, std::size_t index);

  // Name and value of each flag, in the reader's order.
  std::vector<std::pair<std::string_view, bool>> named() const;
};

}  // namespace app
