#include <gtest/gtest.h>

#include <string>

#include "platform/sim/SimAttribution.h"

namespace {

// A secret in the trace shows at most its first four characters, and none when it is no longer
// than eight (four of them would be half of it).
TEST(SimAttributionTest, SecretsAreMaskedInTheTrace) {
  struct Case {
    const char* secret;
    const char* traced;
  };
  const Case cases[] = {{"", ""},
                        {"abc", "***"},
                        {"12345678", "********"},
                        {"123456789", "1234*****"},
                        {"sim-0123456789", "sim-**********"}};
  for (const Case& c : cases) {
    SCOPED_TRACE(c.secret);
    EXPECT_EQ(sim::SimAttribution::masked(c.secret), c.traced);
  }
}

}  // namespace
