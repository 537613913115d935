#pragma once

#include <string>

// Object names of the rating dialog, so a runner or a test can find and press its buttons. Both
// layouts carry the same names; only the shown layout's objects are active, so a lookup of the
// active object finds the right one.
namespace rate_us_dialog {
inline constexpr const char* kDialog = "RateUsDialog";
inline constexpr const char* kPortrait = "RateUsPortrait";
inline constexpr const char* kLandscape = "RateUsLandscape";
inline constexpr const char* kNotNowButton = "RateUsNotNowButton";  // "Not Now" / "Submit"
inline constexpr const char* kNotNowText = "RateUsNotNowText";
inline constexpr const char* kCloseButton = "RateUsCloseButton";
inline constexpr int kStars = 5;
// The button of star `number` (1 for the first) and its lit picture.
inline std::string starButton(int number) {
  return "RateUsStar" + std::to_string(number);
}
inline std::string filledStar(int number) {
  return "RateUsFilledStar" + std::to_string(number);
}
}  // namespace rate_us_dialog
