#include "app/play/ScreenLayout.h"

#include <algorithm>
#include <string>

#include "platform/Effects.h"
#include "platform/GameObject.h"
#include "platform/Ui.h"
#include "screens/LayoutNames.h"

namespace app {

namespace {

constexpr const char* kGunGrid = "GunGrid";
constexpr const char* kBulletsParent = "BulletsParent";
constexpr const char* kGunBackground = "Background";
// Where the clip display's rows begin (the reference point of BulletsParent overlaps the back
// button once the bullets stand in a row).
constexpr float kBulletsLeft = -330;
constexpr float kBulletsTop = 860;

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
  platform::GameObject* root = Root(object);
  if (root->getComponent<platform::Rigidbody2D>() != nullptr) return true;
  return !IsScreenRoot(*root);
}

bool Under(const platform::GameObject& object, const char* ancestorName) {
  for (const platform::GameObject* o = object.parent(); o != nullptr; o = o->parent()) {
    if (o->name() == ancestorName) return true;
  }
  return false;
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
  xScale_ = canvasWidth / kReferenceWidth;
  yScale_ = canvasHeight / kReferenceHeight;
  uiScale_ = std::min(xScale_, yScale_);
  pixelsPerUnit_ = canvasHeight / kWorldUnitsHigh;
}

LayoutBox ScreenLayout::placeScreenObject(platform::GameObject& object) const {
  float x = 0, y = 0;
  for (const platform::GameObject* o = &object; o != nullptr; o = o->parent()) {
    x += o->anchoredPosition().x;
    y += o->anchoredPosition().y;
  }
  float w = 0, h = 0;
  const auto* image = object.getComponent<platform::Image>();
  if (image != nullptr) {
    w = image->size().x;
    h = image->size().y;
  }
  if (object.parent() != nullptr && object.parent()->name() == kBulletsParent) {
    // The clip display: bullets side by side in rows, each at its picture's own size.
    const auto& children = object.parent()->children();
    const auto index =
        static_cast<int>(std::find(children.begin(), children.end(), &object) - children.begin());
    x = kBulletsLeft + static_cast<float>(index % kBulletsPerRow) * kBulletSpacing;
    y = kBulletsTop - static_cast<float>(index / kBulletsPerRow) * 70;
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
  if (Under(object, kGunGrid) || object.name() == kGunGrid) y += scroll_;

  LayoutBox box;
  box.object = &object;
  // Pictures as big as the reference screen fill the canvas whatever its shape.
  const bool fullScreen = w >= kReferenceWidth && h >= kReferenceHeight;
  box.cx = width_ / 2 + x * xScale_;
  box.cy = height_ / 2 - y * yScale_;
  box.w = fullScreen ? width_ : w * uiScale_ * ScaleAlong(object, true);
  box.h = fullScreen ? height_ : h * uiScale_ * ScaleAlong(object, false);
  if (image == nullptr && object.getComponent<platform::PointerArea>() != nullptr) {
    box.cx = width_ / 2;
    box.cy = height_ / 2;
    box.w = width_;
    box.h = height_;
  }
  return box;
}

LayoutBox ScreenLayout::placeWorldObject(platform::GameObject& object) const {
  const platform::Vec3 p = object.worldPosition();
  LayoutBox box;
  box.object = &object;
  box.world = true;
  box.cx = width_ / 2 + p.x * pixelsPerUnit_;
  box.cy = height_ / 2 - p.y * pixelsPerUnit_;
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

std::vector<LayoutBox> ScreenLayout::place(
    const std::vector<platform::GameObject*>& objects) const {
  std::vector<LayoutBox> screen;
  std::vector<LayoutBox> world;
  std::size_t worldAt = 0;
  for (platform::GameObject* object : objects) {
    if (object == nullptr || object->destroyed() || !object->activeInHierarchy()) continue;
    if (IsWorld(*object)) {
      world.push_back(placeWorldObject(*object));
      continue;
    }
    screen.push_back(placeScreenObject(*object));
    if (object->name() == kGunBackground && Root(*object)->name() == layout::kGunCanvas) {
      worldAt = screen.size();
    }
  }
  screen.insert(screen.begin() + static_cast<std::ptrdiff_t>(worldAt), world.begin(), world.end());
  return screen;
}

platform::GameObject* ScreenLayout::hitTest(const std::vector<LayoutBox>& boxes, float x, float y) {
  for (auto it = boxes.rbegin(); it != boxes.rend(); ++it) {
    if (it->world || !Interactive(*it->object)) continue;
    if (it->contains(x, y)) return it->object;
  }
  return nullptr;
}

void ScreenLayout::scrollBy(float referencePixels,
                            const std::vector<platform::GameObject*>& objects) {
  // The grid may scroll until its last row's bottom reaches the screen's bottom.
  float lowest = 0;
  for (platform::GameObject* o : objects) {
    if (o == nullptr || o->destroyed() || o->parent() == nullptr || o->parent()->name() != kGunGrid)
      continue;
    const auto* image = o->getComponent<platform::Image>();
    const float bottom = o->parent()->anchoredPosition().y + o->anchoredPosition().y -
                         (image != nullptr ? image->size().y / 2 : 0);
    lowest = std::min(lowest, bottom);
  }
  const float limit = std::max(0.0f, -kReferenceHeight / 2 - lowest + 40);
  scroll_ = std::clamp(scroll_ + referencePixels, 0.0f, limit);
}

}  // namespace app
