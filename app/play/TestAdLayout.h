#pragma once

#include <optional>
#include <string>
#include <vector>

#include "app/ScenarioAction.h"
#include "platform/sim/SimAdUser.h"

namespace app {

// Where the simulated ads on the phone's screen go on the window's canvas, and what a click on
// them is: the same actions a scenario gives (adClose, adClick, adReward, bannerClick).
class TestAdLayout {
 public:
  struct Rect {
    float x = 0, y = 0, w = 0, h = 0;  // top left, canvas pixels
    bool contains(float px, float py) const {
      return px >= x && px <= x + w && py >= y && py <= y + h;
    }
  };
  struct ViewBox {
    sim::SimAdUser::ShownView view;
    Rect box;
  };
  struct FullScreenBox {
    sim::SimAdUser::ShownAd ad;
    Rect card;
    Rect close;
    std::optional<Rect> rewardButton;  // a rewarded ad whose reward is not yet earned
  };

  // The phone's screen is this many density-independent pixels across its short side.
  static constexpr float kScreenDp = 360;

  TestAdLayout(float canvasWidth, float canvasHeight);

  void place(const std::optional<sim::SimAdUser::ShownAd>& fullScreen,
             const std::vector<sim::SimAdUser::ShownView>& views);

  const std::optional<FullScreenBox>& fullScreen() const { return fullScreen_; }
  const std::vector<ViewBox>& views() const { return views_; }
  float width() const { return width_; }
  float height() const { return height_; }

  // Canvas pixels the banner strips at the top and bottom edges cover (the screens keep clear).
  float stripTop() const;
  float stripBottom() const;

  // Whether the ads take a press at this point (a full-screen ad takes every press).
  bool takes(float x, float y) const;
  // The action of a press and release at this point; none outside every ad.
  std::optional<ScenarioAction> actionAt(float x, float y) const;

 private:
  float width_, height_;
  float pixelsPerDp_;
  std::optional<FullScreenBox> fullScreen_;
  std::vector<ViewBox> views_;
};

}  // namespace app
