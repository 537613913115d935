#pragma once

namespace sdl {

// A key the game has a shortcut for.
enum class Key { Other, Space, One, Two, Three, Escape, S, F, H, L };

// One input of the window, in canvas pixels.
struct InputEvent {
  enum class Kind { Quit, PointerDown, PointerMove, PointerUp, Wheel, KeyDown, KeyUp };
  Kind kind = Kind::Quit;
  float x = 0, y = 0;
  float wheel = 0;  // lines, positive away from the user
  Key key = Key::Other;
  bool repeat = false;  // a held key's repeat
};

}  // namespace sdl
