#pragma once

#include <string>

namespace platform {

// A picture. No binary art: `art` is a procedural description the window front end draws
// (JSON text of shapes and colours); the game only passes pictures around.
struct Sprite {
  std::string name;
  int width = 0;
  int height = 0;
  std::string art;
  friend bool operator==(const Sprite&, const Sprite&) = default;
};

// A sound clip by name; the window front end synthesises the sound.
struct AudioClip {
  std::string name;
  friend bool operator==(const AudioClip&, const AudioClip&) = default;
};

}  // namespace platform
