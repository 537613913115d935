/*
 * Builds the facts about a gun in two reads: the skin's template comes first because its "gunInfo"
 * member holds the path of the second file, the gun record. A missing file or a missing required
 * member throws, so no half-filled result is returned.
 */
#include "WeaponFacts.h"

#include <fstream>
#include <nlohmann/json.hpp>
#include <stdexcept>

namespace {

nlohmann::json ReadResource(const std::string& path) {
  const std::string file = std::string(GUNSIM_ASSETS_DIR) + "/Resources/" + path + ".json";
  std::ifstream in(file);
  if (!in) throw std::runtime_error("cannot read " + file);
  return nlohmann::json::parse(in);
}

}  // namespace

WeaponFacts WeaponFacts::Load(int gun, const std::string& skin) {
  const std::string id = std::to_string(gun);
  const nlohmann::json tmpl = ReadResource("Weapon_" + id + "/Weapon_" + skin);
  const nlohmann::json& weapon = tmpl.at("weapon");
  WeaponFacts facts;
  facts.objectName = tmpl.at("name").get<std::string>();
  facts.gunType = weapon.value("gunType", "Rifle");
  // Passing the field as its own fallback keeps the initial value from the struct, so a template
  // without "fireDelay" gives 0.7.
  facts.fireDelay = weapon.value("fireDelay", facts.fireDelay);
  facts.vibrationDuration = weapon.value("vibrationDuration", facts.vibrationDuration);
  facts.flashDuration = weapon.value("flashDuration", facts.flashDuration);
  const nlohmann::json record = ReadResource(weapon.at("gunInfo").get<std::string>());
  facts.clipSize = record.at("clipSize").get<int>();
  facts.isBomb = record.value("isBomb", false);
  facts.fireSound = record.at("fireSound").get<std::string>();
  return facts;
}
