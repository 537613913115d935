// Runs the real `gunsim play` in a virtual display (Xvfb) and looks at its pictures.
#include <gtest/gtest.h>
#include <zlib.h>

#include <csignal>
#include <cstdlib>
#include <cstring>
#include <filesystem>
#include <fstream>
#include <nlohmann/json.hpp>
#include <set>
#include <string>
#include <vector>

#include "platform/sim/SimLogger.h"
#include "platform/sim/SqlitePrefs.h"
#include "platform/sim/Trace.h"

namespace {

namespace fs = std::filesystem;

struct Picture {
  int width = 0, height = 0;
  std::vector<std::uint8_t> rgba;
  const std::uint8_t* at(int x, int y) const {
    return &rgba[(static_cast<std::size_t>(y) * width + x) * 4];
  }
};

std::uint32_t Read32(const std::vector<std::uint8_t>& b, std::size_t at) {
  return (std::uint32_t{b[at]} << 24) | (std::uint32_t{b[at + 1]} << 16) |
         (std::uint32_t{b[at + 2]} << 8) | b[at + 3];
}

// Reads the 8-bit RGBA, unfiltered pictures the window writes.
bool Load(const fs::path& file, Picture& p) {
  std::ifstream in(file, std::ios::binary);
  std::vector<std::uint8_t> b((std::istreambuf_iterator<char>(in)), {});
  if (b.size() < 33 || b[1] != 'P') return false;
  std::vector<std::uint8_t> idat;
  for (std::size_t at = 8; at + 12 <= b.size();) {
    const std::uint32_t length = Read32(b, at);
    const std::string type(b.begin() + at + 4, b.begin() + at + 8);
    if (type == "IHDR") {
      p.width = static_cast<int>(Read32(b, at + 8));
      p.height = static_cast<int>(Read32(b, at + 12));
    }
    if (type == "IDAT") idat.insert(idat.end(), b.begin() + at + 8, b.begin() + at + 8 + length);
    at += 12 + length;
  }
  const std::size_t row = static_cast<std::size_t>(p.width) * 4;
  std::vector<std::uint8_t> raw((row + 1) * p.height);
  uLongf size = raw.size();
  if (uncompress(raw.data(), &size, idat.data(), idat.size()) != Z_OK || size != raw.size())
    return false;
  for (int y = 0; y < p.height; ++y) {
    if (raw[y * (row + 1)] != 0) return false;
    p.rgba.insert(p.rgba.end(), raw.begin() + y * (row + 1) + 1, raw.begin() + (y + 1) * (row + 1));
  }
  return true;
}

std::size_t Colours(const Picture& p) {
  std::set<std::uint32_t> seen;
  for (std::size_t i = 0; i < p.rgba.size(); i += 4 * 7) {
    seen.insert((std::uint32_t{p.rgba[i]} << 16) | (std::uint32_t{p.rgba[i + 1]} << 8) |
                p.rgba[i + 2]);
  }
  return seen.size();
}

double ShareDifferent(const Picture& a, const Picture& b) {
  std::size_t differ = 0;
  for (std::size_t i = 0; i < a.rgba.size(); i += 4) {
    if (std::abs(a.rgba[i] - b.rgba[i]) + std::abs(a.rgba[i + 1] - b.rgba[i + 1]) +
            std::abs(a.rgba[i + 2] - b.rgba[i + 2]) >
        30)
      ++differ;
  }
  return static_cast<double>(differ) / (a.rgba.size() / 4);
}

class PlayWindowTest : public ::testing::Test {
 protected:
  void SetUp() override {
    const bool display = std::getenv("DISPLAY") != nullptr;
    xvfb_ = std::system("command -v xvfb-run >/dev/null 2>&1") == 0;
    if (!display && !xvfb_) GTEST_SKIP() << "no display and no xvfb-run (apt-get install xvfb)";
    dir_ = fs::path(GUNSIM_PICTURES_DIR);
    fs::create_directories(dir_);
  }
  // Runs `gunsim play ARGS` in its own virtual display (or, with `environment`, in the one it
  // names), under `wrapper` (a command line prefix) when given; the exit status.
  int play(const std::string& args, const std::string& environment = "",
           const std::string& wrapper = "") {
    // The display's own libraries (X, D-Bus, the GL driver SDL loads) keep a few blocks for the
    // life of the process; the leak check of a sanitizer build would fail the window for them.
    // The app's code is leak-checked by every other test.
    std::string command = "SDL_AUDIODRIVER=dummy ASAN_OPTIONS=detect_leaks=0 ";
    if (!environment.empty()) {
      command += "env " + environment + " ";
    } else if (xvfb_) {
      // An authority file of the test's own: left to make a temporary folder for it, xvfb-run
      // now and then fails to remove that folder and ends with its own status 5 instead of the
      // program's.
      const fs::path authority = dir_ / (TestName() + ".xauth");
      std::ofstream{authority};
      command += "xvfb-run -a -f '" + authority.string() + "' -s '-screen 0 1280x1400x24' ";
    }
    command +=
        wrapper + "'" + GUNSIM_PROGRAM + "' play " + args + " > '" + log().string() + "' 2>&1";
    const int status = std::system(command.c_str());
    return WIFEXITED(status) ? WEXITSTATUS(status) : -1;
  }
  // One log per test: the tests of this file run side by side under ctest -j.
  static std::string TestName() {
    return ::testing::UnitTest::GetInstance()->current_test_info()->name();
  }
  fs::path log() const { return dir_ / (TestName() + ".log"); }
  // The session count a data directory's settings hold (-1: they do not open cleanly, with a
  // line of their log or none).
  static int StoredSessions(const fs::path& data) {
    sim::Trace trace;
    sim::SimLogger log(trace);
    sim::SqlitePrefs prefs(data, log);
    if (!prefs.isOpen() || !log.lines().empty()) return -1;
    return prefs.getInt("SDKsessionNumber", 0);
  }
  std::string logText() const {
    std::ifstream in(log());
    return std::string((std::istreambuf_iterator<char>(in)), {});
  }
  fs::path dir_;
  bool xvfb_ = false;
};

// SDL would fall back to an invisible window that never closes; the window refuses instead, so
// the run command can play the headless demo.
TEST_F(PlayWindowTest, ADisplayThatCannotBeReachedIsRefused) {
  int free = 900;
  while (fs::exists("/tmp/.X11-unix/X" + std::to_string(free))) ++free;
  const std::string display = ":" + std::to_string(free);
  EXPECT_EQ(play("--fixed-fps 60 --exit-after 5",
                 "-u WAYLAND_DISPLAY -u SDL_VIDEODRIVER DISPLAY=" + display),
            3)
      << "the status that tells no window from a session that failed";
  EXPECT_NE(logText().find("gunsim play: no display: cannot reach " + display), std::string::npos)
      << logText();
}

// A bad `app` setting is the scenario's fault, found before any window opens (here none could).
TEST_F(PlayWindowTest, AScenarioWithABadAppSettingIsUnusable) {
  const fs::path scenario = dir_ / (TestName() + ".json");
  std::ofstream(scenario) << R"({"app": {"EnableByteBrew": 3}})";
  int free = 900;
  while (fs::exists("/tmp/.X11-unix/X" + std::to_string(free))) ++free;
  EXPECT_EQ(play("--scenario '" + scenario.string() + "' --exit-after 5",
                 "-u WAYLAND_DISPLAY -u SDL_VIDEODRIVER DISPLAY=:" + std::to_string(free)),
            2)
      << logText();
  EXPECT_NE(logText().find(scenario.string() + ": app.EnableByteBrew: expected true or false"),
            std::string::npos)
      << logText();
}

TEST_F(PlayWindowTest, ScreenshotAtOneSecondOfATwoSecondRun) {
  const fs::path shot = dir_ / "splash-1s.png";
  fs::remove(shot);
  ASSERT_EQ(play("--exit-after 2 --screenshot 1 '" + shot.string() + "'"), 0);
  Picture p;
  ASSERT_TRUE(Load(shot, p)) << shot;
  EXPECT_EQ(p.width, 720);
  EXPECT_EQ(p.height, 1280);
  EXPECT_GT(Colours(p), 2u) << "a blank picture";
}

// A player's second session with one data directory is the app's second launch.
TEST_F(PlayWindowTest, SessionsWithOneDataDirectoryKeepTheStoredSettings) {
  const fs::path data = dir_ / "kept-data";
  fs::remove_all(data);
  for (int session = 1; session <= 2; ++session) {
    ASSERT_EQ(play("--fixed-fps 60 --exit-after 1 --data-dir '" + data.string() + "'"), 0)
        << logText();
  }
  EXPECT_EQ(StoredSessions(data), 2);
}

// A polite kill closes the window as a close does (the session is kept, the directory free
// again), and the process ends by that signal, as a run does: no success for a killed session.
TEST_F(PlayWindowTest, CtrlCOrAPoliteKillClosesTheSessionAndEndsByTheSignal) {
  for (const int signal : {SIGINT, SIGTERM}) {
    SCOPED_TRACE(strsignal(signal));
    const fs::path data = dir_ / "killed-data";
    fs::remove_all(data);
    // A picture at 30 s that the session, closed at the signal (3 s), never reaches.
    const fs::path late = dir_ / "killed-late.png";
    fs::remove(late);
    EXPECT_EQ(play("--fixed-fps 60 --exit-after 60 --screenshot 30 '" + late.string() +
                       "' --data-dir '" + data.string() + "'",
                   "",
                   std::string("timeout --preserve-status -s ") +
                       (signal == SIGINT ? "INT" : "TERM") + " 3 "),
              128 + signal)
        << logText();
    EXPECT_FALSE(fs::exists(late));
    EXPECT_NE(logText().find("not taken: the session ended at"), std::string::npos) << logText();
    EXPECT_EQ(StoredSessions(data), 1);
  }
}

// Times the session never reaches: it ends first (the exit time, or the app quits).
TEST_F(PlayWindowTest, AScreenshotTheSessionNeverReachesIsAnError) {
  const fs::path taken = dir_ / "taken-0.5s.png";
  const fs::path missed = dir_ / "missed-3s.png";
  fs::remove(taken);
  fs::remove(missed);
  EXPECT_EQ(play("--fixed-fps 60 --exit-after 1 --screenshot 0.5 '" + taken.string() +
                 "' --screenshot 3 '" + missed.string() + "'"),
            1)
      << logText();
  EXPECT_TRUE(fs::exists(taken)) << logText();
  EXPECT_FALSE(fs::exists(missed));
  EXPECT_NE(logText().find("gunsim play: screenshot " + missed.string() + " at 3 s not taken"),
            std::string::npos)
      << logText();
  EXPECT_EQ(logText().find("taken-0.5s.png at 0.5 s not taken"), std::string::npos) << logText();
}

// The colour at a point is near `want` (each channel within `slack`).
bool Near(const std::uint8_t* px, int r, int g, int b, int slack = 12) {
  return std::abs(px[0] - r) <= slack && std::abs(px[1] - g) <= slack &&
         std::abs(px[2] - b) <= slack;
}

// Pixels of a rectangle darker than `below` in every channel.
int DarkPixels(const Picture& p, int x0, int y0, int x1, int y1, int below) {
  int n = 0;
  for (int y = y0; y < y1; ++y) {
    for (int x = x0; x < x1; ++x) {
      const std::uint8_t* px = p.at(x, y);
      n += px[0] < below && px[1] < below && px[2] < below ? 1 : 0;
    }
  }
  return n;
}

TEST_F(PlayWindowTest, MenuInterstitialTorchAndGrenadeCountdownShowWhatTheyMust) {
  const fs::path scenario = dir_ / "session.json";
  // The menu is up about 6 s after launch; the first gun's interstitial stays a second.
  std::ofstream(scenario) << R"({"ads":{"closeAfter":1},"actions":[
    {"at":8,"do":"tapGun","gun":3},{"at":10,"do":"pointerDown"},{"at":10.1,"do":"pointerUp"},
    {"at":12,"do":"back"},{"at":13,"do":"tapGun","gun":43},
    {"at":15,"do":"pointerDown"},{"at":15.1,"do":"pointerUp"}]})";
  const std::vector<std::pair<double, std::string>> shots = {{7.5, "menu"},
                                                             {8.5, "interstitial"},
                                                             {10.05, "torch"},
                                                             {11, "gun-after-shot"},
                                                             {16, "grenade-countdown"}};
  std::string args = "--fixed-fps 60 --exit-after 16.2 --scenario '" + scenario.string() + "'";
  for (const auto& [t, name] : shots) {
    fs::remove(dir_ / (name + ".png"));
    args += " --screenshot " + std::to_string(t) + " '" + (dir_ / (name + ".png")).string() + "'";
  }
  ASSERT_EQ(play(args), 0);
  Picture menu, ad, torch, gun, grenade;
  ASSERT_TRUE(Load(dir_ / "menu.png", menu));
  ASSERT_TRUE(Load(dir_ / "interstitial.png", ad));
  ASSERT_TRUE(Load(dir_ / "torch.png", torch));
  ASSERT_TRUE(Load(dir_ / "gun-after-shot.png", gun));
  ASSERT_TRUE(Load(dir_ / "grenade-countdown.png", grenade));
  for (const Picture* p : {&menu, &ad, &torch, &gun, &grenade}) {
    EXPECT_EQ(p->width, 720);
    EXPECT_EQ(p->height, 1280);
  }
  // The menu is many pictures and labels; the gun screen is another screen.
  EXPECT_GT(Colours(menu), 20u);
  EXPECT_GT(ShareDifferent(menu, gun), 0.3);
  // The interstitial: a dark backdrop over the gun screen, a white card with its amber
  // "TEST AD" badge (dark lettering in it) and the close button at the badge's right end.
  EXPECT_EQ(DarkPixels(ad, 0, 100, 40, 200, 40), 40 * 100) << "the backdrop";
  EXPECT_TRUE(Near(ad.at(70, 250), 255, 193, 7)) << "the badge";
  EXPECT_GT(DarkPixels(ad, 200, 255, 440, 300, 80), 500) << "the badge's label";
  EXPECT_TRUE(Near(ad.at(360, 900), 250, 250, 250)) << "the card";
  EXPECT_GT(DarkPixels(ad, 600, 250, 650, 300, 80), 1000) << "the close button";
  EXPECT_GT(ShareDifferent(ad, gun), 0.5);
  // While the torch is on, the screen's free middle shows its warm white light, and the gun
  // still shows through it.
  const std::uint8_t* light = torch.at(360, 300);
  EXPECT_GE(light[0], 190);
  EXPECT_GE(light[1], 190);
  EXPECT_GE(light[2], 180);
  const std::uint8_t* body = torch.at(360, 520);
  for (int c = 0; c < 3; ++c) EXPECT_GE(light[c] - body[c], 15) << "the gun is hidden";
  EXPECT_GT(ShareDifferent(torch, gun), 0.3);
  // The grenade's countdown: its red disc above the grenade.
  const std::uint8_t* disc = grenade.at(290, 440);
  EXPECT_GT(disc[0], 150);
  EXPECT_LT(disc[1], 60);
  EXPECT_LT(disc[2], 60);
  EXPECT_GT(ShareDifferent(gun, grenade), 0.02);
}

// Pixels of a rectangle near a colour.
int PixelsNear(const Picture& p, int x0, int y0, int x1, int y1, int r, int g, int b) {
  int n = 0;
  for (int y = y0; y < y1; ++y) {
    for (int x = x0; x < x1; ++x) n += Near(p.at(x, y), r, g, b) ? 1 : 0;
  }
  return n;
}

// The no-internet dialog over the gun screen, the retry's toast under it, and the rating dialog
// over the menu, as the player sees them.
TEST_F(PlayWindowTest, TheDialogsAndAToastShowOverTheScreens) {
  // The no-internet scenario's device and ads, with actions of this test.
  nlohmann::json session;
  std::ifstream(std::string(GUNSIM_SOURCE_DIR) +
                "/tests/scenarios/no-internet-dialog-covers.json") >>
      session;
  session["actions"] = nlohmann::json::parse(R"([
    {"at":6.5,"do":"online","value":false},{"at":7,"do":"tapGun","gun":10},
    {"at":7.5,"do":"noInternetRetry"},{"at":8.5,"do":"online","value":true},
    {"at":8.6,"do":"noInternetRetry"},{"at":9,"do":"back"},
    {"at":10,"do":"call","method":"ShowRateUsDialog","currentGameLevel":3},
    {"at":10.5,"do":"rateStar","stars":4}])");
  const fs::path scenario = dir_ / "dialogs.json";
  std::ofstream(scenario) << session.dump();
  const std::vector<std::pair<double, std::string>> shots = {
      {7.3, "no-internet"}, {7.8, "retry-toast"}, {10.8, "rating"}, {12, "after-toast"}};
  std::string args = "--fixed-fps 60 --exit-after 12.2 --scenario '" + scenario.string() + "'";
  for (const auto& [t, name] : shots) {
    fs::remove(dir_ / (name + ".png"));
    args += " --screenshot " + std::to_string(t) + " '" + (dir_ / (name + ".png")).string() + "'";
  }
  ASSERT_EQ(play(args), 0) << logText();
  Picture dialog, toast, rating, after;
  ASSERT_TRUE(Load(dir_ / "no-internet.png", dialog));
  ASSERT_TRUE(Load(dir_ / "retry-toast.png", toast));
  ASSERT_TRUE(Load(dir_ / "rating.png", rating));
  ASSERT_TRUE(Load(dir_ / "after-toast.png", after));
  // Its green Retry and grey Quit buttons, with white lettering, on a card in the middle.
  EXPECT_GT(PixelsNear(dialog, 130, 665, 330, 735, 46, 125, 50), 8000) << "Retry";
  EXPECT_GT(PixelsNear(dialog, 390, 665, 590, 735, 97, 97, 97), 8000) << "Quit";
  EXPECT_GT(PixelsNear(dialog, 130, 665, 330, 735, 245, 245, 245), 100) << "Retry's caption";
  EXPECT_GT(PixelsNear(dialog, 90, 400, 630, 600, 240, 240, 240), 500) << "the message";
  // The message keeps within the card: nothing of it beside the card.
  EXPECT_EQ(PixelsNear(dialog, 0, 400, 70, 600, 240, 240, 240), 0);
  // The veil darkens the gun screen above and below the card.
  EXPECT_EQ(DarkPixels(dialog, 250, 300, 470, 340, 40), 220 * 40) << "the veil";
  // The toast: a grey box with white text above the banner, gone once its two seconds are up.
  EXPECT_GT(PixelsNear(toast, 100, 960, 620, 1060, 50, 50, 50), 5000) << "the toast's box";
  EXPECT_GT(PixelsNear(toast, 100, 960, 620, 1060, 245, 245, 245), 300) << "the toast's text";
  EXPECT_LT(PixelsNear(after, 100, 960, 620, 1060, 50, 50, 50), 500) << "the toast stayed";
  // The rating dialog over the menu: four gold stars of five and the blue main button.
  EXPECT_GT(PixelsNear(rating, 100, 480, 620, 580, 255, 193, 7), 4 * 1500) << "lit stars";
  EXPECT_GT(PixelsNear(rating, 100, 480, 620, 580, 84, 110, 122), 1000) << "the fifth star";
  EXPECT_GT(PixelsNear(rating, 250, 675, 470, 740, 25, 118, 210), 8000) << "Submit";
  EXPECT_GT(PixelsNear(rating, 575, 380, 630, 435, 55, 71, 79), 1000) << "the close button";
}

}  // namespace
