// The country lookup over https trusts only certificates the device trusts: a server on this
// machine with a certificate of its own making is refused, and nothing is stored.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "screens/CountrySpecificConditions.h"
#include "tests/platform/sim/TempDir.h"
#include "tests/screens/CountryLaunch.h"
#include "tests/screens/CountryTlsServer.h"

namespace {

using Lines = std::vector<std::string>;

class CountryTlsTest : public ::testing::Test {
 protected:
  void SetUp() override { CountrySpecificConditions::canCheckCountryForAds = true; }
  void TearDown() override { CountrySpecificConditions::canCheckCountryForAds = true; }
  TempDir dir;
};

TEST_F(CountryTlsTest, ASelfSignedCertificateFailsTheLookupAndStoresNothing) {
  CountryTlsServer server(dir.path());
  // The server and its certificate are sound: a client that trusts that certificate completes
  // the handshake, one that trusts only the usual roots does not. Only trust differs below.
  ASSERT_EQ(server.handshake(/*trust=*/true), 0);
  ASSERT_NE(server.handshake(/*trust=*/false), 0);

  CountryLaunch launch(server.baseUrl());
  launch.start();
  ASSERT_TRUE(launch.runUntilLookupEnds());

  EXPECT_FALSE(launch.engine.prefs().hasKey("IsRussia"));
  EXPECT_FALSE(launch.engine.prefs().hasKey("CountryName"));
  EXPECT_EQ(launch.engine.trace().count("prefs"), 0u);
  EXPECT_EQ(launch.lines("Checking Country First Time").size(), 1u);
  // The handshake's verdict, not a refused connection or an unreadable reply.
  EXPECT_EQ(launch.lines("Error: ", "error"),
            Lines{"Error: SSL peer certificate or SSH remote key was not OK"});
  EXPECT_TRUE(launch.lines("Current Country Name: ").empty());
}

}  // namespace
