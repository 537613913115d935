#pragma once

namespace platform {

// Android classes outside the program that the monetisation layer calls.
//   kQualityControlClass: static create(), static start(); no result is used.
//   kToastClass:          static makeText(activity, text, int32 duration) -> toast object;
//                         toast.show(). Duration 0 is the short one.
inline constexpr const char* kQualityControlClass = "QualityControl";
inline constexpr const char* kToastClass = "android.widget.Toast";
inline constexpr int kToastLengthShort = 0;

}  // namespace platform
