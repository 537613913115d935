#pragma once

#include <optional>
#include <vector>

#include "app/config/ConfigFinding.h"
#include "app/config/DerivedConfig.h"

namespace app {

// The outcome of checking one ads configuration.
struct ConfigReport {
  std::vector<ConfigFinding> findings;
  bool accepted = false;                 // the app's reader yields a configuration from it
  std::optional<DerivedConfig> derived;  // present when accepted

  int errors() const {
    int n = 0;
    for (const auto& f : findings) n += f.isError() ? 1 : 0;
    return n;
  }
  int warnings() const { return static_cast<int>(findings.size()) - errors(); }
};

}  // namespace app
