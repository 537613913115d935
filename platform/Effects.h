#pragma once

#include <string>

#include "platform/Component.h"
#include "platform/Vec.h"

namespace platform {

// A particle effect (muzzle flash, smoke).
class ParticleEffect : public Component {
 public:
  void play() {
    playing_ = true;
    emitting_ = true;
    ++plays_;
  }
  // Stops emitting; particles already out fade by themselves.
  void stopEmitting() { emitting_ = false; }
  void stop() {
    playing_ = false;
    emitting_ = false;
  }
  bool isPlaying() const { return playing_; }
  bool isEmitting() const { return emitting_; }
  int plays() const { return plays_; }
  float emitterRadius() const { return emitterRadius_; }
  void setEmitterRadius(float radius) { emitterRadius_ = radius; }
  int maxParticles() const { return maxParticles_; }
  void setMaxParticles(int count) { maxParticles_ = count; }

 private:
  bool playing_ = false;
  bool emitting_ = false;
  int plays_ = 0;
  float emitterRadius_ = 1;
  int maxParticles_ = 1000;
};

// Plays named animation states.
class Animator : public Component {
 public:
  void play(const std::string& state) {
    state_ = state;
    ++plays_;
  }
  const std::string& state() const { return state_; }
  int plays() const { return plays_; }

 private:
  std::string state_;
  int plays_ = 0;
};

// A 2D physics body. The engine integrates it every frame (gravity, velocity, spin).
class Rigidbody2D : public Component {
 public:
  // Instant push: changes the velocity by impulse / mass.
  void addImpulse(Vec2 impulse) {
    velocity_.x += impulse.x / mass_;
    velocity_.y += impulse.y / mass_;
  }
  // Instant spin: changes the angular velocity (degrees per second) by impulse / inertia.
  void addTorqueImpulse(float impulse) { angularVelocity_ += impulse / inertia_; }
  Vec2 velocity() const { return velocity_; }
  void setVelocity(Vec2 v) { velocity_ = v; }
  float angularVelocity() const { return angularVelocity_; }
  void setAngularVelocity(float degreesPerSecond) { angularVelocity_ = degreesPerSecond; }
  float gravityScale() const { return gravityScale_; }
  void setGravityScale(float scale) { gravityScale_ = scale; }
  float mass() const { return mass_; }
  void setMass(float mass) { mass_ = mass > 0 ? mass : 1; }
  float inertia() const { return inertia_; }
  void setInertia(float inertia) { inertia_ = inertia > 0 ? inertia : 1; }

 private:
  Vec2 velocity_{};
  float angularVelocity_ = 0;
  float gravityScale_ = 1;
  float mass_ = 1;
  float inertia_ = 1;
};

}  // namespace platform
