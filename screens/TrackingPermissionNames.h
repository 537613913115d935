#pragma once

// Object names of the tracking-permission screens.
namespace tracking_permission {
inline constexpr const char* kDialog = "ATTDialog";
inline constexpr const char* kDialogPortrait = "ATTDialogPortrait";
inline constexpr const char* kDialogLandscape = "ATTDialogLandscape";
inline constexpr const char* kOkButton = "ATTOkButton";  // in both layouts
inline constexpr const char* kCustom = "CustomATT";
inline constexpr const char* kCustomPortrait = "CustomATTPortrait";
inline constexpr const char* kCustomLandscape = "CustomATTLandscape";
}  // namespace tracking_permission
