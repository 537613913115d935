#pragma once

#include <optional>

namespace sim {

// Error codes and messages the simulated ad networks answer with.
struct SimAdErrors {
  struct Error {
    int code;
    const char* message;
  };

  static constexpr int kNoFill = 204;
  static constexpr const char* kNoFillMessage = "No fill.";
  static constexpr int kNoNetwork = -1009;
  static constexpr const char* kNoNetworkMessage = "No network connection.";
  static constexpr int kNotReady = 1;
  static constexpr const char* kNotReadyMessage = "The ad is not ready to be shown.";
  static constexpr int kAlreadyShowing = 2;
  static constexpr const char* kAlreadyShowingMessage =
      "Another full-screen ad is already showing.";

  // Why a load answered now fails: a phone without a network gets no ad, whatever the unit's
  // fill; none when it is filled.
  static std::optional<Error> loadFailure(bool online, bool fill) {
    if (!online) return Error{kNoNetwork, kNoNetworkMessage};
    if (!fill) return Error{kNoFill, kNoFillMessage};
    return std::nullopt;
  }
};

}  // namespace sim
