#pragma once

namespace platform {
class Engine;
class GameObject;
class Screen;
}  // namespace platform

// Builds the no-internet dialog (hidden), with a landscape and a portrait panel, each with a
// message, a retry and a quit button (names in NoInternetDialogNames.h).
class NoInternetDialogBuilder {
 public:
  static platform::GameObject& build(platform::Engine& engine, platform::GameObject* parent,
                                     const platform::Screen* screen = nullptr);
};
