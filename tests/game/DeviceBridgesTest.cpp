/*
 * Checks the helpers that talk to the phone (vibration, the torch plug-in, the flash flicker and
 * the vibration sequence) against the simulated Android of the gun screen fixture. A test calls a
 * helper and then reads either the simulator's own state, such as the torch switch or the last
 * vibration length, or the traced calls, which AndroidCalls picks out by method name. Two tests
 * swap in a class or service without the needed method, to see the failed call traced and a
 * handler registered later reached. Only the sequence test runs frames of its own; the others act
 * between frames.
 */
#include <cstdint>
#include <vector>

#include "GunScreenFixture.h"
#include "game/FlashFlicker.h"
#include "game/VibrationTest.h"

class DeviceBridgesTest : public GunScreenFixture {
 protected:
  // Keeps the order of the trace, so back() is the latest call. The method name alone decides:
  // calls of the same method on different classes come back together, so a test that cares must
  // also look at "class".
  std::vector<sim::TraceRecord> AndroidCalls(const std::string& method) {
    std::vector<sim::TraceRecord> calls;
    for (const auto& r : engine().trace().ofType("android"))
      if (r["method"] == method) calls.push_back(r);
    return calls;
  }
};

TEST_F(DeviceBridgesTest, PresetAndMillisecondVibrationsAreTheSameRequest) {
  Vibrator::Vibrate(engine().android(), Vibration::SHORT);
  Vibrator::Vibrate(engine().android(), 100);
  const auto calls = AndroidCalls("vibrate");
  ASSERT_EQ(calls.size(), 2u);
  // Equal argument lists show that the preset reaches the platform in the same form as a plain
  // 100, not merely with the same length.
  EXPECT_EQ(calls[0]["args"], calls[1]["args"]);
  EXPECT_EQ(engine().android().lastVibrationMillis(), 100);
}

TEST_F(DeviceBridgesTest, VibratorAsksForTheServiceOnce) {
  Vibrator::Vibrate(engine().android(), 10);
  Vibrator::Vibrate(engine().android(), 20);
  Vibrator::Cancel(engine().android());
  // Two vibrations and a cancel share one lookup. It falls into this test's trace because the
  // fixture releases the vibrator's handles before each test.
  EXPECT_EQ(AndroidCalls("getSystemService").size(), 1u);
  EXPECT_EQ(engine().android().vibrationCancels(), 1);
}

TEST_F(DeviceBridgesTest, TorchSwitchesThroughThePluginWithTheActivity) {
  MyAwesomeFlashlightAndroid& torch = *MyAwesomeFlashlightAndroid::Instance();
  torch.TurnOn();
  EXPECT_TRUE(engine().android().torchOn());
  EXPECT_TRUE(insideFlash().activeSelf());
  torch.TurnOff();
  EXPECT_FALSE(engine().android().torchOn());
  EXPECT_FALSE(insideFlash().activeSelf());
  const auto on = AndroidCalls("on");
  ASSERT_EQ(on.size(), 1u);
  EXPECT_EQ(on[0]["class"], "com.myflashlight.flashlightlib.Flashlight");
  EXPECT_EQ(on[0]["args"].size(), 1u);
}

// A plug-in class the device lacks: the switch goes by name, so the attempt is traced and fails
// as before; once the class is registered, the next switch reaches it.
TEST_F(DeviceBridgesTest, TorchWithAMissingPluginClassFailsByNameUntilItIsThere) {
  constexpr const char* kLaterPlugin = "com.example.LaterTorch";
  MyAwesomeFlashlightAndroid& torch = *MyAwesomeFlashlightAndroid::Instance();
  torch.TurnOn();
  torch.TurnOff();
  // A copy, because the vector returned by AndroidCalls is gone after this statement.
  const sim::TraceRecord builtIn = AndroidCalls("on").back();
  torch.javaObject = kLaterPlugin;

  EXPECT_THROW(torch.TurnOn(), platform::AndroidError);
  const sim::TraceRecord failed = AndroidCalls("on").back();
  EXPECT_EQ(failed["class"], kLaterPlugin);
  EXPECT_EQ(failed["args"], builtIn["args"]);

  std::vector<platform::AndroidArgs> reached;
  engine().android().registerStatic(kLaterPlugin, "on", [&](const platform::AndroidArgs& args) {
    reached.push_back(args);
    return platform::AndroidValue{};
  });
  torch.TurnOn();
  EXPECT_EQ(reached, std::vector<platform::AndroidArgs>{{engine().android().activity()}});
  // The whole trace line is equal, so a call that succeeds is recorded just like the one that
  // threw.
  EXPECT_EQ(AndroidCalls("on").back().line(), failed.line());
  // The later class has its own handler, so the built-in torch stays off, while the inside flash
  // follows TurnOn whichever class is named.
  EXPECT_FALSE(engine().android().torchOn());
  EXPECT_TRUE(insideFlash().activeSelf());
}

// The same for a vibrator service without `vibrate`.
TEST_F(DeviceBridgesTest, VibratorWithoutVibrateFailsByNameUntilItIsThere) {
  constexpr const char* kMuteVibrator = "com.example.MuteVibrator";
  sim::SimAndroid& android = engine().android();
  // The handler ignores its arguments, so whatever service is asked for is the mute one. It must
  // be registered before the first Vibrate, because the service is looked up once and then kept.
  android.registerMethod(sim::SimAndroid::kActivityClass, "getSystemService",
                         [&android](const platform::AndroidObject&, const platform::AndroidArgs&) {
                           return platform::AndroidValue(android.makeObject(kMuteVibrator));
                         });
  const int builtInVibrations = android.vibrations();

  EXPECT_THROW(Vibrator::Vibrate(android, 30), platform::AndroidError);
  const auto attempts = AndroidCalls("vibrate");
  ASSERT_FALSE(attempts.empty());
  EXPECT_EQ(attempts.back()["class"], kMuteVibrator);
  EXPECT_EQ(attempts.back()["args"], sim::Json::array({30}));

  std::vector<std::int64_t> felt;
  android.registerMethod(
      kMuteVibrator, "vibrate",
      [&felt](const platform::AndroidObject&, const platform::AndroidArgs& args) {
        felt.push_back(sim::SimAndroid::intArg(args, 0, "vibrate"));
        return platform::AndroidValue{};
      });
  Vibrator::Vibrate(android, 40);
  Vibrator::Vibrate(android, 50);
  EXPECT_EQ(felt, (std::vector<std::int64_t>{40, 50}));
  EXPECT_EQ(AndroidCalls("vibrate").back()["class"], kMuteVibrator);
  // Both vibrations went to the handler above, so the simulator's own count must not have moved.
  EXPECT_EQ(android.vibrations(), builtInVibrations);
}

TEST_F(DeviceBridgesTest, FlashFlickerBeforeInitialisationOnlyLogs) {
  auto& flicker = engine().createObject("Flicker").addComponent<FlashFlicker>();
  // Counts calls of every method, so the check below shows that nothing at all reaches Android
  // before InitializePlugin.
  const std::size_t calls = engine().android().callCount();
  flicker.TurnOnFlash();
  EXPECT_EQ(engine().android().callCount(), calls);
  EXPECT_EQ(engine().log().lines().back().text, "activity instance is null.");
}

TEST_F(DeviceBridgesTest, FlashFlickerReachesThePluginOnceInitialised) {
  auto& flicker = engine().createObject("Flicker").addComponent<FlashFlicker>();
  flicker.InitializePlugin();
  for (const char* line : {"get current activity", "got current activity", "get plugin instance",
                           "got plugin instance"})
    EXPECT_TRUE(engine().log().contains(line, "info")) << line;
  EXPECT_EQ(AndroidCalls("receiveActivityInstance").size(), 1u);
  flicker.TurnOnFlash();
  flicker.TurnOffFlash();
  EXPECT_EQ(AndroidCalls("TurnOnTorch").size(), 1u);
  EXPECT_EQ(AndroidCalls("TurnOffTorch").size(), 1u);
}

TEST_F(DeviceBridgesTest, OnlyOneFlashFlickerLivesAndItSurvivesSceneLoads) {
  auto& first = engine().createObject("Flicker1").addComponent<FlashFlicker>();
  auto& second = engine().createObject("Flicker2");
  // The second component finds the instance taken and gives up its whole object. That happens
  // while it is being added: no frame runs before the checks.
  second.addComponent<FlashFlicker>();
  EXPECT_EQ(FlashFlicker::Instance(), &first);
  EXPECT_TRUE(first.gameObject().survivesSceneLoad());
  EXPECT_TRUE(second.destroyed());
}

TEST_F(DeviceBridgesTest, VibrationTestPlaysItsSequence) {
  engine().createObject("VibrationTest").addComponent<VibrationTest>();
  std::vector<std::pair<std::int64_t, double>> seen;
  const int before = engine().android().vibrations();
  const double begin = Now();
  RunUntil(
      [&] {
        const auto& a = engine().android();
        // More vibrations than entries means that this frame started a new one. The clock has
        // already moved on when the condition is asked, so one frame is taken off to get the time
        // at which the frame began.
        if (a.vibrations() - before > static_cast<int>(seen.size()))
          seen.push_back({a.lastVibrationMillis(), Now() - Frame() - begin});
        return a.vibrationCancels() == 1;
      },
      40);
  // One vibration starts every 5 s, so the eighth starts at 7 * 5 = 35 s. The cancel that ends the
  // wait follows at 35.5 s, well inside the limit of 40.
  const std::vector<std::int64_t> lengths = {100, 250, 500, 1000, 135, 650, 2000, 2000};
  ASSERT_EQ(seen.size(), lengths.size());
  for (std::size_t i = 0; i < seen.size(); ++i) {
    EXPECT_EQ(seen[i].first, lengths[i]);
    EXPECT_NEAR(seen[i].second, 5.0 * static_cast<double>(i), 2 * Frame());
  }
  // Now() is read after the cancelling frame and so lies one frame late, which the wider tolerance
  // covers.
  EXPECT_NEAR(Now() - begin, 35.5, 3 * Frame());
}
