/*
 * Draws the help layer over a frame: the veil and note while the player is away, then either the
 * small hint or the whole card. It keeps no state; the caller passes both flags on every call.
 */
#include "app/play/HelpOverlay.h"

#include "app/play/KeyShortcuts.h"
#include "platform/sdl/SdlCanvas.h"

namespace app {

HelpOverlay::Box HelpOverlay::HintBox(float topInset) {
  const float top = topInset + 2;
  return {4, top, 4 + kHintWidth, top + kHintPixels * 1.15f};
}

void HelpOverlay::draw(sdl::SdlCanvas& canvas, float width, float height, float topInset, bool open,
                       bool away) {
  const sdl::Rgba white{240, 240, 240, 255};
  if (away) {
    canvas.rect(0, 0, width, height, sdl::Rgba{0, 0, 0, 170});
    canvas.text("The app is in the background - press F to come back", width / 2, height / 2, 24,
                white, width * 0.9f);
  }
  if (!open) {
    const Box hint = HintBox(topInset);
    canvas.text("H: help", hint.left, (hint.top + hint.bottom) / 2, kHintPixels,
                sdl::Rgba{200, 200, 200, 200}, hint.right - hint.left, false,
                sdl::SdlText::Align::Left);
    return;
  }
  const auto& lines = KeyShortcuts::helpLines();
  const float lineHeight = 38;
  // Two rows more than the lines, for the title and the margins: 9 lines give 11 * 38 = 418
  // pixels.
  const float cardH = lineHeight * static_cast<float>(lines.size() + 2);
  const float top = (height - cardH) / 2;
  canvas.rect(width * 0.05f, top, width * 0.9f, cardH, sdl::Rgba{20, 24, 30, 235});
  canvas.text("Keyboard and mouse", width / 2, top + lineHeight * 0.8f, 26, white, 0, true);
  for (std::size_t i = 0; i < lines.size(); ++i) {
    canvas.text(lines[i], width / 2, top + lineHeight * (static_cast<float>(i) + 1.9f), 21, white,
                width * 0.85f);
  }
}

}  // namespace app
