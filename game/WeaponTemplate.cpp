/*
 * Turns a weapon's JSON text into a live gun in the scene. Load finds the text by gun and skin,
 * Parse reads it into a plain value, the gun record is loaded from the path that value names, and
 * Instantiate creates the objects and copies the settings onto the Weapon component. Both loading
 * steps come before the first object is created, so a rejected template leaves nothing to remove.
 * The template is only a carrier: Load drops it once the gun stands.
 */
#include "game/WeaponTemplate.h"

#include <fmt/format.h>

#include <array>
#include <limits>
#include <utility>

#include "game/CatalogueJson.h"
#include "game/GassSmoke.h"
#include "game/GunInfoLoader.h"
#include "game/RecoilEffect.h"
#include "game/Weapon.h"
#include "platform/AudioSource.h"
#include "platform/Effects.h"
#include "platform/Engine.h"
#include "platform/GameObject.h"
#include "platform/Ui.h"

namespace {

using J = CatalogueJson;

// The spellings are part of the template format, "Assult_Rifle" included: correcting one here
// would reject the templates that use it.
constexpr std::array<std::pair<std::string_view, DataManager::GunType>, 6> kGunTypes{{
    {"Pistol", DataManager::GunType::Pistol},
    {"Rifle", DataManager::GunType::Rifle},
    {"Assult_Rifle", DataManager::GunType::Assult_Rifle},
    {"Shotgun", DataManager::GunType::Shotgun},
    {"Grenade", DataManager::GunType::Grenade},
    {"SmokeGrenade", DataManager::GunType::SmokeGrenade},
}};

// A template may leave timings out; the weapon's own initial values apply then.
float OptionalNumber(const J::Json& object, const char* key, float fallback) {
  const J::Json* value = J::Optional(object, key);
  return value ? J::Number(*value, key) : fallback;
}

std::optional<platform::Sprite> OptionalSprite(const J::Json& object, const char* key) {
  const J::Json* value = J::Optional(object, key);
  if (!value) return std::nullopt;
  return J::Sprite(*value, key);
}

std::optional<platform::AudioClip> OptionalClip(const J::Json& object, const char* key) {
  const J::Json* value = J::Optional(object, key);
  if (!value) return std::nullopt;
  // Checked here so that the error names the key; the JSON library's own type error would not.
  if (!value->is_string()) throw J::Error(fmt::format("\"{}\" must be a clip name", key));
  return platform::AudioClip{value->get<std::string>()};
}

// An absent key leaves present false, which later becomes a null pointer in the Weapon. An empty
// object still counts as a part: it is built at the default position without a sprite.
WeaponTemplate::Part ReadPart(const J::Json& parts, const char* key) {
  WeaponTemplate::Part part;
  const J::Json* value = J::Optional(parts, key);
  if (!value) return part;
  part.present = true;
  if (const J::Json* position = J::Optional(*value, "position"))
    part.position = J::Position(*position, key);
  part.sprite = OptionalSprite(*value, "sprite");
  return part;
}

// Yields null for an absent part and then leaves *image untouched, so the caller's pointer must
// already hold its "none" value.
platform::GameObject* BuildPart(platform::Engine& engine, platform::GameObject& root,
                                const char* name, const WeaponTemplate::Part& part, bool withImage,
                                platform::Image** image = nullptr) {
  if (!part.present) return nullptr;
  platform::GameObject& object = engine.createObject(name, &root);
  object.setLocalPosition(part.position);
  if (withImage) {
    auto& img = object.addComponent<platform::Image>();
    img.setSprite(part.sprite);
    img.setPreserveAspect(true);
    img.setNativeSize();
    if (image) *image = &img;
  }
  return &object;
}

}  // namespace

std::string WeaponTemplate::PathFor(int gunId, const std::string& skinId) {
  return fmt::format("Weapon_{}/Weapon_{}", gunId, skinId);
}

// Exact, case-sensitive match: "Rifle" is found, "rifle" is not, and Parse then refuses the whole
// template.
std::optional<DataManager::GunType> WeaponTemplate::GunTypeFromName(std::string_view name) {
  for (const auto& [typeName, type] : kGunTypes) {
    if (typeName == name) return type;
  }
  return std::nullopt;
}

std::optional<WeaponTemplate> WeaponTemplate::Parse(std::string_view jsonText,
                                                    const std::string& source,
                                                    platform::Logger& log) {
  // With exceptions off, malformed text comes back as a discarded value instead of throwing, which
  // matters because this line stands outside the try block.
  const J::Json json = J::Json::parse(jsonText, nullptr, /*allow_exceptions=*/false);
  if (json.is_discarded()) {
    log.error(fmt::format("Weapon template \"{}\": not valid JSON", source));
    return std::nullopt;
  }
  try {
    if (!json.is_object()) throw J::Error("the template must be an object");
    WeaponTemplate t;
    t.name = J::Optional(json, "name") ? J::String(json, "name") : source;
    if (const J::Json* position = J::Optional(json, "position"))
      t.position = J::Position(*position, "position");

    const J::Json* weapon = J::Optional(json, "weapon");
    if (!weapon) throw J::Error("no \"weapon\" description");
    // A missing gunType keeps the default Rifle, but an unknown one is an error, so a misspelt
    // grenade cannot turn into a rifle unnoticed.
    if (J::Optional(*weapon, "gunType")) {
      const std::string typeName = J::String(*weapon, "gunType");
      const auto type = GunTypeFromName(typeName);
      if (!type) throw J::Error(fmt::format("unknown gunType \"{}\"", typeName));
      t.gunType = *type;
    }
    // The one weapon member read without first asking whether it is there: Load needs this path to
    // find the gun record.
    t.gunInfoPath = J::String(*weapon, "gunInfo");
    // Each number falls back to the template's own default, so without "fireDelay" it stays 0.7.
    // Instantiate copies these fields unconditionally, so changing a default in Weapon alone has
    // no effect on guns built here.
    t.fireDelay = OptionalNumber(*weapon, "fireDelay", t.fireDelay);
    t.reloadTime = OptionalNumber(*weapon, "reloadTime", t.reloadTime);
    if (J::Optional(*weapon, "vibrationDuration"))
      t.vibrationDuration =
          J::Integer(*weapon, "vibrationDuration", 0, std::numeric_limits<std::int64_t>::max());
    t.flashDuration = OptionalNumber(*weapon, "flashDuration", t.flashDuration);
    t.chamberDistance = OptionalNumber(*weapon, "chamberDistance", t.chamberDistance);
    if (J::Optional(*weapon, "useShellSound")) t.useShellSound = J::Bool(*weapon, "useShellSound");
    t.reloadSound = OptionalClip(*weapon, "reloadSound");
    t.shellAudio = OptionalClip(*weapon, "shellAudio");
    t.bulletSprite = OptionalSprite(*weapon, "bulletSprite");
    t.shellSprite = OptionalSprite(*weapon, "shellSprite");
    // Within the bounds 0 to 64 the cast to int loses nothing; Instantiate creates one object per
    // count.
    if (J::Optional(*weapon, "muzzleFlash"))
      t.muzzleFlashCount = static_cast<int>(J::Integer(*weapon, "muzzleFlash", 0, 64));
    if (J::Optional(*weapon, "smoke")) t.startsSmoke = J::Bool(*weapon, "smoke");

    // Without "parts" all five stay absent. The gun still fires and reloads, because Weapon waits
    // out the time of a movement whose part is null.
    if (const J::Json* parts = J::Optional(json, "parts")) {
      t.body = ReadPart(*parts, "body");
      t.grip = ReadPart(*parts, "grip");
      t.chamber = ReadPart(*parts, "chamber");
      t.magzine = ReadPart(*parts, "magzine");
      t.magzineReference = ReadPart(*parts, "magzineReference");
    }
    return t;
  } catch (const std::exception& e) {
    // One bad field drops the whole template, including what was read before it; no half-filled
    // value gets out.
    log.error(fmt::format("Weapon template \"{}\": {}", source, e.what()));
    return std::nullopt;
  }
}

Weapon* WeaponTemplate::Load(platform::Engine& engine, int gunId, const std::string& skinId) {
  const std::string path = PathFor(gunId, skinId);
  const std::optional<std::string> text = engine.resources().loadText(path);
  if (!text) {
    engine.log().error(fmt::format("Weapon template \"{}\": resource not found", path));
    return nullptr;
  }
  std::optional<WeaponTemplate> t = Parse(*text, path, engine.log());
  if (!t) return nullptr;
  // Has to follow Parse, which supplies the path; until the record is moved in below, gunInfo
  // holds only its defaults.
  std::optional<GunInfo> info =
      GunInfoLoader::Load(engine.resources(), t->gunInfoPath, engine.log());
  if (!info) {
    engine.log().error(fmt::format("Weapon template \"{}\": its gun record \"{}\" is unusable",
                                   path, t->gunInfoPath));
    return nullptr;
  }
  t->gunInfo = std::move(*info);
  // The template dies on return, but the Weapon lives on its scene object and holds copies of the
  // settings.
  return &t->Instantiate(engine);
}

Weapon& WeaponTemplate::Instantiate(platform::Engine& engine) const {
  platform::GameObject& root = engine.createObject(name);
  root.setWorldPosition(position);
  // Weapon::start looks up this component and the recoil on its own object, so both must be there
  // before it runs.
  root.addComponent<platform::AudioSource>();
  root.addComponent<RecoilEffect>();
  Weapon& weapon = root.addComponent<Weapon>();

  // start also reads the gun record, the delays and the magazine, so everything below must be
  // filled in before it runs.
  weapon.gunType = gunType;
  weapon.gunInfo = gunInfo;
  weapon.fireDelay = fireDelay;
  weapon.reloadTime = reloadTime;
  weapon.vibrationDuration = vibrationDuration;
  weapon.flashDuration = flashDuration;
  weapon.chamberDistance = chamberDistance;
  weapon.useShellSound = useShellSound;
  weapon.reloadSound = reloadSound;
  weapon.shellAudio = shellAudio;
  weapon.bulletSprite = bulletSprite;
  weapon.shellSprite = shellSprite;

  BuildPart(engine, root, "body", body, true);
  // Only the grip's image is handed over: Weapon hides it when a grenade goes off and draws it
  // again on reload.
  BuildPart(engine, root, "grip", grip, true, &weapon.gripSprite);
  weapon.chamber = BuildPart(engine, root, "chamber", chamber, true);
  weapon.magzine = BuildPart(engine, root, "magzine", magzine, true);
  // A bare marker without a picture: its world position is where Reload slides the magazine out
  // to.
  weapon.magzineReference = BuildPart(engine, root, "magzineReference", magzineReference, false);

  // A count of 3 makes MuzzleFlash0 to MuzzleFlash2, and a shot plays them all while effects are
  // on.
  for (int i = 0; i < muzzleFlashCount; ++i) {
    platform::GameObject& flash = engine.createObject(fmt::format("MuzzleFlash{}", i), &root);
    weapon.muzzleFlash.push_back(&flash.addComponent<platform::ParticleEffect>());
  }
  // The smoke belongs to the screen, not to the gun: whichever smoke is the instance when the
  // shot goes swells up.
  if (startsSmoke) {
    // Captures nothing, since the template is gone by the time a shot is fired; with no smoke on
    // screen the call does nothing.
    weapon.shotEffect = [] {
      if (GassSmoke* smoke = GassSmoke::Instance()) smoke->PlayParticle();
    };
  }
  return weapon;
}
