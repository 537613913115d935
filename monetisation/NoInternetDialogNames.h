#pragma once

// Object names of the no-internet dialog, so a runner or a test can find and press its buttons.
// Both panels carry a retry and a quit button under the same names; only the shown panel's
// buttons are active, so a lookup of the active object finds the right one.
namespace no_internet_dialog {
inline constexpr const char* kDialog = "NoInternetDialog";
inline constexpr const char* kLandscapePanel = "NoInternetLandscape";
inline constexpr const char* kPortraitPanel = "NoInternetPortrait";
inline constexpr const char* kRetryButton = "NoInternetRetryButton";
inline constexpr const char* kQuitButton = "NoInternetQuitButton";
inline constexpr const char* kMessage = "NoInternetMessage";
}  // namespace no_internet_dialog
