#pragma once

#include "platform/Component.h"

namespace sim {

// Creation order of components: the order in which the engine's lists keep them and their
// hooks run.
inline bool CreatedEarlier(const platform::Component* a, const platform::Component* b) {
  return a->lifecycle().order < b->lifecycle().order;
}

}  // namespace sim
