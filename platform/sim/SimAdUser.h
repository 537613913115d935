#pragma once

#include <cstdint>
#include <functional>
#include <map>
#include <optional>
#include <string>
#include <vector>

#include "platform/sim/SimAdUserOptions.h"

namespace sim {

class SimEngine;

// The phone's screen for ads and the simulated user in front of it, shared by both networks.
// One full-screen ad at a time: it appears at step 1 of the next tick and takes the app's focus
// away; the user closes it after `closeAfter` real seconds or on userClose(), and the focus
// comes back in that same input step, before the network's close event is delivered (as on a
// phone, the app is resumed first). Banners register as views; a click reaches the visible
// view of the format that was put on screen last.
class SimAdUser {
 public:
  // A full-screen ad being shown; the network turns each call into its own events.
  struct Presentation {
    std::string network;  // "admob", "max"
    std::string format;
    std::string unit;
    bool rewarded = false;
    std::string reward;  // what the user earns, as the network names it ("1 Reward")
    std::function<void()> onClick;
    std::function<void()> onReward;
    std::function<void()> onClose;
  };
  // Where a view sits along one side of the screen.
  enum class Edge { Start, Centre, End };
  // A banner or medium rectangle.
  struct View {
    std::string network;
    std::string format;  // "banner", "mrec"
    std::string unit;
    Edge across = Edge::Centre;     // left, centre, right
    Edge down = Edge::End;          // top, centre, bottom
    int width = 320, height = 50;   // density-independent pixels
    std::function<bool()> visible;  // on screen now, able to take a click
    std::function<void()> click;
  };
  using ViewId = std::uint64_t;

  // What is on the screen now, for a front end that draws it.
  struct ShownAd {
    std::string network, format, unit;
    bool rewarded = false;
    bool rewardGiven = false;
    std::string reward;
  };
  struct ShownView {
    std::string network, format, unit;
    Edge across = Edge::Centre, down = Edge::End;
    int width = 0, height = 0;
  };

  SimAdUser(SimEngine& engine, SimAdUserOptions options);
  SimAdUser(const SimAdUser&) = delete;
  SimAdUser& operator=(const SimAdUser&) = delete;

  const SimAdUserOptions& options() const { return options_; }
  double closeAfter() const;

  // False (nothing happens) while another full-screen ad is on screen.
  bool present(Presentation presentation);
  bool fullScreenAdOnScreen() const { return current_.has_value(); }
  // It has appeared over the app (on the tick after its show): the user can act on it.
  bool fullScreenAdAppeared() const { return current_ && current_->covering; }
  std::optional<ShownAd> fullScreenAd() const;
  // The visible views, in the order they went on screen (the one a click reaches is last of
  // its format).
  std::vector<ShownView> visibleViews() const;

  // The runner's actions. Each answers whether there was something to act on; each act is
  // traced as an `ad` record (call "userClose", "userClick", "userReward", "bannerClick").
  bool userClose();
  bool userClick();  // the ad stays on screen
  bool userReward();
  bool bannerClick(const std::string& format);
  // Whether a view of the format is on screen to take a click.
  bool viewShownOf(const std::string& format) const { return clickTarget(format) != nullptr; }

  ViewId addView(View view);
  void removeView(ViewId id);
  // The view went on screen now (the latest one takes a click when two overlap).
  void viewShown(ViewId id);

 private:
  struct Showing {
    Presentation presentation;
    std::uint64_t serial = 0;
    bool rewardGiven = false;
    bool covering = false;  // it has appeared over the app
  };
  struct ViewEntry {
    View view;
    std::uint64_t shownStamp = 0;
  };

  // The visible view of the format a click reaches: the one that went on screen last.
  const ViewEntry* clickTarget(const std::string& format) const;
  void appear(std::uint64_t serial);
  void close();
  void grantReward();
  void traceAct(const std::string& call, const std::string& network, const std::string& format,
                const std::string& unit);

  SimEngine& engine_;
  SimAdUserOptions options_;
  std::optional<Showing> current_;
  std::uint64_t nextSerial_ = 1;
  std::map<ViewId, ViewEntry> views_;
  ViewId nextViewId_ = 1;
  std::uint64_t nextShownStamp_ = 1;
};

}  // namespace sim
