#pragma once

// The "Network" codes of the ads configuration's records.
inline constexpr int kAdmobNetwork = 2;
inline constexpr int kSecondMaxUnitNetwork = 3;  // MAX, its unit without AdMob
