#pragma once

#include "analytics/FirebaseManagerLinks.h"

// Fills the hooks of FirebaseManager's links that lead to the layer's own analytics parts: the
// attribution start and its events (Quillora_AppsFlyer), the lifetime-value hand-off
// (the facade's updateUserLevelLTV) and the ByteBrew copies (ByteBrewHelper). The other links are
// left as they are.
void linkAnalyticsServices(FirebaseManagerLinks& links);
