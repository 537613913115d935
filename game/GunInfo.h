/*
 * Plain data that the record loader fills and the information card shows.
 */
#pragma once

#include <cstdint>
#include <optional>
#include <string>

#include "platform/Media.h"

// One gun's record (also one per skin).
struct GunInfo {
  std::string gunName;
  std::string placeOfOrigin;
  std::string inService;
  std::string designed;
  std::string length;
  // The loader refuses negative values.
  std::int32_t clipSize = 0;
  std::optional<platform::Sprite> gunSprite;
  bool isBomb = false;
  std::optional<platform::AudioClip> fireSound;
};
