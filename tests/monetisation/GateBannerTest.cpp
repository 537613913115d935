/*
 * Checks the two banner gates, simple and medium rectangle, by sending one request per case and
 * reading from the log where it stopped. A case describes the launch and the expected line;
 * LaunchCase sets it up, the test makes the request, and ExpectOnly compares the log. No banner
 * controller exists in these launches, so a request that passes all the tests ends in a guard
 * line, which names the network it was sent to. The medium rectangle gate has one test more, for
 * initialisation, and that one can quit the app.
 */
#include <string>
#include <vector>

#include "GateFixture.h"

namespace {

using nlohmann::json;

// One request, and the first test of the gate that it must stop at. Each case also fails every
// test after its own, so a test run out of order shows up as the wrong line.
struct BannerCase {
  std::string name;
  GateFixture::Edit edit;
  // The number the gate sees. LaunchWith stores one less in the preferences, and the log then
  // shows this one, as in "3/2" for session 2.
  int session = 1;
  bool online = true;
  std::string rawConfig;
  // Whether Init() runs before the request. The simple banner gate reaches its controller without
  // it; the medium rectangle gate stops at the SDK line.
  bool initialised = false;
  std::string expected;
  // Lines of neighbouring tests that must not appear. In a refused case they show that the gate
  // went no further; in a passing one, that the earlier test did not refuse.
  std::vector<std::string> absent;
};

// The returned edit runs later, inside LaunchWith, so it copies its arguments. For record that
// copies just the pointer: pass a string literal or something else that outlives the edit.
GateFixture::Edit banner(bool enabled, int network, int startFrom, const char* record) {
  return [=](json& c) {
    c["BannerAds"][record]["Enabled"] = enabled;
    c["BannerAds"][record]["Network"] = network;
    c["BannerAds"][record]["StartFromSession"] = startFrom;
  };
}

// The record given as null inside a present section: a missing record, not a switched-off one.
GateFixture::Edit nullRecord(const char* record) {
  // The edit keeps the record pointer too, so the same lifetime rule holds as for banner().
  return [=](json& c) {
    c["BannerAds"]["Name"] = "BannerAds";
    c["BannerAds"][record] = nullptr;
  };
}

class GateBannerTest : public GateFixture, public ::testing::WithParamInterface<BannerCase> {
 protected:
  void LaunchCase(const BannerCase& c) {
    LaunchWith(c.edit, c.session, c.online, c.rawConfig);
    if (c.initialised) Init();
    // Set in the online cases as well, so these also show that the check lets a connected player
    // through.
    facade().EnableNoInternetCheck = true;
  }
  // Both halves are needed: the expected line alone would also be found if the gate logged it and
  // then carried on to the next test.
  void ExpectOnly(const BannerCase& c) {
    EXPECT_TRUE(Logged(c.expected)) << "missing: " << c.expected;
    for (const auto& line : c.absent) EXPECT_FALSE(Logged(line)) << "unexpected: " << line;
  }
};

// Each gate has its own suite class because an instantiation runs all the TEST_P tests of its
// suite. With a shared class, the medium rectangle cases would also be run against the simple
// banner gate.
class GateSimpleBannerTest : public GateBannerTest {};

TEST_P(GateSimpleBannerTest, StopsAtTheFirstFailingTest) {
  const auto& c = GetParam();
  LaunchCase(c);
  facade().ShowBanner(Placeholders::Menu, platform::AdmobAdSize::Banner,
                      platform::AdmobAdPosition::Bottom, platform::MaxBannerPosition::BottomCenter);
  ExpectOnly(c);
  EXPECT_FALSE(Quit()) << "the banner gate never quits";
}

// The cases follow the gate's order: connection, configuration, record present, Enabled, session,
// network. The session line prints required/current, and the request passes once they are equal:
// 3/2 is refused, while StartFromSession 3 in session 3 goes on to the controller. Network 2 leads
// to AdMob, 1 and 0 to Max.
INSTANTIATE_TEST_SUITE_P(
    InOrder, GateSimpleBannerTest,
    ::testing::Values(BannerCase{"Offline",
                                 banner(false, 2, 3, "SimpleBanner"),
                                 2,
                                 false,
                                 {},
                                 false,
                                 "No Internet to Show Banner Ads",
                                 {"Banners are Disabled from Json",
                                  "Banners Json Object is Null. Check JSON"}},
                      BannerCase{"NoConfiguration",
                                 {},
                                 1,
                                 true,
                                 "not a configuration",
                                 false,
                                 "Banners Json Object is Null. Check JSON",
                                 {"No Internet to Show Banner Ads"}},
                      BannerCase{"Disabled",
                                 banner(false, 2, 3, "SimpleBanner"),
                                 2,
                                 true,
                                 {},
                                 false,
                                 "Banners are Disabled from Json",
                                 {"Banners Cannot be Shown Due to Session Number.3/2"}},
                      BannerCase{"NullRecord",
                                 nullRecord("SimpleBanner"),
                                 2,
                                 true,
                                 {},
                                 false,
                                 "Exception While Showing Banner the record \"SimpleBanner\" of "
                                 "section \"BannerAds\" is null",
                                 {"Banners are Disabled from Json"}},
                      BannerCase{"SessionTooLow",
                                 banner(true, 2, 3, "SimpleBanner"),
                                 2,
                                 true,
                                 {},
                                 false,
                                 "Banners Cannot be Shown Due to Session Number.3/2",
                                 {"Exception While Showing Banner AdmobBanners is Null."}},
                      BannerCase{"SessionReachedOnAdmob",
                                 banner(true, 2, 3, "SimpleBanner"),
                                 3,
                                 true,
                                 {},
                                 false,
                                 "Exception While Showing Banner AdmobBanners is Null.",
                                 {"Banners Cannot be Shown Due to Session Number.3/3"}},
                      BannerCase{"NetworkOneOnMax",
                                 banner(true, 1, 1, "SimpleBanner"),
                                 1,
                                 true,
                                 {},
                                 true,
                                 "Exception While Showing Banner MaxBanners is Null.",
                                 {"Exception While Showing Banner AdmobBanners is Null."}},
                      BannerCase{"NetworkZeroOnMax",
                                 banner(true, 0, 1, "SimpleBanner"),
                                 1,
                                 true,
                                 {},
                                 false,
                                 "Exception While Showing Banner MaxBanners is Null.",
                                 {"Exception While Showing Banner AdmobBanners is Null."}}),
    [](const auto& info) { return info.param.name; });

// A plain TEST_F on a parameterised class: no parameter is set, so GetParam() must not be called
// here.
TEST_F(GateBannerTest, RecordsThePlaceholderOnlyWhenOnline) {
  // The disabled record stops the second request short of any controller, which leaves the
  // placeholder as the thing to watch.
  LaunchWith(banner(false, 2, 1, "SimpleBanner"), 1, false);
  facade().EnableNoInternetCheck = true;
  facade().ShowBanner(Placeholders::Shop, platform::AdmobAdSize::Banner,
                      platform::AdmobAdPosition::Bottom, platform::MaxBannerPosition::BottomCenter);
  // The offline request was refused before it recorded its placeholder, so the initial value is
  // still there.
  EXPECT_EQ(facade().Placeholder_Banner, Placeholders::Default);
  engine().setOnline(true);
  facade().ShowBanner(Placeholders::Shop, platform::AdmobAdSize::Banner,
                      platform::AdmobAdPosition::Bottom, platform::MaxBannerPosition::BottomCenter);
  // Recorded although the record is disabled: the gate stores the placeholder after the connection
  // test but before it looks at Enabled.
  EXPECT_EQ(facade().Placeholder_Banner, Placeholders::Shop);
}

class GateMedRectTest : public GateBannerTest {};

TEST_P(GateMedRectTest, StopsAtTheFirstFailingTest) {
  const auto& c = GetParam();
  LaunchCase(c);
  facade().showBigBanner(Placeholders::Menu, platform::AdmobAdPosition::Bottom,
                         platform::MaxBannerPosition::BottomCenter);
  ExpectOnly(c);
  // The app is asked to quit in the one case that stops at the SDK line, and must not be in the
  // others.
  EXPECT_EQ(Quit(), c.expected == kSdkLine);
}

// The order is that of the simple banner, with initialisation tested between connection and
// configuration. NotInitialised has a disabled record and too low a session as well, yet must stop
// at the SDK line; the cases after it set initialised to get past that point. The session line
// carries no numbers here, but the limit is the same: StartFromSession 3 refuses session 2 and
// admits session 3.
INSTANTIATE_TEST_SUITE_P(
    InOrder, GateMedRectTest,
    ::testing::Values(BannerCase{"Offline",
                                 banner(false, 2, 3, "MedRect"),
                                 2,
                                 false,
                                 {},
                                 false,
                                 "No Internet to Show MRect Banner Ads",
                                 {GateFixture::kSdkLine}},
                      BannerCase{"NotInitialised",
                                 banner(false, 2, 3, "MedRect"),
                                 2,
                                 true,
                                 {},
                                 false,
                                 GateFixture::kSdkLine,
                                 {"MedRect are Disabled from Json"}},
                      BannerCase{"NoConfiguration",
                                 {},
                                 1,
                                 true,
                                 "not a configuration",
                                 true,
                                 "MedRect Json Object is Null. Check JSON",
                                 {GateFixture::kSdkLine}},
                      BannerCase{"Disabled",
                                 banner(false, 2, 3, "MedRect"),
                                 2,
                                 true,
                                 {},
                                 true,
                                 "MedRect are Disabled from Json",
                                 {"MedRect Cannot be Shown Due to Session Number."}},
                      BannerCase{"NullRecord",
                                 nullRecord("MedRect"),
                                 2,
                                 true,
                                 {},
                                 true,
                                 "Exception While Showing BigBanner the record \"MedRect\" of "
                                 "section \"BannerAds\" is null",
                                 {"MedRect are Disabled from Json"}},
                      BannerCase{"SessionTooLow",
                                 banner(true, 2, 3, "MedRect"),
                                 2,
                                 true,
                                 {},
                                 true,
                                 "MedRect Cannot be Shown Due to Session Number.",
                                 {"Exception While Showing BigBanner AdmobBanners is Null."}},
                      BannerCase{"SessionReachedOnAdmob",
                                 banner(true, 2, 3, "MedRect"),
                                 3,
                                 true,
                                 {},
                                 true,
                                 "Exception While Showing BigBanner AdmobBanners is Null.",
                                 {"MedRect Cannot be Shown Due to Session Number."}},
                      BannerCase{"NetworkZeroOnMax",
                                 banner(true, 0, 1, "MedRect"),
                                 1,
                                 true,
                                 {},
                                 true,
                                 "Exception While Showing BigBanner MaxBanners is Null.",
                                 {"Exception While Showing BigBanner AdmobBanners is Null."}}),
    [](const auto& info) { return info.param.name; });

}  // namespace
