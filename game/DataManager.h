#pragma once

// Holds the gun types; otherwise empty.
class DataManager {
 public:
  enum class GunType : int {
    Pistol = 0,
    Rifle = 1,
    Assult_Rifle = 2,
    Shotgun = 3,
    Grenade = 4,
    SmokeGrenade = 5,
  };
};
