/*
 * Runs a game session in a window, from launch to exit status. After opening the window, canvas
 * and sound and starting the app, run loops: events become actions queued on the engine, the
 * engine steps one frame, and the layout, effects, toasts and shake are brought up to date from
 * its state and drawn. Two clocks are in play: the engine's real time drives screenshots, toasts,
 * shake and the exit, its game time the effects. After the loop, lost writes and missed
 * screenshots turn the status into a failure.
 */
#include "app/play/PlaySession.h"

#include <SDL.h>

#include <algorithm>
#include <chrono>
#include <ctime>
#include <optional>
#include <ostream>

#include "app/ActionPlayer.h"
#include "app/Cli.h"
#include "app/DataDir.h"
#include "app/GunsimApp.h"
#include "app/TerminalText.h"
#include "app/play/EffectsView.h"
#include "app/play/HelpOverlay.h"
#include "app/play/InputGate.h"
#include "app/play/KeyShortcuts.h"
#include "app/play/PointerRouter.h"
#include "app/play/SceneDrawer.h"
#include "app/play/ScreenLayout.h"
#include "app/play/SoundBridge.h"
#include "app/play/TestAdLayout.h"
#include "app/play/TestAdView.h"
#include "app/play/ToastView.h"
#include "app/play/ViewShake.h"
#include "app/play/WindowInput.h"
#include "app/play/WindowOrientation.h"
#include "platform/sdl/PngWriter.h"
#include "platform/sdl/SdlAudio.h"
#include "platform/sdl/SdlCanvas.h"
#include "platform/sdl/SdlWindow.h"
#include "platform/sim/SimEngine.h"
#include "platform/sim/SimScreen.h"
#include "screens/LayoutNames.h"

namespace app {

namespace {

constexpr int kFailed = 1;
// A long stall (a dragged window) must not jump the game ahead.
constexpr double kMaxStep = 0.1;

const std::vector<std::string>& KnownClips() {
  static const std::vector<std::string> clips = {
      "fire_pistol",    "fire_rifle",    "fire_assault", "fire_smg",       "fire_shotgun",
      "explosion",      "smoke_hiss",    "bomb_beep",    "shell_small",    "shell_rifle",
      "shell_shotgun",  "reload_pistol", "reload_rifle", "reload_assault", "reload_smg",
      "reload_shotgun", "grenade_pin",   "grenade_lever"};
  return clips;
}

// The torch's light on screen: a warm glow from the top, where a phone's torch sits.
void DrawTorchGlow(sdl::SdlCanvas& canvas, float width) {
  static const sdl::ArtShape glow{sdl::ArtShape::Kind::Ellipse, 0, 0, 1, 1,
                                  sdl::Rgba{255, 255, 240, 90}, {}};
  canvas.shapes({glow}, {width / 2, 0, width * 1.2f, width * 0.9f, 0, 1});
}

}  // namespace

PlaySession::PlaySession(Scenario scenario, PlayOptions options, std::filesystem::path assetsDir,
                         std::function<bool()> interrupted)
    : scenario_(std::move(scenario)),
      options_(std::move(options)),
      assetsDir_(std::move(assetsDir)),
      interrupted_(std::move(interrupted)) {}

PlaySession::~PlaySession() = default;

PlaySession::HostClock PlaySession::HostClock::Now() {
  HostClock clock;
  const auto now = std::chrono::system_clock::now();
  clock.utcMillis =
      std::chrono::duration_cast<std::chrono::milliseconds>(now.time_since_epoch()).count();
  const std::time_t seconds = std::chrono::system_clock::to_time_t(now);
  std::tm local{};
  if (localtime_r(&seconds, &local) != nullptr) {
    // tm_gmtoff is in seconds: 19800 gives 330 minutes. If localtime_r fails, the offset keeps its
    // initial value.
    clock.utcOffsetMinutes = std::clamp(static_cast<int>(local.tm_gmtoff / 60), -1440, 1440);
  }
  return clock;
}

Scenario PlaySession::LaunchScenario(const Scenario& scenario, const PlayOptions& options,
                                     const HostClock& host) {
  Scenario launch = scenario;
  // The window loop decides when the session ends, so the scenario's own length is dropped.
  launch.runFor = 0;
  launch.device.orientation =
      WindowOrientation::AtLaunch(options.landscape, scenario.device.orientation);
  // A clock the scenario sets wins; the host's fills in only what it left out.
  if (!scenario.device.utcStartGiven) launch.device.utcStartMillis = host.utcMillis;
  if (!scenario.device.utcOffsetGiven) launch.device.utcOffsetMinutes = host.utcOffsetMinutes;
  return launch;
}

int PlaySession::run(std::ostream& out, std::ostream& err) {
  const Scenario launch = LaunchScenario(scenario_, options_, HostClock::Now());
  bool landscape = WindowOrientation::IsLandscape(launch.device.orientation);
  // Both read landscape through a reference at each call, so they swap by themselves when L turns
  // the window.
  auto canvasW = [&] { return landscape ? kPortraitHeight : kPortraitWidth; };
  auto canvasH = [&] { return landscape ? kPortraitWidth : kPortraitHeight; };

  std::string problem;
  auto window = sdl::SdlWindow::Open("gunsim", canvasW(), canvasH(), problem);
  if (!window) {
    err << "gunsim play: " << problem << '\n';
    return Cli::kNoWindow;
  }
  sdl::SdlCanvas canvas(window->renderer());
  if (!canvas.open(problem)) {
    err << "gunsim play: " << problem << '\n';
    return Cli::kNoWindow;
  }
  sdl::SdlAudio audio;
  // Failing to open the sound is only reported, and the session goes on.
  if (!audio.open(KnownClips(), problem)) {
    out << "gunsim play: no sound (" << problem << ")\n";
  }

  GunsimApp::Setup setup;
  setup.assetsDir = assetsDir_;
  if (options_.dataDir) setup.dataDir = *options_.dataDir;
  setup.keepRecords = false;
  GunsimApp app(launch, std::move(setup));
  app.run();
  sim::SimEngine& engine = app.engine();
  sim::SimAdUser& adUser = app.adUser();
  // Keys and clicks on the ads are the runner's actions, played the same way.
  ActionPlayer player(engine, &adUser);
  auto perform = [&engine, &player](const ScenarioAction& a) {
    // Queued for the present moment rather than performed here, so the action runs with the
    // engine's next frame and not in the middle of polling. It is captured by value because the
    // caller's may be gone by then.
    engine.schedule(engine.realTime(), [&player, a] { player.perform(a); });
  };

  auto layout =
      std::make_unique<ScreenLayout>(static_cast<float>(canvasW()), static_cast<float>(canvasH()));
  PointerRouter router(engine, *layout, &adUser);
  TestAdLayout ads(static_cast<float>(canvasW()), static_cast<float>(canvasH()));
  EffectsView effects;
  double gameTime = engine.clock().time();  // where the effects last moved to
  ViewShake shake;
  SoundBridge sound(engine.audio(), audio);
  ToastView toasts;
  auto screen = [&engine, &adUser] {
    return InputGate::Screen{engine.hasFocus(), adUser.fullScreenAdOnScreen()};
  };
  std::size_t nextShot = 0;
  int status = 0;

  // Taken after loading, so the first step does not count the time the launch took.
  Uint64 last = SDL_GetPerformanceCounter();
  const double ticksPerSecond = static_cast<double>(SDL_GetPerformanceFrequency());
  // Events are matched against the boxes placed last, so a first set is needed before the first
  // poll.
  std::vector<LayoutBox> boxes = layout->place(engine.objects());
  bool running = true;
  WindowInput input(
      router, {perform, [&] {
                 landscape = !landscape;
                 WindowOrientation::Turn(app.screen(), landscape);
                 if (!window->setCanvasSize(canvasW(), canvasH(), problem)) {
                   err << "gunsim play: " << problem << '\n';
                   status = kFailed;
                   running = false;
                 }
                 // Read before the layout is replaced, then applied to the new one so the list
                 // keeps its place. The new layout is assigned into the same object, so references
                 // to it stay valid.
                 const float scroll = layout->scroll();
                 *layout =
                     ScreenLayout(static_cast<float>(canvasW()), static_cast<float>(canvasH()));
                 layout->scrollBy(scroll, engine.objects());
                 ads = TestAdLayout(static_cast<float>(canvasW()), static_cast<float>(canvasH()));
               }});
  while (running && !engine.quitRequested()) {
    if (interrupted_ && interrupted_()) break;  // as a closed window; the caller ends by it
    for (const sdl::InputEvent& e : window->poll()) {
      // A false result ends the loop only after this frame, which is still stepped, drawn and
      // checked for screenshots.
      if (!input.handle(e, boxes, ads, screen())) running = false;
    }

    const Uint64 now = SDL_GetPerformanceCounter();
    // A 2 s stall steps the game by 0.1 s only, and two frames within a millisecond still move it
    // by 0.001 s.
    double step = std::clamp(static_cast<double>(now - last) / ticksPerSecond, 0.001, kMaxStep);
    last = now;
    if (options_.fixedFps) step = 1.0 / *options_.fixedFps;
    engine.runFrameWithDelta(step);
    // Must follow the engine's frame: by now the queued actions have run, so the focus passed in
    // is the one they left.
    input.afterFrame(screen());

    const double t = engine.realTime();
    // The ads go first because their strips set the insets, and the layout needs the insets to
    // place the boxes. The effects then read these fresh boxes.
    ads.place(adUser.fullScreenAd(), adUser.visibleViews());
    layout->setInsets(ads.stripTop(), ads.stripBottom());
    boxes = layout->place(engine.objects());
    effects.update(boxes, engine.clock().time() - gameTime);
    gameTime = engine.clock().time();
    toasts.update(engine.android().toasts(), t);
    shake.update(engine.android().vibrations(), engine.android().lastVibrationMillis(), t);

    // Drawn back to front from here: scene, effects, torch, ads, toasts, help. Changing the order
    // changes what covers what.
    window->beginCanvas();
    SceneDrawer(static_cast<float>(canvasW())).draw(boxes, effects, canvas);
    effects.draw(canvas);
    if (engine.android().torchOn()) DrawTorchGlow(canvas, static_cast<float>(canvasW()));
    TestAdView::draw(ads, canvas);
    // A toast shows over the app and its ads, as the phone draws it.
    toasts.draw(canvas, static_cast<float>(canvasW()), static_cast<float>(canvasH()),
                ads.stripBottom());
    HelpOverlay::draw(canvas, static_cast<float>(canvasW()), static_cast<float>(canvasH()),
                      ads.stripTop(), input.helpShown(), input.away());
    canvas.endFrame();

    // A loop, not a single test: with 0.1 s steps, pictures asked for at 1.02 and 1.05 s can fall
    // due in one frame, and both then save it.
    while (nextShot < options_.screenshots.size() && options_.screenshots[nextShot].at <= t) {
      // Moves on even if saving fails, so a failed picture is reported once and not again as never
      // taken.
      const auto& shot = options_.screenshots[nextShot++];
      std::vector<std::uint8_t> pixels;
      if (!window->readCanvas(pixels, problem) ||
          !sdl::PngWriter::Write(shot.file, window->canvasWidth(), window->canvasHeight(), pixels,
                                 problem)) {
        err << "gunsim play: screenshot " << shot.file << ": " << problem << '\n';
        status = kFailed;
      } else {
        out << "gunsim play: saved " << shot.file << " at " << t << " s\n";
      }
    }
    // The shake comes in only here, after the pictures were read from the canvas.
    window->present(shake.dx(t), shake.dy(t));
    // Tested after the screenshots, so a picture due at the exit time still gets its turn.
    if (options_.exitAfter && t >= *options_.exitAfter) running = false;
  }
  // Settings the player changed and the data directory did not keep: say so.
  if (const auto lost = DataDir::LostWrites(engine.prefs())) {
    err << "gunsim play: " << TerminalValue(lost->file.string())
        << ": the session's stored settings could not all be written (first: "
        << TerminalValue(lost->why) << ")\n";
    status = kFailed;
  }
  if (const auto lost = app.lostCacheWrites()) {
    err << "gunsim play: " << TerminalValue(lost->file.string())
        << ": the session's remote configuration cache could not be written (first: "
        << TerminalValue(lost->why) << ")\n";
    status = kFailed;
  }
  // A picture that was asked for and never taken is a failed session, not a quiet success.
  for (; nextShot < options_.screenshots.size(); ++nextShot) {
    const auto& shot = options_.screenshots[nextShot];
    err << "gunsim play: screenshot " << shot.file << " at " << shot.at
        << " s not taken: the session ended at " << engine.realTime() << " s\n";
    status = kFailed;
  }
  return status;
}

}  // namespace app
