/*
 * Paints the placed boxes in the order given, so later ones cover earlier ones. For each box,
 * draw() puts down the toggle's ring, then the picture, then the label and last the caption,
 * choosing by the components the object has. Text sizes and offsets are mostly reference pixels
 * multiplied by the box's scale, and the canvas width serves only to choose the side of a caption.
 */
#include "app/play/SceneDrawer.h"

#include <algorithm>

#include "app/play/EffectsView.h"
#include "app/play/TextWrap.h"
#include "monetisation/NoInternetDialogNames.h"
#include "platform/Effects.h"
#include "platform/GameObject.h"
#include "platform/Ui.h"
#include "platform/sdl/SdlCanvas.h"
#include "screens/LayoutNames.h"
#include "screens/RateUsDialogNames.h"

namespace app {

namespace {

// Starts at -0.12 and spans 1.24, so it ends at 1.12 and sticks out equally on both sides of the 0
// to 1 range.
const sdl::ArtShape& Ring() {
  static const sdl::ArtShape ring{sdl::ArtShape::Kind::Ellipse, -0.12f, -0.12f, 1.24f, 1.24f,
                                  sdl::Rgba{255, 213, 79, 255}, {}};
  return ring;
}

// Sizes are in reference pixels, before the box's scale: a countdown of 150 at scale 0.5 is drawn
// at 75.
int TextSize(const std::string& name) {
  if (name == "CountDownText") return 150;
  if (name == "Title" || name == "GunName") return 60;
  return 40;
}

}  // namespace

// Looked up by exact object name. A name missing from the table gives an empty string, which
// draw() takes as no caption.
std::string SceneDrawer::CaptionFor(const std::string& n) {
  static const std::map<std::string, std::string> captions = {
      {layout::kBackButton, "Back"},
      {layout::kOpenBackgroundsButton, "Backgrounds"},
      {layout::kToggleAddonButton, "Light"},
      {layout::kGunsInfoButton, "Info"},
      {layout::kToggleButtonsButton, "Hide"},
      {layout::kSingleToggle, "Single"},
      {layout::kAutoFireToggle, "Auto"},
      {layout::kBurstToggle, "Burst"},
      {layout::kShakeToggle, "Shake"},
      {layout::kRemoveAddonButton, "Off"},
      {layout::SettingsButton(0), "Vibrate"},
      {layout::SettingsButton(1), "Torch"},
      {layout::SettingsButton(2), "Effects"},
      {layout::SettingsButton(3), "Infinite"},
      {layout::SkinButton("A"), "A"},
      {layout::SkinButton("B"), "B"},
      {layout::SkinButton("C"), "C"},
      {layout::SkinButton("D"), "D"},
      {no_internet_dialog::kRetryButton, "Retry"},
      {no_internet_dialog::kQuitButton, "Quit"},
      {rate_us_dialog::kCloseButton, "X"},
  };
  auto it = captions.find(n);
  return it == captions.end() ? std::string() : it->second;
}

// The room is not symmetric about the button: from -200 to 130 the middle is -35 and the width
// 330, so at scale 0.5 the name is centred 17.5 pixels left of box.cx and may be 165 wide.
SceneDrawer::Span SceneDrawer::GunNameSpan(const LayoutBox& box) {
  return {box.cx + (kNameLeft + kNameRight) / 2 * box.scale, (kNameRight - kNameLeft) * box.scale};
}

void SceneDrawer::drawText(const LayoutBox& box, const std::string& text,
                           sdl::SdlCanvas& canvas) const {
  // Small scales stop at 8 pixels: a 40 pixel label at scale 0.1 would otherwise come out at 4.
  const int px = std::max(8, static_cast<int>(TextSize(box.object->name()) * box.scale));
  const sdl::Rgba colour{240, 240, 240, 255};
  const bool bold = box.object->name() == "CountDownText" || box.object->name() == "Title";
  // A dialog label whose box has no width has nothing to wrap within and is drawn as a single line
  // below. Wrapping measures with the same size and weight as the drawing, so the line breaks
  // match what is shown.
  if (box.dialog && box.w > 0) {
    // A dialog's message in lines that keep within its card.
    const auto lines = WrapText(
        text, box.w, [&](const std::string& line) { return canvas.textWidth(line, px, bold); });
    const float lineHeight = static_cast<float>(px) * 1.3f;
    // Centres the block of lines on box.cy: three lines at 40 pixels are 52 apart, so they stand
    // at -52, 0 and +52 from it.
    float y = box.cy - lineHeight * static_cast<float>(lines.size() - 1) / 2;
    for (const std::string& line : lines) {
      canvas.text(line, box.cx, y, px, colour, box.w, bold);
      y += lineHeight;
    }
    return;
  }
  const platform::GameObject* parent = box.object->parent();
  // The rfind from position 0 is a prefix test. Other objects called "Name" skip this branch and
  // get a width of 300 reference pixels about their own centre.
  if (box.object->name() == "Name" && parent != nullptr &&
      parent->name().rfind("GunButton_", 0) == 0) {
    const Span span = GunNameSpan(box);
    canvas.text(text, span.cx, box.cy, px, colour, span.maxWidth, bold);
    return;
  }
  canvas.text(text, box.cx, box.cy, px, colour, box.object->name() == "Name" ? 300 * box.scale : 0,
              bold);
}

void SceneDrawer::drawCaption(const LayoutBox& box, const std::string& caption,
                              sdl::SdlCanvas& canvas) const {
  using Align = sdl::SdlText::Align;
  if (box.dialog) {
    // On the button itself, as a dialog's buttons are labelled.
    const int px = std::max(8, static_cast<int>(44 * box.scale));
    canvas.text(caption, box.cx, box.cy, px, sdl::Rgba{245, 245, 245, 255}, box.w * 0.9f, true);
    return;
  }
  // Beside the icon columns at the screen's edges, under the buttons of a row.
  const int px = std::max(8, static_cast<int>(30 * box.scale));
  // Half the text's size is added because y is the text's middle: with a box 100 high at scale 1,
  // the 30 pixel caption is centred 50 + 6 + 15 = 71 below the box's centre.
  float x = box.cx, y = box.cy + box.h / 2 + 6 * box.scale + px / 2.0f;
  Align align = Align::Centre;
  if (!box.captionBelow) {
    // The caption runs towards the middle of the canvas so that it stays on it. On a 720 wide
    // canvas, a box 80 wide centred at 60 has its caption start at 106; one centred at 660 has it
    // end at 614.
    const bool leftHalf = box.cx < canvasWidth_ / 2;
    x = leftHalf ? box.cx + box.w / 2 + 6 : box.cx - box.w / 2 - 6;
    y = box.cy;
    align = leftHalf ? Align::Left : Align::Right;
  }
  // A dark copy one pixel down and right goes first, as a shadow that keeps the light text
  // readable over pictures.
  canvas.text(caption, x + 1, y + 1, px, sdl::Rgba{0, 0, 0, 200}, 0, false, align);
  canvas.text(caption, x, y, px, sdl::Rgba{235, 235, 235, 255}, 0, false, align);
}

void SceneDrawer::draw(const std::vector<LayoutBox>& boxes, const EffectsView& effects,
                       sdl::SdlCanvas& canvas) const {
  for (const LayoutBox& box : boxes) {
    platform::GameObject& o = *box.object;
    const sdl::Placement at{box.cx, box.cy, box.w, box.h, box.rotationDegrees, 1};
    // Drawn before the picture, which then covers the ring's middle and leaves its rim showing.
    if (const auto* toggle = o.getComponent<platform::Toggle>(); toggle && toggle->isOn()) {
      canvas.shapes({Ring()}, at);
    }
    if (const auto* image = o.getComponent<platform::Image>();
        image && image->sprite() && image->drawn()) {
      sdl::Placement faded = at;
      // A picture with an animator is a flash: shown only while it plays.
      if (o.getComponent<platform::Animator>() != nullptr) faded.alpha = effects.flashAlpha(o);
      // Pictures without an animator keep the alpha of 1 set in `at`; a flash at 0 is skipped
      // altogether.
      if (faded.alpha > 0) canvas.sprite(image->sprite()->art, faded);
    }
    if (const auto* label = o.getComponent<platform::Text>()) drawText(box, label->text(), canvas);
    // Objects of the world are never captioned, even if their name is in the table.
    if (!box.world) {
      const std::string caption = CaptionFor(o.name());
      if (!caption.empty()) drawCaption(box, caption, canvas);
    }
  }
}

}  // namespace app
