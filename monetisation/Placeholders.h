/*
 * Ties each ad placement to its text by using the enum value as an index into a name table, so the
 * enum order, the table order and the count must change together.
 */
#pragma once

#include <string_view>

// Ad placements; the names are also sections of the ads configuration and analytics values.
enum class Placeholders {
  Default,
  Menu,
  Selection,
  Selection1,
  Selection2,
  LevelComplete,
  LevelFailed,
  GamePlay,
  GamePlay1,
  AdBreak,
  Revive,
  Reward,
  SkipLevel,
  Shop
};

inline constexpr int kPlaceholderCount = 14;

constexpr std::string_view PlaceholderName(Placeholders p) {
  constexpr std::string_view names[kPlaceholderCount] = {
      "Default",       "Menu",        "Selection", "Selection1", "Selection2",
      "LevelComplete", "LevelFailed", "GamePlay",  "GamePlay1",  "AdBreak",
      "Revive",        "Reward",      "SkipLevel", "Shop"};
  const int i = static_cast<int>(p);
  // A cast value outside 0 to 13 gives an empty view; 13 gives "Shop".
  return i >= 0 && i < kPlaceholderCount ? names[i] : std::string_view{};
}
