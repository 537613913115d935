// The services' own copies of what they were told (for tests) follow the trace's keeping: a run
// that only streams its trace must hold no more after an hour than after a minute.
#include <gtest/gtest.h>

#include "platform/sim/SimAttribution.h"
#include "platform/sim/SimEngine.h"
#include "platform/sim/SimFirebaseAnalytics.h"
#include "platform/sim/SimSecondAnalytics.h"

namespace sim {
namespace {

TEST(SimServiceCopies, AreKeptOnlyWhileTheTraceKeepsItsRecords) {
  for (const bool keep : {true, false}) {
    SCOPED_TRACE(keep ? "kept" : "streamed only");
    SimEngine engine;
    engine.trace().setKeepRecords(keep);
    int streamed = 0;
    engine.trace().addObserver([&streamed](const TraceRecord&) { ++streamed; });
    SimFirebaseAnalytics firebase(engine.trace());
    SimSecondAnalytics byteBrew(engine, {});
    SimAttribution attribution(engine, {});

    engine.log().info("a line");
    firebase.logEvent("AdPaid", {});
    byteBrew.newCustomEvent("AdPaid");
    attribution.sendEvent("af_ad_view", {});
    attribution.logAdRevenue({});

    const std::size_t copies = keep ? 1 : 0;
    EXPECT_EQ(engine.log().lines().size(), copies);
    EXPECT_EQ(firebase.events().size(), copies);
    EXPECT_EQ(byteBrew.events().size(), copies);
    EXPECT_EQ(attribution.events().size(), copies);
    EXPECT_EQ(attribution.revenues().size(), copies);
    EXPECT_EQ(streamed, 5) << "the trace still gets every record";
  }
}

}  // namespace
}  // namespace sim
