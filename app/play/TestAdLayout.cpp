/*
 * Turns the ads' sizes in density-independent pixels into canvas boxes, then answers presses from
 * those boxes. place() rebuilds all the stored state, so takes(), actionAt() and the strip heights
 * speak for the last placement only. A full-screen ad, while there is one, answers before the
 * banners and rectangles under it.
 */
#include "app/play/TestAdLayout.h"

#include <algorithm>

namespace app {

namespace {

using Edge = sim::SimAdUser::Edge;

// Offset of a piece along one axis: with room 1080 and size 300 it is 0 at the start, 780 at the
// end and 390 in the middle. Callers cap the size to the room, or the offset would turn negative.
float Along(Edge edge, float room, float size) {
  if (edge == Edge::Start) return 0;
  if (edge == Edge::End) return room - size;
  return (room - size) / 2;
}

ScenarioAction MakeAdAction(ActionKind kind, const char* name, const std::string& format = {}) {
  ScenarioAction a;
  a.kind = kind;
  a.name = name;
  a.format = format;
  return a;
}

}  // namespace

// A 1080 x 1920 canvas gives 3 pixels per dp, so a 320 x 50 banner takes 960 x 150.
TestAdLayout::TestAdLayout(float canvasWidth, float canvasHeight)
    : width_(canvasWidth),
      height_(canvasHeight),
      pixelsPerDp_(std::min(canvasWidth, canvasHeight) / kScreenDp) {}

void TestAdLayout::place(const std::optional<sim::SimAdUser::ShownAd>& fullScreen,
                         const std::vector<sim::SimAdUser::ShownView>& views) {
  // Strips of the previous placement must not count towards the heights measured below.
  views_.clear();
  // Banner strips first: a medium rectangle at the same edge stands clear of them. Kept in the
  // order they went on screen, which is the order they are drawn and hit in.
  std::vector<ViewBox> placed(views.size());
  // The second pass reads the strips' heights from views_, so it works only once the first has
  // stored the banners there.
  for (int pass = 0; pass < 2; ++pass) {
    const float top = pass == 0 ? 0 : stripTop();
    const float room = pass == 0 ? height_ : height_ - top - stripBottom();
    for (std::size_t i = 0; i < views.size(); ++i) {
      const auto& v = views[i];
      if ((v.format == "banner") != (pass == 0)) continue;
      // An adaptive banner may be measured for a wider screen than the canvas.
      const float w = std::min(width_, static_cast<float>(v.width) * pixelsPerDp_);
      const float h = std::min(room, static_cast<float>(v.height) * pixelsPerDp_);
      // Writing by index keeps the caller's order although the two passes fill the boxes out of
      // turn.
      placed[i] = {v, Rect{Along(v.across, width_, w), top + Along(v.down, room, h), w, h}};
      if (pass == 0) views_.push_back(placed[i]);  // for the strips' heights
    }
  }
  views_ = std::move(placed);
  fullScreen_.reset();
  if (!fullScreen) return;
  const bool landscape = width_ > height_;
  FullScreenBox f;
  f.ad = *fullScreen;
  const float cardW = landscape ? width_ * 0.62f : width_ * 0.86f;
  const float cardH = landscape ? height_ * 0.82f : height_ * 0.64f;
  f.card = Rect{(width_ - cardW) / 2, (height_ - cardH) / 2, cardW, cardH};
  // Large enough for a fingertip on any canvas.
  const float closeSide = std::max(48.0f, 0.085f * std::min(width_, height_));
  const float margin = closeSide * 0.25f;
  // Inside the card's top right corner: on a 1080 x 1920 canvas the side is 91.8 and the margin
  // 22.95.
  f.close = Rect{f.card.x + cardW - closeSide - margin, f.card.y + margin, closeSide, closeSide};
  if (f.ad.rewarded && !f.ad.rewardGiven) {
    const float bw = cardW * 0.6f, bh = closeSide * 1.3f;
    f.rewardButton = Rect{f.card.x + (cardW - bw) / 2, f.card.y + cardH - bh - margin * 2, bw, bh};
  }
  fullScreen_ = f;
}

// The tallest strip counts, not the sum, since banners at one edge lie over each other.
float TestAdLayout::stripTop() const {
  float covered = 0;
  for (const ViewBox& v : views_) {
    if (v.view.format == "banner" && v.view.down == Edge::Start)
      covered = std::max(covered, v.box.h);
  }
  return covered;
}

float TestAdLayout::stripBottom() const {
  float covered = 0;
  for (const ViewBox& v : views_) {
    if (v.view.format == "banner" && v.view.down == Edge::End) covered = std::max(covered, v.box.h);
  }
  return covered;
}

bool TestAdLayout::takes(float x, float y) const {
  if (fullScreen_) return true;
  return std::any_of(views_.begin(), views_.end(),
                     [x, y](const ViewBox& v) { return v.box.contains(x, y); });
}

std::optional<ScenarioAction> TestAdLayout::actionAt(float x, float y) const {
  if (fullScreen_) {
    // The close and reward boxes lie within the card, so the card is tested last; otherwise their
    // presses would count as ad clicks.
    if (fullScreen_->close.contains(x, y)) return MakeAdAction(ActionKind::AdClose, "adClose");
    if (fullScreen_->rewardButton && fullScreen_->rewardButton->contains(x, y)) {
      return MakeAdAction(ActionKind::AdReward, "adReward");
    }
    if (fullScreen_->card.contains(x, y)) return MakeAdAction(ActionKind::AdClick, "adClick");
    return std::nullopt;  // the backdrop
  }
  // The view put on screen last is drawn on top.
  for (auto it = views_.rbegin(); it != views_.rend(); ++it) {
    if (it->box.contains(x, y)) {
      return MakeAdAction(ActionKind::BannerClick, "bannerClick", it->view.format);
    }
  }
  return std::nullopt;
}

}  // namespace app
