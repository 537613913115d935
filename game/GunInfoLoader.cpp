/*
 * Turns JSON text, or a resource holding it, into a GunInfo. Load fetches the text and passes it
 * to Parse with the path as the source name. Parse reads the members through CatalogueJson, and
 * the first failure logs one line and drops the whole record, so a half-filled one is never
 * returned.
 */
#include "game/GunInfoLoader.h"

#include <fmt/format.h>

#include <limits>

#include "game/CatalogueJson.h"
#include "platform/Logger.h"
#include "platform/Resources.h"

std::optional<GunInfo> GunInfoLoader::Parse(std::string_view jsonText, const std::string& source,
                                            platform::Logger& log) {
  using J = CatalogueJson;
  // With exceptions off, bad syntax yields a discarded value, which gets its own message below.
  const J::Json json = J::Json::parse(jsonText, nullptr, /*allow_exceptions=*/false);
  if (json.is_discarded()) {
    log.error(fmt::format("GunInfo \"{}\": not valid JSON", source));
    return std::nullopt;
  }
  try {
    // Without this check, an array would be reported as a problem with "gunName", the first member
    // read.
    if (!json.is_object()) throw J::Error("the record must be an object");
    GunInfo info;
    info.gunName = J::String(json, "gunName");
    info.placeOfOrigin = J::String(json, "placeOfOrigin");
    info.inService = J::String(json, "inService");
    info.designed = J::String(json, "designed");
    info.length = J::String(json, "length");
    // The upper bound makes the narrowing cast lossless.
    info.clipSize = static_cast<std::int32_t>(
        J::Integer(json, "clipSize", 0, std::numeric_limits<std::int32_t>::max()));
    info.isBomb = J::Bool(json, "isBomb");
    info.fireSound = platform::AudioClip{J::String(json, "fireSound")};
    info.gunSprite = J::Sprite(J::Member(json, "gunSprite"), "gunSprite");
    return info;
  } catch (const std::exception& e) {
    log.error(fmt::format("GunInfo \"{}\": {}", source, e.what()));
    return std::nullopt;
  }
}

std::optional<GunInfo> GunInfoLoader::Load(platform::Resources& resources, const std::string& path,
                                           platform::Logger& log) {
  const std::optional<std::string> text = resources.loadText(path);
  if (!text) {
    log.error(fmt::format("GunInfo \"{}\": resource not found", path));
    return std::nullopt;
  }
  return Parse(*text, path, log);
}

std::string GunInfoLoader::SkinRecordPath(int gunId, const std::string& skinId) {
  return fmt::format("GunsInfos/Weapon {}/Weapon_{}_{}", gunId, gunId, skinId);
}
