#pragma once

#include <map>
#include <random>
#include <vector>

#include "app/play/LayoutBox.h"

namespace platform {
class GameObject;
}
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

  // Reads the effects' play counts from the placed objects and moves the particles on.
  void update(const std::vector<LayoutBox>& boxes, double seconds);
  void draw(sdl::SdlCanvas& canvas) const;
  // 0..1: how strongly a flash picture shows now.
  float flashAlpha(const platform::GameObject& object) const;
  std::size_t particles() const { return particles_.size(); }

 private:
  struct Particle {
    float x, y, vx, vy, size, grow, life, age;
    bool smoke;
  };
  void sparks(float x, float y, float scale);

  std::map<unsigned long long, int> plays_;
  std::map<unsigned long long, double> flashLeft_;
  std::vector<Particle> particles_;
  std::minstd_rand random_{7};
};

}  // namespace app
