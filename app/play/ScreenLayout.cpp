#include "app/play/ScreenLayout.h"

#include <algorithm>
#include <cmath>
#include <string>

#include "app/FingerCover.h"
#include "monetisation/NoInternetDialogNames.h"
#include "platform/Effects.h"
#include "platform/GameObject.h"
#include "platform/Ui.h"
#include "screens/LayoutNames.h"
#include "screens/RateUsDialogNames.h"

namespace app {

namespace {

constexpr const char* kGunGrid = "GunGrid";
constexpr const char* kBulletsParent = "BulletsParent";
constexpr const char* kSettingsBar = "SettingsBar";
constexpr const char* kGunBackground = "Background";
// Where the clip display's rows begin, from BulletsParent's reference point (which overlaps the
// back button and its caption once the bullets stand in a row); rows short of the settings column.
constexpr float kBulletsRight = 260;
constexpr float kBulletRowStep = 70;
// The menu's header, in reference pixels from the top: the title's line, then (on a tall
// canvas) the settings row under it, or (on a wide one) the settings row at the title's right.
constexpr float kTallRowY = 210;
constexpr float kTallGridTop = 320;
constexpr float kWideRowY = 80;
constexpr float kWideGridTop = 200;
constexpr float kSettingsSpacing = 190;
constexpr float kWideRightMargin = 90;
constexpr float kGridMargin = 20;    // canvas pixels at either side of the grid
constexpr float kWorldFill = 0.96f;  // of the canvas's width the gun may take
// The light screen's buttons stand above the skin row they would otherwise cover.
using layout::kLightScreen;
constexpr float kLightButtonsY = -660;
// ... and to the right of the Shake toggle's caption, on the same line.
constexpr float kLightButtonsX = 90;
// A dialog's message is wrapped within this share of its card's width.
constexpr float kMessageShare = 0.85f;

enum class Dialog { None, Rating, NoInternet };

// The dialog an object belongs to.
Dialog DialogOf(const platform::GameObject& object) {
  for (const platform::GameObject* o = &object; o != nullptr; o = o->parent()) {
    if (o->name() == rate_us_dialog::kDialog) return Dialog::Rating;
    if (o->name() == no_internet_dialog::kDialog) return Dialog::NoInternet;
  }
  return Dialog::None;
}

bool IsDialogRoot(const platform::GameObject& object) {
  return object.name() == rate_us_dialog::kDialog || object.name() == no_internet_dialog::kDialog;
}

bool IsAddonColour(const LayoutBox& box, float width, float height) {
  const platform::GameObject* parent = box.object->parent();
  return parent != nullptr && parent->name() == kLightScreen && box.w >= width && box.h >= height &&
         box.object->getComponent<platform::Button>() == nullptr;
}

int IndexInParent(const platform::GameObject& object) {
  const auto& children = object.parent()->children();
  return static_cast<int>(std::find(children.begin(), children.end(), &object) - children.begin());
}

platform::GameObject* Root(platform::GameObject& object) {
  platform::GameObject* o = &object;
  while (o->parent() != nullptr) o = o->parent();
  return o;
}

bool IsScreenRoot(const platform::GameObject& root) {
  const std::string& n = root.name();
  return n == layout::kMenuCanvas || n == layout::kGunCanvas || n == "SettingsBar" ||
         n == "Splash" || root.getComponent<platform::Image>() != nullptr ||
         root.getComponent<platform::Text>() != nullptr;
}

bool IsWorld(platform::GameObject& object) {
  if (DialogOf(object) != Dialog::None) return false;
  platform::GameObject* root = Root(object);
  if (root->getComponent<platform::Rigidbody2D>() != nullptr) return true;
  return !IsScreenRoot(*root);
}

float ScaleAlong(const platform::GameObject& object, bool x) {
  float s = 1;
  for (const platform::GameObject* o = &object; o != nullptr; o = o->parent()) {
    s *= x ? o->localScale().x : o->localScale().y;
  }
  return s;
}

bool Interactive(const platform::GameObject& o) {
  if (auto* b = o.getComponent<platform::Button>()) return b->interactable();
  return o.getComponent<platform::Toggle>() != nullptr ||
         o.getComponent<platform::PointerArea>() != nullptr;
}

}  // namespace

ScreenLayout::ScreenLayout(float canvasWidth, float canvasHeight)
    : width_(canvasWidth), height_(canvasHeight) {
  rescale();
}

void ScreenLayout::setInsets(float top, float bottom) {
  if (top == top_ && bottom == bottom_) return;
  top_ = std::max(0.0f, top);
  bottom_ = std::max(0.0f, bottom);
  rescale();
}

void ScreenLayout::rescale() {
  const float areaHeight = std::max(1.0f, height_ - top_ - bottom_);
  xScale_ = width_ / kReferenceWidth;
  yScale_ = areaHeight / kReferenceHeight;
  uiScale_ = std::min(xScale_, yScale_);
  pixelsPerUnit_ = areaHeight / kWorldUnitsHigh;
  columns_ = width_ > areaHeight ? 4 : 2;
}

float ScreenLayout::gridTop() const {
  return top_ + (columns_ > 2 ? kWideGridTop : kTallGridTop) * uiScale_;
}

float ScreenLayout::gridScale() const {
  const float across = (width_ - 2 * kGridMargin) / (static_cast<float>(columns_) * kCellWidth);
  // At least two and a half rows in sight.
  const float down = (height_ - bottom_ - gridTop()) / (2.5f * kCellHeight);
  return std::max(0.05f, std::min({across, down, columns_ > 2 ? across : uiScale_}));
}

ScreenLayout::Point ScreenLayout::gridCell(int index) const {
  const float g = gridScale();
  const int column = index % columns_;
  const int row = index / columns_;
  const float middle = static_cast<float>(columns_ - 1) / 2;
  return {width_ / 2 + (static_cast<float>(column) - middle) * kCellWidth * g,
          gridTop() + (static_cast<float>(row) + 0.5f) * kCellHeight * g - scroll_ * uiScale_};
}

ScreenLayout::Point ScreenLayout::settingsRowSlot(int index) const {
  const float s = uiScale_;
  const float i = static_cast<float>(index);
  if (columns_ > 2) {
    return {width_ - (kWideRightMargin + (3 - i) * kSettingsSpacing) * s, top_ + kWideRowY * s};
  }
  return {width_ / 2 + (i - 1.5f) * kSettingsSpacing * s, top_ + kTallRowY * s};
}

ScreenLayout::Point ScreenLayout::anchor(const platform::GameObject& object, bool menuShown,
                                         float& scale) const {
  const platform::GameObject* parent = object.parent();
  const float areaMiddle = top_ + (height_ - top_ - bottom_) / 2;
  const platform::Vec3 own = object.anchoredPosition();
  scale = uiScale_;
  if (parent == nullptr) {
    return {width_ / 2 + own.x * xScale_, areaMiddle - own.y * yScale_};
  }
  if (parent->name() == kGunGrid) {
    scale = gridScale();
    return gridCell(IndexInParent(object));
  }
  if (parent->name() == kSettingsBar && parent->parent() == nullptr && menuShown) {
    return settingsRowSlot(IndexInParent(object));
  }
  if (parent->parent() == nullptr) {
    // A screen's top-level piece: placed against the canvas's edges.
    const platform::Vec3 p = parent->anchoredPosition();
    return {width_ / 2 + (p.x + own.x) * xScale_, areaMiddle - (p.y + own.y) * yScale_};
  }
  const Point at = anchor(*parent, menuShown, scale);
  if (parent->name() == kBulletsParent) {
    // The clip display: bullets side by side in rows from a start that keeps its place against
    // the canvas's edges, as the back button beside it does.
    const int index = IndexInParent(object);
    const float start = at.x + kBulletsRight * xScale_;
    return {start + static_cast<float>(index % kBulletsPerRow) * kBulletSpacing * scale,
            at.y + static_cast<float>(index / kBulletsPerRow) * kBulletRowStep * scale};
  }
  if (parent->name() == kLightScreen && object.getComponent<platform::Button>() != nullptr) {
    return {at.x + (own.x + kLightButtonsX) * scale, at.y - kLightButtonsY * scale};
  }
  return {at.x + own.x * scale, at.y - own.y * scale};
}

LayoutBox ScreenLayout::placeScreenObject(platform::GameObject& object, bool menuShown) const {
  float scale = uiScale_;
  const Point at = anchor(object, menuShown, scale);
  float w = 0, h = 0;
  const auto* image = object.getComponent<platform::Image>();
  if (image != nullptr) {
    w = image->size().x;
    h = image->size().y;
  }
  if (object.parent() != nullptr && object.parent()->name() == kBulletsParent) {
    // Each bullet at its picture's own size.
    if (image != nullptr && image->sprite()) {
      w = static_cast<float>(image->sprite()->width);
      h = static_cast<float>(image->sprite()->height);
    }
  } else if (image != nullptr && image->sprite() && object.parent() != nullptr &&
             (object.name() == "Thumbnail" || object.name() == "GunImage")) {
    // A picture fitted to its button (or card) keeping its shape.
    const auto* frame = object.parent()->getComponent<platform::Image>();
    const float boxW = frame != nullptr ? frame->size().x * 0.85f : 600;
    const float boxH =
        frame != nullptr ? frame->size().y * (object.name() == "GunImage" ? 0.3f : 0.7f) : 400;
    const float sw = static_cast<float>(std::max(1, image->sprite()->width));
    const float sh = static_cast<float>(std::max(1, image->sprite()->height));
    const float fit = std::min(boxW / sw, boxH / sh);
    w = sw * fit;
    h = sh * fit;
  }

  LayoutBox box;
  box.object = &object;
  box.scale = scale;
  box.dialog = DialogOf(object) != Dialog::None;
  // The add-on row's Off button has its neighbours close at either side.
  box.captionBelow =
      object.name().rfind("SkinButton_", 0) == 0 || object.name() == layout::kRemoveAddonButton ||
      (menuShown && object.parent() != nullptr && object.parent()->name() == kSettingsBar);
  // Pictures as big as the reference screen fill the canvas whatever its shape.
  const bool fullScreen = w >= kReferenceWidth && h >= kReferenceHeight;
  box.cx = at.x;
  box.cy = at.y;
  box.w = fullScreen ? width_ : w * scale * ScaleAlong(object, true);
  box.h = fullScreen ? height_ : h * scale * ScaleAlong(object, false);
  if (fullScreen || (image == nullptr && object.getComponent<platform::PointerArea>() != nullptr)) {
    box.cx = width_ / 2;
    box.cy = height_ / 2;
    box.w = width_;
    box.h = height_;
  }
  box.modal = fullScreen && IsDialogRoot(object);
  if (box.dialog && image == nullptr && object.getComponent<platform::Text>() != nullptr &&
      object.parent() != nullptr) {
    // A message keeps within its card.
    if (const auto* card = object.parent()->getComponent<platform::Image>()) {
      box.w = card->size().x * kMessageShare * scale;
    }
  }
  return box;
}

LayoutBox ScreenLayout::placeWorldObject(platform::GameObject& object) const {
  const platform::Vec3 p = object.worldPosition();
  LayoutBox box;
  box.object = &object;
  box.world = true;
  box.cx = width_ / 2 + p.x * pixelsPerUnit_;
  box.cy = top_ + (height_ - top_ - bottom_) / 2 - p.y * pixelsPerUnit_;
  if (const auto* image = object.getComponent<platform::Image>(); image && image->sprite()) {
    box.w = image->sprite()->width / kSpritePixelsPerUnit * pixelsPerUnit_ *
            std::abs(ScaleAlong(object, true));
    box.h = image->sprite()->height / kSpritePixelsPerUnit * pixelsPerUnit_ *
            std::abs(ScaleAlong(object, false));
  }
  for (const platform::GameObject* o = &object; o != nullptr; o = o->parent()) {
    box.rotationDegrees += o->rotationZ();
  }
  return box;
}

void ScreenLayout::fitWorld(std::vector<LayoutBox>& world) const {
  // A long gun is wider than a narrow canvas: the scene is shrunk about the screen's middle
  // until the gun (its casings aside) fits across.
  float reach = 0;
  for (const LayoutBox& b : world) {
    if (b.w <= 0 || Root(*b.object)->getComponent<platform::Rigidbody2D>() != nullptr) continue;
    const float turn = b.rotationDegrees * 3.14159265f / 180;
    const float half = std::abs(std::cos(turn)) * b.w / 2 + std::abs(std::sin(turn)) * b.h / 2;
    reach = std::max(reach, std::abs(b.cx - width_ / 2) + half);
  }
  const float room = width_ / 2 * kWorldFill;
  if (reach <= room) return;
  const float k = room / reach;
  const float middle = top_ + (height_ - top_ - bottom_) / 2;
  for (LayoutBox& b : world) {
    b.cx = width_ / 2 + (b.cx - width_ / 2) * k;
    b.cy = middle + (b.cy - middle) * k;
    b.w *= k;
    b.h *= k;
  }
}

std::vector<LayoutBox> ScreenLayout::place(
    const std::vector<platform::GameObject*>& objects) const {
  std::vector<LayoutBox> screen;
  std::vector<LayoutBox> world;
  // Over everything, the no-internet dialog topmost: it covers the rating dialog too.
  std::vector<LayoutBox> rating;
  std::vector<LayoutBox> noInternet;
  std::size_t worldAt = 0;
  const bool menuShown = std::any_of(objects.begin(), objects.end(), [](platform::GameObject* o) {
    return o != nullptr && !o->destroyed() && o->name() == layout::kMenuCanvas &&
           o->activeInHierarchy();
  });
  for (platform::GameObject* object : objects) {
    if (object == nullptr || object->destroyed() || !object->activeInHierarchy()) continue;
    if (IsWorld(*object)) {
      world.push_back(placeWorldObject(*object));
      continue;
    }
    const Dialog dialog = DialogOf(*object);
    if (dialog != Dialog::None) {
      (dialog == Dialog::Rating ? rating : noInternet)
          .push_back(placeScreenObject(*object, menuShown));
      continue;
    }
    screen.push_back(placeScreenObject(*object, menuShown));
    if (object->name() == kGunBackground && Root(*object)->name() == layout::kGunCanvas) {
      worldAt = screen.size();
    }
  }
  fitWorld(world);
  screen.insert(screen.begin() + static_cast<std::ptrdiff_t>(worldAt), world.begin(), world.end());
  keepAboveAddon(screen);
  screen.insert(screen.end(), rating.begin(), rating.end());
  screen.insert(screen.end(), noInternet.begin(), noInternet.end());
  return screen;
}

void ScreenLayout::keepAboveAddon(std::vector<LayoutBox>& boxes) const {
  // An add-on's colour fills the screen; what must stay in sight moves just after the last one.
  std::size_t last = boxes.size();
  for (std::size_t i = 0; i < boxes.size(); ++i) {
    if (!IsAddonColour(boxes[i], width_, height_)) continue;
    boxes[i].opaque = true;
    last = i;
  }
  if (last == boxes.size()) return;
  std::vector<LayoutBox> before, lifted;
  for (std::size_t i = 0; i < last; ++i) {
    (KeptAboveAddon(*boxes[i].object) ? lifted : before).push_back(boxes[i]);
  }
  before.push_back(boxes[last]);
  before.insert(before.end(), lifted.begin(), lifted.end());
  before.insert(before.end(), boxes.begin() + static_cast<std::ptrdiff_t>(last) + 1, boxes.end());
  boxes = std::move(before);
}

bool ScreenLayout::covered(const std::vector<LayoutBox>& boxes) {
  return std::any_of(boxes.begin(), boxes.end(), [](const LayoutBox& b) { return b.modal; });
}

platform::GameObject* ScreenLayout::hitTest(const std::vector<LayoutBox>& boxes, float x, float y) {
  for (auto it = boxes.rbegin(); it != boxes.rend(); ++it) {
    if ((it->modal || it->opaque) && it->contains(x, y)) return nullptr;
    if (it->world || !Interactive(*it->object)) continue;
    if (it->contains(x, y)) return it->object;
  }
  return nullptr;
}

void ScreenLayout::scrollBy(float referencePixels,
                            const std::vector<platform::GameObject*>& objects) {
  // The grid may scroll until its last row's bottom reaches the screen's free bottom.
  int buttons = 0;
  for (platform::GameObject* o : objects) {
    if (o != nullptr && !o->destroyed() && o->parent() != nullptr &&
        o->parent()->name() == kGunGrid)
      ++buttons;
  }
  const int rows = (buttons + columns_ - 1) / columns_;
  const float contentBottom = gridTop() + static_cast<float>(rows) * kCellHeight * gridScale();
  const float freeBottom = height_ - bottom_ - 20 * uiScale_;
  const float limit = std::max(0.0f, (contentBottom - freeBottom) / uiScale_);
  scroll_ = std::clamp(scroll_ + referencePixels, 0.0f, limit);
}

}  // namespace app
