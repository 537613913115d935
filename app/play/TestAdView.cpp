/*
 * Paints what TestAdLayout last placed and keeps no state of its own. Views come first in their
 * stored order, then the full-screen ad's backdrop, card and buttons over them. Boxes come from
 * the layout, so what is seen is also what a press hits; only text sizes and inner spacing are
 * worked out here.
 */
#include "app/play/TestAdView.h"

#include <algorithm>
#include <string>

#include "app/play/TestAdLayout.h"
#include "platform/sdl/SdlCanvas.h"

namespace app {

namespace {

const sdl::Rgba kBackdrop{8, 10, 20, 235};
const sdl::Rgba kCard{250, 250, 250, 255};
const sdl::Rgba kLabel{255, 193, 7, 255};  // the "Test Ad" badge
const sdl::Rgba kInk{30, 30, 30, 255};
const sdl::Rgba kMuted{90, 90, 90, 255};
const sdl::Rgba kReward{46, 160, 67, 255};
const sdl::Rgba kViewBorder{120, 120, 120, 255};

// Any format not named above the last line, "banner" included, is titled as a banner.
const char* FormatTitle(const std::string& format) {
  if (format == "interstitial") return "Interstitial";
  if (format == "rewarded") return "Rewarded";
  if (format == "rewardedInterstitial") return "Rewarded interstitial";
  if (format == "appOpen") return "App open";
  if (format == "mrec") return "Medium rectangle";
  return "Banner";
}

// The border is a full rectangle with the fill laid over it, inset by the line's width on each
// side.
void Frame(sdl::SdlCanvas& c, const TestAdLayout::Rect& r, sdl::Rgba fill, sdl::Rgba border,
           float line) {
  c.rect(r.x, r.y, r.w, r.h, border);
  c.rect(r.x + line, r.y + line, r.w - 2 * line, r.h - 2 * line, fill);
}

void DrawView(const TestAdLayout::ViewBox& v, sdl::SdlCanvas& c) {
  const auto& r = v.box;
  Frame(c, r, kCard, kViewBorder, 2);
  // Shape decides the drawing, not the format: a 320 x 50 view is a strip (50 is under 128), a 300
  // x 250 one is not (250 is over 120).
  const bool strip = r.h < r.w * 0.4f;
  // Text stays between 10 and 30 pixels: a strip 150 high would ask for 45 and gets 30.
  const int px = std::max(10, static_cast<int>(std::min(r.h * (strip ? 0.3f : 0.09f), 30.0f)));
  if (strip) {
    const float badgeW = px * 4.6f;
    c.rect(r.x + 6, r.y + (r.h - px * 1.5f) / 2, badgeW, px * 1.5f, kLabel);
    c.text("Test Ad", r.x + 6 + badgeW / 2, r.y + r.h / 2, px, kInk, badgeW, true);
    // The text starts 12 pixels after the badge, and the width given to it ends 12 pixels short of
    // the strip's right edge.
    c.text(std::string(FormatTitle(v.view.format)) + " - " + v.view.network + " " + v.view.unit,
           r.x + 18 + badgeW, r.y + r.h / 2, px, kInk, r.w - badgeW - 30, false,
           sdl::SdlText::Align::Left);
    return;
  }
  c.rect(r.x + 2, r.y + 2, r.w - 4, px * 1.8f, kLabel);
  c.text("Test Ad", r.x + r.w / 2, r.y + 2 + px * 0.9f, px, kInk, 0, true);
  c.text(FormatTitle(v.view.format), r.x + r.w / 2, r.y + r.h * 0.5f, px, kInk, r.w * 0.9f, true);
  c.text(v.view.network + " " + v.view.unit, r.x + r.w / 2, r.y + r.h * 0.68f, px, kMuted,
         r.w * 0.9f);
}

void DrawFullScreen(const TestAdLayout::FullScreenBox& f, float width, float height,
                    sdl::SdlCanvas& c) {
  c.rect(0, 0, width, height, kBackdrop);
  const auto& card = f.card;
  c.rect(card.x, card.y, card.w, card.h, kCard);
  // Text and gaps scale with the card: a card 928.8 wide and 1228.8 high gives a unit of 46.44, so
  // the title is 69 pixels.
  const float unit = std::min(card.w, card.h) / 20;
  const auto px = [unit](float times) { return std::max(10, static_cast<int>(unit * times)); };
  // The badge across the card's top, clear of the close button.
  const TestAdLayout::Rect badge{card.x, card.y, card.w, f.close.h + (f.close.y - card.y) * 2};
  c.rect(badge.x, badge.y, badge.w, badge.h, kLabel);
  // Centred in the part of the badge left of the close button, not in the whole card, so the two
  // do not overlap.
  c.text("TEST AD", card.x + (f.close.x - card.x) / 2, badge.y + badge.h / 2, px(1.3f), kInk,
         f.close.x - card.x - 20, true);
  float y = badge.y + badge.h + unit * 3;
  c.text(FormatTitle(f.ad.format), card.x + card.w / 2, y, px(1.5f), kInk, card.w * 0.9f, true);
  y += unit * 2.2f;
  c.text(f.ad.network + " - unit " + f.ad.unit, card.x + card.w / 2, y, px(0.8f), kMuted,
         card.w * 0.9f);
  y += unit * 3;
  c.text("A simulated ad: click it to open its page,", card.x + card.w / 2, y, px(0.75f), kMuted,
         card.w * 0.9f);
  c.text("the X to close it.", card.x + card.w / 2, y + unit * 1.3f, px(0.75f), kMuted,
         card.w * 0.9f);

  // The layout gives a button only while the reward is still to be earned; after that the same
  // area names the reward received.
  if (f.rewardButton) {
    const auto& b = *f.rewardButton;
    c.rect(b.x, b.y, b.w, b.h, kReward);
    c.text("Earn " + f.ad.reward, b.x + b.w / 2, b.y + b.h / 2, px(0.9f),
           sdl::Rgba{255, 255, 255, 255}, b.w * 0.9f, true);
  } else if (f.ad.rewarded) {
    c.text("Reward earned: " + f.ad.reward, card.x + card.w / 2, card.y + card.h - unit * 3,
           px(1.1f), kReward, card.w * 0.9f, true);
  }

  // Drawn after the badge, which would otherwise paint over it.
  const auto& x = f.close;
  c.rect(x.x, x.y, x.w, x.h, sdl::Rgba{40, 40, 40, 255});
  c.text("X", x.x + x.w / 2, x.y + x.h / 2, static_cast<int>(x.h * 0.6f),
         sdl::Rgba{255, 255, 255, 255}, 0, true);
}

}  // namespace

void TestAdView::draw(const TestAdLayout& layout, sdl::SdlCanvas& canvas) {
  for (const auto& v : layout.views()) DrawView(v, canvas);
  if (layout.fullScreen()) {
    DrawFullScreen(*layout.fullScreen(), layout.width(), layout.height(), canvas);
  }
}

}  // namespace app
