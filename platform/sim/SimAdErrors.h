#pragma once

namespace sim {

// Error codes and messages the simulated ad networks answer with.
struct SimAdErrors {
  static constexpr int kNoFill = 204;
  static constexpr const char* kNoFillMessage = "No fill.";
  static constexpr int kNotReady = 1;
  static constexpr const char* kNotReadyMessage = "The ad is not ready to be shown.";
  static constexpr int kAlreadyShowing = 2;
  static constexpr const char* kAlreadyShowingMessage =
      "Another full-screen ad is already showing.";
};

}  // namespace sim
