/*
 * update() picks the toast and its end time, and draw() wraps and paints it. The caller runs
 * update() with a steadily advancing clock; seen_ is an index into the full record, so that list
 * may only grow.
 */
#include "app/play/ToastView.h"

#include <algorithm>

#include "app/play/TextWrap.h"
#include "platform/sdl/SdlCanvas.h"

namespace app {

namespace {

constexpr int kPixels = 22;
constexpr float kPadding = 16;
constexpr float kLineHeight = 30;

}  // namespace

void ToastView::update(const std::vector<std::string>& toasts, double now) {
  // A toast still on screen holds back the next, so a burst is shown one at a time.
  if (shown_ && now < until_) return;
  shown_.reset();
  if (seen_ < toasts.size()) {
    shown_ = toasts[seen_++];
    until_ = now + kShortSeconds;
  }
}

void ToastView::draw(sdl::SdlCanvas& canvas, float width, float height, float bottomInset) const {
  if (!shown_) return;
  const float room = width * 0.8f;
  const auto lines = WrapText(*shown_, room - 2 * kPadding, [&canvas](const std::string& line) {
    return canvas.textWidth(line, kPixels);
  });
  float widest = 0;
  for (const std::string& line : lines) widest = std::max(widest, canvas.textWidth(line, kPixels));
  const float boxW = std::min(room, widest + 2 * kPadding);
  // Half the padding goes above the text and half below: two lines make 2 x 30 + 16 = 76.
  const float boxH = kLineHeight * static_cast<float>(lines.size()) + kPadding;
  // Above the banner strip, about where a phone puts it.
  const float bottom = height - bottomInset - height * 0.1f;
  canvas.rect(width / 2 - boxW / 2, bottom - boxH, boxW, boxH, sdl::Rgba{50, 50, 50, 235});
  float y = bottom - boxH + kPadding / 2 + kLineHeight / 2;
  for (const std::string& line : lines) {
    canvas.text(line, width / 2, y, kPixels, sdl::Rgba{245, 245, 245, 255}, room - 2 * kPadding);
    y += kLineHeight;
  }
}

}  // namespace app
