/*
 * Gets the network flags by running PlaceholderReader over a Root and copying what it raised, so
 * the derivation rules are not repeated here. A single section takes the same path, inside a Root
 * that holds nothing else.
 */
#include "app/config/ReaderFlags.h"

#include "monetisation/PlaceholderReader.h"

namespace app {
namespace {

// A reader of its own, without services: it logs nothing and touches no shared state.
ReaderFlags traverse(const Root& root) {
  PlaceholderReader reader;
  reader.TraverseRoot(root);
  ReaderFlags f;
  f.DoubleAdsEnabled = reader.DoubleAdsEnabled;
  f.areInterAdmob = reader.areInterAdmob;
  f.areInterMax = reader.areInterMax;
  f.areRewardedAdmob = reader.areRewardedAdmob;
  f.areRewardedMax = reader.areRewardedMax;
  f.areBannerAdmob = reader.areBannerAdmob;
  f.areBannerMax = reader.areBannerMax;
  return f;
}

}  // namespace

ReaderFlags ReaderFlags::derive(const Root& root) {
  return traverse(root);
}

ReaderFlags ReaderFlags::deriveSection(const Root& root, std::size_t index) {
  Root alone;
  for (std::size_t i = 0; i < Root::kSections.size(); ++i) {
    auto member = Root::kSections[i].member;
    // Index 2 keeps only the third section; an index past the end leaves them all empty.
    alone.*member = i == index ? root.*member : std::nullopt;
  }
  return traverse(alone);
}

std::vector<std::pair<std::string_view, bool>> ReaderFlags::named() const {
  // Positions matter: ConfigValueCheck compares two of these lists by index and skips 0 as
  // DoubleAdsEnabled.
  return {{"DoubleAdsEnabled", DoubleAdsEnabled}, {"areInterAdmob", areInterAdmob},
          {"areInterMax", areInterMax},           {"areRewardedAdmob", areRewardedAdmob},
          {"areRewardedMax", areRewardedMax},     {"areBannerAdmob", areBannerAdmob},
          {"areBannerMax", areBannerMax}};
}

}  // namespace app
