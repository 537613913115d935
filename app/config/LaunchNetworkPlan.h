#pragma once

#include <optional>

#include "app/config/DerivedConfig.h"
#include "monetisation/Placeholder.h"

namespace app {

// The networks the active app-open controller starts at launch. Both the waiting and the
// non-waiting launch start the same networks, so the session number does not matter here.
class LaunchNetworkPlan {
 public:
  static LaunchNetworks derive(const ReaderFlags& flags, const std::optional<Placeholder>& openAds,
                               const std::optional<Placeholder>& rvInters);
};

}  // namespace app
