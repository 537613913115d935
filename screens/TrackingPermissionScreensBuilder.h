#pragma once

namespace platform {
class Engine;
class GameObject;
class Screen;
}  // namespace platform

// Builds the tracking-permission screens with both layouts hidden (names in
// TrackingPermissionNames.h); each picks its layout before its first frame.
class TrackingPermissionScreensBuilder {
 public:
  // The explainer; its layouts' OK button calls ATTDialog::OKClicked.
  static platform::GameObject& buildATTDialog(platform::Engine& engine,
                                              platform::GameObject* parent,
                                              const platform::Screen* screen);
  static platform::GameObject& buildCustomATT(platform::Engine& engine,
                                              platform::GameObject* parent,
                                              const platform::Screen* screen);
};
