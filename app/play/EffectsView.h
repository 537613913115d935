#pragma once

#include <map>
#include <random>
#include <vector>

#include "app/play/LayoutBox.h"

namespace platform {
class GameObject;
class ParticleEffect;
}  // namespace platform
namespace sdl {
class SdlCanvas;
}

namespace app {

// What the game only signals and the window shows: muzzle sparks when a muzzle effect plays,
// smoke puffs while a smoke effect emits, and the screen flash when its animation plays.
// View only: its randomness never touches the game's seeded draws.
class EffectsView {
 public:
  static constexpr double kFlashSeconds = 0.12;

  // A smoke's puffs per second of game time while it emits.
  static constexpr double kSmokePuffsPerSecond = 180;

  // Reads the effects' play counts from the placed objects and moves the particles on by
  // `gameSeconds`, the game time the frame ran: like the game's own effects they stand still
  // while the game does (the player away) and slow with its time scale, whatever the window's
  // frame rate.
  void update(const std::vector<LayoutBox>& boxes, double gameSeconds);
  void draw(sdl::SdlCanvas& canvas) const;
  // 0..1: how strongly a flash picture shows now.
  float flashAlpha(const platform::GameObject& object) const;
  std::size_t particles() const { return particles_.size(); }

 private:
  struct Particle {
    float x, y, vx, vy, size, grow, life, age;
    bool smoke;
    unsigned long long owner = 0;  // the smoke's object
  };
  void sparks(float x, float y, float scale);
  void puffs(const LayoutBox& box, const platform::ParticleEffect& effect, double gameSeconds);

  std::map<unsigned long long, int> plays_;
  std::map<unsigned long long, double> flashLeft_;
  std::map<unsigned long long, double> puffsDue_;  // a smoke's puffs owed, fractions kept
  std::vector<Particle> particles_;
  std::minstd_rand random_{7};
};

}  // namespace app
