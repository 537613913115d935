/*
 * Launches the app against a canned loopback server and checks what the country lookup leaves
 * behind: stored prefs, log lines and the requests the server counted. Where a test has both, the
 * server is declared before the launch, which needs its address, and so it also outlives the
 * launch. Prefs that simulate an earlier launch are set before start(), because the first scene
 * creates the component that reads them. Good replies, known countries, bad replies, timeouts,
 * destroyed objects and refused addresses each get their own tests.
 */
#include <gtest/gtest.h>

#include <ostream>
#include <string>
#include <vector>

#include "screens/CountrySpecificConditions.h"
#include "tests/platform/sim/TempDir.h"
#include "tests/screens/CountryLaunch.h"
#include "tests/screens/CountryTestServer.h"

namespace {

using Reply = CountryTestServer::Reply;

// Builds a canned reply in one expression, so it can sit in a parameter table. The delay is not a
// parameter; a test that needs one sets delayMillis on the result.
Reply R(int status, std::string body, bool declareLength = true, bool silent = false,
        std::string extraHeaders = "") {
  Reply reply;
  reply.status = status;
  reply.body = std::move(body);
  reply.declareLength = declareLength;
  reply.silent = silent;
  reply.extraHeaders = std::move(extraHeaders);
  return reply;
}
using Lines = std::vector<std::string>;

class CountryLookupTest : public ::testing::Test {
 protected:
  // The switch is static and outlives a test, so it is set to true on both sides. Otherwise a test
  // that turns it off would also stop the lookup in later tests of the same process.
  void SetUp() override { CountrySpecificConditions::canCheckCountryForAds = true; }
  void TearDown() override { CountrySpecificConditions::canCheckCountryForAds = true; }
};

TEST_F(CountryLookupTest, RussianFederationIsStoredWithIsRussiaOne) {
  CountryTestServer server(R(200, R"({"ip":"10.1.2.3","countryName":"Russian Federation"})"));
  CountryLaunch launch(server.baseUrl());
  launch.start();
  ASSERT_TRUE(launch.runUntilLookupEnds());

  auto& prefs = launch.engine.prefs();
  EXPECT_EQ(prefs.getString("CountryName"), "Russian Federation");
  // The fallback of -1 tells a missing key from a stored 0, which matters most where the expected
  // flag is 0.
  EXPECT_EQ(prefs.getInt("IsRussia", -1), 1);
  ASSERT_EQ(server.requestLines().size(), 1u);
  EXPECT_EQ(server.requestLines()[0], "GET /api/json/ HTTP/1.1");
  EXPECT_EQ(launch.lines("Checking Country First Time").size(), 1u);
  EXPECT_EQ(launch.lines("Current Country Name: "),
            Lines{"Current Country Name: Russian Federation"});
  EXPECT_EQ(launch.lines("Country Is Russia: "), Lines{"Country Is Russia: True"});
  EXPECT_TRUE(launch.lines("Error: ").empty());
}

TEST_F(CountryLookupTest, GermanyIsStoredWithIsRussiaZero) {
  CountryTestServer server(R(200, R"({"countryName":"Germany"})"));
  // The base address ends in a slash here, unlike in the other tests, so this also covers joining
  // it with the lookup path.
  CountryLaunch launch(server.baseUrl() + "/");
  launch.start();
  ASSERT_TRUE(launch.runUntilLookupEnds());

  EXPECT_EQ(launch.engine.prefs().getString("CountryName"), "Germany");
  EXPECT_EQ(launch.engine.prefs().getInt("IsRussia", -1), 0);
  EXPECT_TRUE(launch.engine.prefs().hasKey("IsRussia"));
  EXPECT_EQ(launch.lines("Country Is Russia: "), Lines{"Country Is Russia: False"});
}

TEST_F(CountryLookupTest, RussiaIsFoundInAnyCaseWithinTheName) {
  // The word stands in the middle of the name and in capitals, so neither an exact comparison nor
  // a case-sensitive search would set the flag.
  CountryTestServer server(R(200, R"({"countryName":"the RUSSIAN federation"})"));
  CountryLaunch launch(server.baseUrl());
  launch.start();
  ASSERT_TRUE(launch.runUntilLookupEnds());
  EXPECT_EQ(launch.engine.prefs().getInt("IsRussia", -1), 1);
}

TEST_F(CountryLookupTest, TheAnswerComesOnALaterFrameThanTheRequest) {
  CountryTestServer server(R(200, R"({"countryName":"Germany"})"));
  CountryLaunch launch(server.baseUrl());
  launch.start();
  // One frame is enough to log the check, but no prefs write may be traced yet. The first write
  // must then carry a frame number above 1, which shows that the lookup does not block the frame
  // that starts it.
  launch.engine.runFrame();
  EXPECT_EQ(launch.lines("Checking Country First Time").size(), 1u);
  EXPECT_EQ(launch.engine.trace().count("prefs"), 0u);
  ASSERT_TRUE(launch.runUntilLookupEnds());

  const auto writes = launch.engine.trace().ofType("prefs");
  ASSERT_FALSE(writes.empty());
  EXPECT_GT(writes.front().frame, 1);
}

class CountryAlreadyKnownTest : public CountryLookupTest,
                                public ::testing::WithParamInterface<bool> {};

TEST_P(CountryAlreadyKnownTest, NoRequestIsMadeWhateverTheSwitchSays) {
  CountrySpecificConditions::canCheckCountryForAds = GetParam();
  // The server would answer Germany while the prefs hold Russian Federation, so a needless lookup
  // would show in the stored name as well as in the request count.
  CountryTestServer server(R(200, R"({"countryName":"Germany"})"));
  CountryLaunch launch(server.baseUrl());
  launch.engine.prefs().setInt("IsRussia", 1);
  launch.engine.prefs().setString("CountryName", "Russian Federation");
  launch.start();
  // Runs for a fixed time to give an unwanted request a chance to appear; runUntilLookupEnds()
  // could return at once when no routine is running.
  launch.engine.runFor(1);

  EXPECT_EQ(server.requestCount(), 0);
  EXPECT_EQ(launch.lines("Country Already Known").size(), 1u);
  EXPECT_EQ(launch.lines("Current Country Name: "),
            Lines{"Current Country Name: Russian Federation"});
  EXPECT_EQ(launch.lines("Country Is Russia: "), Lines{"Country Is Russia: True"});
  EXPECT_TRUE(launch.lines("Checking Country First Time").empty());
  EXPECT_EQ(launch.engine.prefs().getString("CountryName"), "Russian Federation");
}

INSTANTIATE_TEST_SUITE_P(Switch, CountryAlreadyKnownTest, ::testing::Bool());

TEST_F(CountryLookupTest, StoredFlagWithoutNameReadsAsUnknown) {
  CountryTestServer server(R(200, R"({"countryName":"Germany"})"));
  CountryLaunch launch(server.baseUrl());
  // The presence of the key alone counts as known, so no request is made. The value 7 also shows
  // that a nonzero flag other than 1 is logged as False.
  launch.engine.prefs().setInt("IsRussia", 7);
  launch.start();
  launch.engine.runFor(0.5);

  EXPECT_EQ(server.requestCount(), 0);
  EXPECT_EQ(launch.lines("Current Country Name: "), Lines{"Current Country Name: UNKNOWN"});
  EXPECT_EQ(launch.lines("Country Is Russia: "), Lines{"Country Is Russia: False"});
}

TEST_F(CountryLookupTest, SwitchOffOnAFirstLaunchAsksNothingAndStoresNothing) {
  CountrySpecificConditions::canCheckCountryForAds = false;
  CountryTestServer server(R(200, R"({"countryName":"Germany"})"));
  CountryLaunch launch(server.baseUrl());
  launch.start();
  launch.engine.runFor(1);

  EXPECT_EQ(server.requestCount(), 0);
  // Nothing may be stored with the switch off: a stored flag would make later launches treat the
  // country as known and never ask.
  EXPECT_FALSE(launch.engine.prefs().hasKey("IsRussia"));
  EXPECT_FALSE(launch.engine.prefs().hasKey("CountryName"));
  EXPECT_TRUE(launch.lines("Checking Country First Time").empty());
  EXPECT_TRUE(launch.lines("Current Country Name: ").empty());
}

TEST_F(CountryLookupTest, ASecondCopyDestroysItselfAndAsksNothing) {
  CountryTestServer server(R(200, R"({"countryName":"Germany"})"));
  CountryLaunch launch(server.baseUrl());
  launch.start();
  ASSERT_TRUE(launch.runUntilLookupEnds());
  auto* first = CountrySpecificConditions::Instance();
  ASSERT_NE(first, nullptr);
  // Without this the stored flag alone would keep the copy quiet, and the unchanged request count
  // would prove nothing.
  launch.engine.prefs().deleteKey("IsRussia");  // a copy that ran would ask again

  launch.engine.createObject("Country")
      .addComponent<CountrySpecificConditions>()
      .CountryLookupBaseUrl = server.baseUrl();
  launch.engine.runFor(0.5);

  int live = 0;  // the copy is freed, so only its absence can be seen
  for (const auto* object : launch.engine.objects()) live += object->name() == "Country" ? 1 : 0;
  EXPECT_EQ(live, 1);
  EXPECT_EQ(CountrySpecificConditions::Instance(), first);
  // The one request is the first object's own lookup from before the copy was made.
  EXPECT_EQ(server.requestCount(), 1);
  EXPECT_TRUE(first->gameObject().survivesSceneLoad());
}

TEST_F(CountryLookupTest, AFailedLookupIsMadeAgainAtTheNextLaunch) {
  TempDir dir;
  sim::SimOptions options;
  // Both launches use the same data directory, so whatever the first one stored would be found by
  // the second.
  options.dataDir = dir.path();
  {
    // The block ends the first launch and its server before the second begins, as closing the app
    // would. The second request shows that the failure left no flag behind.
    CountryTestServer broken(R(500, "oops"));
    CountryLaunch first(broken.baseUrl(), options);
    first.start();
    ASSERT_TRUE(first.runUntilLookupEnds());
    EXPECT_EQ(broken.requestCount(), 1);
  }
  CountryTestServer good(R(200, R"({"countryName":"Russian Federation"})"));
  CountryLaunch second(good.baseUrl(), options);
  second.start();
  ASSERT_TRUE(second.runUntilLookupEnds());
  EXPECT_EQ(good.requestCount(), 1);
  EXPECT_EQ(second.engine.prefs().getInt("IsRussia", -1), 1);
}

// A reply the lookup must not believe, and the error line it must end with.
struct BadReply {
  const char* name;
  Reply reply;
  const char* error;
};

// GoogleTest finds this by argument lookup and prints the case's name in place of the struct's raw
// bytes.
void PrintTo(const BadReply& bad, std::ostream* os) {
  *os << bad.name;
}

// A valid reply with a usable country whose padding takes it to 100034 bytes, over the 65536
// limit, so size is the only ground for refusing it.
std::string Huge() {
  return R"({"countryName":"Germany","pad":")" + std::string(100000, 'x') + "\"}";
}

class CountryBadReplyTest : public CountryLookupTest,
                            public ::testing::WithParamInterface<BadReply> {};

TEST_P(CountryBadReplyTest, StoresNothingAndLogsTheError) {
  CountryTestServer server(GetParam().reply);
  CountryLaunch launch(server.baseUrl());
  launch.start();
  ASSERT_TRUE(launch.runUntilLookupEnds());

  // One request and no more: a bad reply is not retried within the launch.
  EXPECT_EQ(server.requestCount(), 1);
  EXPECT_FALSE(launch.engine.prefs().hasKey("IsRussia"));
  EXPECT_FALSE(launch.engine.prefs().hasKey("CountryName"));
  // The trace shows that prefs were never touched, which the two missing keys alone would not,
  // since a key could be written and then deleted.
  EXPECT_EQ(launch.engine.trace().count("prefs"), 0u);
  // Comparing the whole list requires exactly one error line, with the exact text for this case.
  EXPECT_EQ(launch.lines("Error: ", "error"), Lines{std::string("Error: ") + GetParam().error});
  EXPECT_TRUE(launch.lines("Current Country Name: ").empty());
}

// Each row spoils one thing. The 500, 404 and 302 replies carry a valid Germany body, so only the
// status can reject them, and the redirect has to be reported with its own status rather than
// followed. HugeUndeclared sends no Content-Length, so its size shows only as the body arrives,
// while HugeDeclared announces it in the headers. TruncatedJson stops inside the string.
INSTANTIATE_TEST_SUITE_P(
    Replies, CountryBadReplyTest,
    ::testing::Values(
        BadReply{"NotJson", R(200, "<html>Germany</html>"), "reply is not JSON"},
        BadReply{"TruncatedJson", R(200, R"({"countryName":"Germ)"), "reply is not JSON"},
        BadReply{"Array", R(200, R"(["countryName","Germany"])"), "reply is not a JSON object"},
        BadReply{"NoMember", R(200, R"({"country":"Germany"})"), "reply has no countryName"},
        BadReply{"Number", R(200, R"({"countryName":643})"), "countryName is not a string"},
        BadReply{"Null", R(200, R"({"countryName":null})"), "countryName is not a string"},
        BadReply{"Empty", R(200, R"({"countryName":""})"), "countryName is empty"},
        BadReply{"HugeDeclared", R(200, Huge()), "reply larger than 65536 bytes"},
        BadReply{"HugeUndeclared", R(200, Huge(), false), "reply larger than 65536 bytes"},
        BadReply{"ServerError", R(500, R"({"countryName":"Germany"})"), "HTTP status 500"},
        BadReply{"NotFound", R(404, R"({"countryName":"Germany"})"), "HTTP status 404"},
        BadReply{"RedirectNotFollowed",
                 R(302, R"({"countryName":"Germany"})", true, false,
                   "Location: http://127.0.0.1:9/api/json/\r\n"),
                 "HTTP status 302"}),
    [](const auto& info) { return std::string(info.param.name); });

TEST_F(CountryLookupTest, ASilentServerEndsInATimeoutAndStoresNothing) {
  // The last argument makes the server read the request and never answer; the status and body
  // given here are not sent.
  CountryTestServer server(R(200, "", true, true));
  platform::HttpLimits limits;
  // A short limit keeps the test quick and falls well inside the 30000 frames, each with a sleep
  // of at least 1 ms, that runUntilLookupEnds() allows.
  limits.totalTimeout = std::chrono::milliseconds(300);
  CountryLaunch launch(server.baseUrl(), {}, limits);
  launch.start();
  ASSERT_TRUE(launch.runUntilLookupEnds());

  EXPECT_EQ(server.requestCount(), 1);
  EXPECT_FALSE(launch.engine.prefs().hasKey("IsRussia"));
  EXPECT_EQ(launch.lines("Error: ", "error"), Lines{"Error: Timeout was reached"});
}

// The answer (a country, after a while) comes after its object is gone: nothing is stored.
TEST_F(CountryLookupTest, DestroyingTheObjectMidRequestDropsTheAnswer) {
  Reply late = R(200, R"({"ip":"10.1.2.3","countryName":"Russian Federation"})");
  // The delay leaves a window of 200 ms between the server counting the request and sending the
  // reply, and the object is destroyed inside it.
  late.delayMillis = 200;
  CountryTestServer server(late);
  CountryLaunch launch(server.baseUrl());
  launch.start();
  // Frames run until the server has read the request, for about a second at least before giving
  // up. Destroying the object earlier would test a lookup that was never sent.
  for (int i = 0; i < 1000 && server.requestCount() == 0; ++i) {
    launch.engine.runFrame();
    std::this_thread::sleep_for(std::chrono::milliseconds(1));
  }
  ASSERT_EQ(server.requestCount(), 1);
  launch.engine.destroy(CountrySpecificConditions::Instance()->gameObject());
  // 60 frames with 10 ms sleeps last at least 600 ms, three times the reply's delay, so a late
  // answer would have had time to be stored or logged.
  for (int i = 0; i < 60; ++i) {  // well past the answer
    launch.engine.runFrame();
    std::this_thread::sleep_for(std::chrono::milliseconds(10));
  }

  EXPECT_EQ(CountrySpecificConditions::Instance(), nullptr);
  // The lookup's routine has to go with its object, and without logging an error, since a dropped
  // request is not a failed one.
  EXPECT_EQ(launch.engine.routineCount(), 0u);
  EXPECT_FALSE(launch.engine.prefs().hasKey("IsRussia"));
  EXPECT_FALSE(launch.engine.prefs().hasKey("CountryName"));
  EXPECT_TRUE(launch.lines("Current Country Name").empty());
  EXPECT_TRUE(launch.lines("Error: ").empty());
}

TEST_F(CountryLookupTest, ARefusedConnectionStoresNothing) {
  // No server runs in this test, so the connection itself fails; the text after "Error: " is
  // libcurl's own message.
  CountryLaunch launch("http://127.0.0.1:" + std::to_string(CountryTestServer::closedPort()));
  launch.start();
  ASSERT_TRUE(launch.runUntilLookupEnds());

  EXPECT_FALSE(launch.engine.prefs().hasKey("IsRussia"));
  EXPECT_EQ(launch.lines("Error: ", "error"), Lines{"Error: Couldn't connect to server"});
}

// Addresses the lookup must refuse before sending anything.
class CountryBadAddressTest : public CountryLookupTest,
                              public ::testing::WithParamInterface<std::string> {};

TEST_P(CountryBadAddressTest, IsRefusedWithoutARequest) {
  // A live server with a good answer stands ready, so an address wrongly accepted and sent to it
  // would raise the request count.
  CountryTestServer server(R(200, R"({"countryName":"Germany"})"));
  std::string base = GetParam();
  if (const auto at = base.find("PORT"); at != std::string::npos) {
    base.replace(at, 4, server.baseUrl().substr(server.baseUrl().rfind(':') + 1));
  }
  CountryLaunch launch(base);
  launch.start();
  ASSERT_TRUE(launch.runUntilLookupEnds());

  EXPECT_EQ(server.requestCount(), 0);
  EXPECT_FALSE(launch.engine.prefs().hasKey("IsRussia"));
  // Only the start of the message is matched, so the rest of the line may differ from address to
  // address.
  const auto errors = launch.lines("Error: unusable service address", "error");
  EXPECT_EQ(errors.size(), 1u);
}

// The rows cover a missing scheme, a wrong scheme, a path (even the lookup's own), a query, a user
// name, plain http to a host that is not loopback, and a host name that merely begins with
// 127.0.0.1.
INSTANTIATE_TEST_SUITE_P(Addresses, CountryBadAddressTest,
                         ::testing::Values("", "127.0.0.1:PORT", "ftp://127.0.0.1:PORT",
                                           "http://127.0.0.1:PORT/other",
                                           "http://127.0.0.1:PORT/api/json/",
                                           "http://127.0.0.1:PORT?x=1",
                                           "http://user@127.0.0.1:PORT", "http://10.0.0.1:PORT",
                                           "http://127.0.0.1.nip.example:PORT"));

}  // namespace
