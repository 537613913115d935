/*
 * Turns what the placed objects report, their play counts and whether they emit, into short-lived
 * particles and a fading flash. Once a frame update compares the play counts with those it saw
 * last, spawns sparks or puffs, then ages, moves and drops the particles. draw and flashAlpha only
 * read what update left behind. The bookkeeping is keyed by object id, because the boxes are built
 * anew for each frame.
 */
#include "app/play/EffectsView.h"

#include <algorithm>
#include <cmath>

#include "platform/Effects.h"
#include "platform/GameObject.h"
#include "platform/sdl/SdlCanvas.h"

namespace app {

namespace {

const LayoutBox* BoxOf(const std::vector<LayoutBox>& boxes, const platform::GameObject* object) {
  for (const LayoutBox& b : boxes) {
    if (b.object == object) return &b;
  }
  return nullptr;
}

}  // namespace

// Fourteen sparks fly to the right within half a radian of level. At scale 1 the fastest covers
// 900 * 0.15 = 135 pixels before it dies.
void EffectsView::sparks(float x, float y, float scale) {
  std::uniform_real_distribution<float> angle(-0.5f, 0.5f), speed(300, 900), size(6, 16);
  for (int i = 0; i < 14; ++i) {
    const float a = angle(random_), s = speed(random_) * scale;
    particles_.push_back(
        {x, y, std::cos(a) * s, std::sin(a) * s, size(random_) * scale, 0, 0.15f, 0, false});
  }
}

void EffectsView::puffs(const LayoutBox& box, const platform::ParticleEffect& effect,
                        double gameSeconds) {
  const unsigned long long id = box.object->id();
  double& due = puffsDue_[id];
  // At 180 puffs a second a 0.016 s frame makes 2.88: two come out now and 0.88 stays owed for the
  // next frame.
  due += gameSeconds * kSmokePuffsPerSecond;
  // No more out at once than the smoke's own particle limit.
  const auto out = std::count_if(particles_.begin(), particles_.end(),
                                 [id](const Particle& p) { return p.smoke && p.owner == id; });
  const long room = std::max(0L, static_cast<long>(effect.maxParticles()) - static_cast<long>(out));
  const long count = std::min(static_cast<long>(due), room);
  // Takes off the whole puffs even when there was no room for them; otherwise a smoke at its limit
  // would pile up a debt and release it in one burst.
  due -= static_cast<double>(static_cast<long>(due));
  std::uniform_real_distribution<float> around(-1, 1);
  const float radius = std::max(20.0f, effect.emitterRadius() * 40);
  for (long i = 0; i < count; ++i) {
    particles_.push_back({box.cx + around(random_) * radius, box.cy + around(random_) * radius,
                          around(random_) * 20, -30 + around(random_) * 10, 30, 40, 2.0f, 0, true,
                          id});
  }
}

void EffectsView::update(const std::vector<LayoutBox>& boxes, double seconds) {
  const float dt = static_cast<float>(seconds);
  // Runs down before the play counts are read, so a flash that starts in this frame keeps its full
  // time.
  for (auto& [id, left] : flashLeft_) left -= seconds;
  for (const LayoutBox& box : boxes) {
    platform::GameObject& o = *box.object;
    if (const auto* animator = o.getComponent<platform::Animator>()) {
      int& seen = plays_[o.id()];
      if (animator->plays() > seen) flashLeft_[o.id()] = kFlashSeconds;
      seen = animator->plays();
    }
    const auto* effect = o.getComponent<platform::ParticleEffect>();
    if (effect == nullptr) continue;
    int& seen = plays_[o.id()];
    const bool newPlay = effect->plays() > seen;
    seen = effect->plays();
    const float scale = box.world ? 1.0f : 0.7f;
    if (o.name().rfind("MuzzleFlash", 0) == 0) {
      if (!newPlay) continue;
      // The muzzle is at the front of the gun's body.
      const platform::GameObject* body =
          o.parent() != nullptr ? o.parent()->findChild("body") : nullptr;
      const LayoutBox* b = BoxOf(boxes, body);
      if (b != nullptr) {
        sparks(b->cx + b->w / 2, b->cy - b->h * 0.2f, scale);
      } else {
        sparks(box.cx, box.cy, scale);
      }
    } else if (effect->isEmitting()) {
      puffs(box, *effect, seconds);
    } else {
      // Drops the owed fraction, so the next emission starts from zero.
      puffsDue_.erase(o.id());
    }
  }
  for (Particle& p : particles_) {
    p.age += dt;
    p.x += p.vx * dt;
    p.y += p.vy * dt;
    p.size += p.grow * dt;
  }
  std::erase_if(particles_, [](const Particle& p) { return p.age >= p.life; });
  // New particles go at the end, so this drops the oldest.
  if (particles_.size() > 3000) particles_.erase(particles_.begin(), particles_.begin() + 1000);
}

void EffectsView::draw(sdl::SdlCanvas& canvas) const {
  static const sdl::ArtShape spark{sdl::ArtShape::Kind::Ellipse, 0, 0, 1, 1,
                                   sdl::Rgba{255, 200, 60, 255}, {}};
  static const sdl::ArtShape puff{sdl::ArtShape::Kind::Ellipse,  0, 0, 1, 1,
                                  sdl::Rgba{190, 190, 190, 110}, {}};
  for (const Particle& p : particles_) {
    const float fade = 1 - p.age / p.life;
    canvas.shapes({p.smoke ? puff : spark}, {p.x, p.y, p.size, p.size, 0, fade});
  }
}

float EffectsView::flashAlpha(const platform::GameObject& object) const {
  auto it = flashLeft_.find(object.id());
  if (it == flashLeft_.end() || it->second <= 0) return 0;
  // Peaks at 0.7 when the flash starts; with 0.06 s of the 0.12 left it gives 0.35.
  return static_cast<float>(0.7 * it->second / kFlashSeconds);
}

}  // namespace app
