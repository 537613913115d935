#pragma once

namespace platform {
class Engine;
class GameObject;
class Screen;
}  // namespace platform

// Builds the app's rating dialog, hidden: an outer object that picks the layout for the screen's
// orientation, and a portrait and a landscape layout with five stars, the main button and the
// close button (names in RateUsDialogNames.h). The facade's RateUsDialog is the outer object.
class RateUsDialogBuilder {
 public:
  static platform::GameObject& build(platform::Engine& engine, platform::GameObject* parent,
                                     const platform::Screen* screen);
};
