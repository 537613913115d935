/*
 * Checks how many smoke particles an EffectsView holds as game time passes. One ParticleEffect on
 * a simulated engine is played, limited and stopped, while its box goes to the view's update in
 * frames of chosen length.
 */
#include <gtest/gtest.h>

#include <vector>

#include "app/play/EffectsView.h"
#include "platform/Effects.h"
#include "platform/GameObject.h"
#include "platform/sim/SimEngine.h"

namespace {

class EffectsViewTest : public ::testing::Test {
 protected:
  EffectsViewTest() {
    platform::GameObject& object = engine_.createObject("Smoke");
    smoke_ = &object.addComponent<platform::ParticleEffect>();
    boxes_.push_back(app::LayoutBox{&object, 100, 100, 50, 50});
  }
  // Runs `gameSeconds` of game time in `frames` equal window frames.
  void Run(app::EffectsView& view, double gameSeconds, int frames) {
    // Splits the time evenly: 1.0 second in 60 frames makes updates of 1/60 second.
    for (int i = 0; i < frames; ++i) view.update(boxes_, gameSeconds / frames);
  }

  sim::SimEngine engine_;
  platform::ParticleEffect* smoke_ = nullptr;
  std::vector<app::LayoutBox> boxes_;
};

TEST_F(EffectsViewTest, SmokePuffsFollowGameTimeWhateverTheWindowsFrameRate) {
  smoke_->play();
  const auto expected = static_cast<std::size_t>(app::EffectsView::kSmokePuffsPerSecond);
  for (int frames : {1, 24, 60, 144, 1000}) {
    SCOPED_TRACE(frames);
    app::EffectsView view;
    Run(view, 1.0, frames);
    // One puff of tolerance, for rounding when the second is cut into up to 1000 steps.
    EXPECT_NEAR(static_cast<double>(view.particles()), static_cast<double>(expected), 1.0);
  }
}

TEST_F(EffectsViewTest, SmokeStandsStillWhileTheGameDoesAndKeepsToItsLimit) {
  smoke_->play();
  app::EffectsView view;
  Run(view, 0.0, 500);  // the player away: no game time passes
  EXPECT_EQ(view.particles(), 0u);

  smoke_->setMaxParticles(50);
  Run(view, 1.0, 60);
  EXPECT_EQ(view.particles(), 50u);

  smoke_->stopEmitting();
  Run(view, 1.0, 60);
  EXPECT_EQ(view.particles(), 50u) << "puffs already out stay for their life";
  // 1.0 + 1.5 = 2.5 seconds after the stop, even the newest puff must be gone.
  Run(view, 1.5, 60);
  EXPECT_EQ(view.particles(), 0u);
}

}  // namespace
