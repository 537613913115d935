/*
 * Checks the address rules at two levels: the parser that turns a configured setting into the
 * lookup URL, and the HTTP client that applies the plain-http rule to any URL it is handed. Client
 * requests are asynchronous, so a test polls until the request is done and only then reads its
 * result. The last test changes the process environment and puts it back before it asserts
 * anything.
 */
#include <gtest/gtest.h>
#include <stdlib.h>

#include <chrono>
#include <optional>
#include <string>
#include <thread>

#include "CountryTestServer.h"
#include "platform/http/CurlHttpClient.h"
#include "platform/http/ServiceUrl.h"

namespace {

struct GoodAddress {
  const char* setting;
  const char* lookupUrl;
};

class CountryServiceUrlGoodTest : public ::testing::TestWithParam<GoodAddress> {};

TEST_P(CountryServiceUrlGoodTest, GivesTheLookupUrl) {
  std::string error;
  const auto url = http::ServiceUrl::parse(GetParam().setting, &error);
  ASSERT_TRUE(url.has_value()) << error;
  // The setting supplies only scheme, host and port; the path is added here, so a trailing slash
  // in the setting must not double up.
  EXPECT_EQ(url->withPath("/api/json/"), GetParam().lookupUrl);
}

// Scheme and host come out in lower case, and an explicit port is kept. Plain http is accepted for
// loopback only, which means localhost, [::1] and the whole 127.x.x.x range, hence 127.255.0.9.
INSTANTIATE_TEST_SUITE_P(
    Settings, CountryServiceUrlGoodTest,
    ::testing::Values(GoodAddress{"https://ipwho.example/", "https://ipwho.example/api/json/"},
                      GoodAddress{"https://geo.example:8443", "https://geo.example:8443/api/json/"},
                      GoodAddress{"HTTPS://Geo.Example", "https://geo.example/api/json/"},
                      GoodAddress{"http://127.0.0.1:8080", "http://127.0.0.1:8080/api/json/"},
                      GoodAddress{"http://127.255.0.9", "http://127.255.0.9/api/json/"},
                      GoodAddress{"http://localhost:9000/", "http://localhost:9000/api/json/"},
                      GoodAddress{"http://[::1]:9000", "http://[::1]:9000/api/json/"}));

class CountryServiceUrlBadTest : public ::testing::TestWithParam<const char*> {};

TEST_P(CountryServiceUrlBadTest, IsRefusedWithAReason) {
  std::string error;
  EXPECT_FALSE(http::ServiceUrl::parse(GetParam(), &error).has_value());
  // The message has to quote the refused setting, so that whoever reads the log can find it.
  EXPECT_NE(error.find(GetParam()), std::string::npos) << error;
}

INSTANTIATE_TEST_SUITE_P(
    Settings, CountryServiceUrlBadTest,
    ::testing::Values("", "ipwho.example", "ftp://ipwho.example", "http://ipwho.example",
                      "http://10.0.0.1", "http://128.0.0.1", "http://127.0.0.1.example",
                      "http://127.0.0.256", "http://[::2]", "https://ipwho.example/api",
                      "https://ipwho.example//", "https://ipwho.example?x",
                      "https://ipwho.example#x", "https://me@ipwho.example",
                      "https://ipwho.example:0", "https://ipwho.example:65536",
                      "https://ipwho.example:", "https://[::1", "https://ip who.example"));

// The client keeps the rule itself, whoever builds the URL.
TEST(CountryHttpClientTest, RefusesPlainHttpToAHostThatIsNotLoopbackWithoutSending) {
  http::CurlHttpClient client;
  for (const char* url : {"http://ipwho.example/api/json/", "http://10.0.0.1/api/json/",
                          "ftp://127.0.0.1/api/json/", "not a url"}) {
    auto request = client.get(url, {});
    // The first poll must already report the end: the refusal is decided up front, with no wait
    // for the network.
    ASSERT_TRUE(request->poll()) << url;
    EXPECT_FALSE(request->result().ok) << url;
    EXPECT_FALSE(request->result().error.empty()) << url;
  }
}

// A proxy named by the environment (common on build machines) must not carry a request for this
// machine elsewhere, in the clear, and answer in its place.
TEST(CountryHttpClientTest, ALoopbackServiceIsReachedStraightWhateverProxyTheEnvironmentNames) {
  CountryTestServer::Reply reply;
  reply.body = R"({"countryName":"Germany"})";
  CountryTestServer server(reply);
  // Nothing listens at the proxy; no host is exempt from it.
  const char* names[] = {"http_proxy", "all_proxy", "ALL_PROXY", "no_proxy", "NO_PROXY"};
  const char* values[] = {"http://127.0.0.1:9", "http://127.0.0.1:9", "http://127.0.0.1:9", "", ""};
  // An empty optional means the variable was unset, which differs from set but empty, so the
  // restore below can tell setenv from unsetenv.
  std::optional<std::string> before[5];
  for (int i = 0; i < 5; ++i) {
    if (const char* v = getenv(names[i])) before[i] = v;
    setenv(names[i], values[i], 1);
  }
  http::CurlHttpClient client;
  auto request = client.get(server.baseUrl() + "/api/json/", {});
  // Waits in 10 ms steps, up to about 2 seconds, so a request that hangs fails the test instead of
  // blocking it.
  for (int i = 0; i < 200 && !request->poll(); ++i) {
    std::this_thread::sleep_for(std::chrono::milliseconds(10));
  }
  // Restored before the assertions, because a failed ASSERT returns from the test at once and
  // would leave the false proxies to later tests.
  for (int i = 0; i < 5; ++i) {
    if (before[i]) {
      setenv(names[i], before[i]->c_str(), 1);
    } else {
      unsetenv(names[i]);
    }
  }
  ASSERT_TRUE(request->poll());
  EXPECT_TRUE(request->result().ok) << request->result().error;
  EXPECT_EQ(request->result().body, reply.body);
  // The count proves that the reply came from the server itself.
  EXPECT_EQ(server.requestCount(), 1);
}

}  // namespace
