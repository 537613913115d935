/*
 * Reads checked C++ values out of parsed JSON. The string, boolean and integer readers fetch by
 * key through Member, which itself builds on Optional; Number, Position and Sprite take the value
 * directly, and their second argument only names it in errors. A value of the wrong kind or range
 * throws instead of being converted.
 */
#include "game/CatalogueJson.h"

#include <fmt/format.h>

#include <limits>

using Json = CatalogueJson::Json;

const Json& CatalogueJson::Member(const Json& object, const char* key) {
  const Json* value = Optional(object, key);
  if (value == nullptr) throw Error(fmt::format("missing member \"{}\"", key));
  return *value;
}

// A null member counts as absent, so Member reports it as missing. The pointer leads into the
// object and must not outlive it.
const Json* CatalogueJson::Optional(const Json& object, const char* key) {
  if (!object.is_object()) throw Error(fmt::format("\"{}\" is read from a non-object", key));
  auto it = object.find(key);
  if (it == object.end() || it->is_null()) return nullptr;
  return &*it;
}

std::string CatalogueJson::String(const Json& object, const char* key) {
  const Json& value = Member(object, key);
  if (!value.is_string()) throw Error(fmt::format("\"{}\" must be a string", key));
  return value.get<std::string>();
}

bool CatalogueJson::Bool(const Json& object, const char* key) {
  const Json& value = Member(object, key);
  if (!value.is_boolean()) throw Error(fmt::format("\"{}\" must be true or false", key));
  return value.get<bool>();
}

std::int64_t CatalogueJson::Integer(const Json& object, const char* key, std::int64_t min,
                                    std::int64_t max) {
  const Json& value = Member(object, key);
  // The JSON library stores 30.0 as a floating-point number, so it is refused here although its
  // value is whole.
  if (!value.is_number_integer()) throw Error(fmt::format("\"{}\" must be an integer", key));
  // Unsigned values beyond int64 would wrap; check them apart.
  if (value.is_number_unsigned() &&
      value.get<std::uint64_t>() >
          static_cast<std::uint64_t>(std::numeric_limits<std::int64_t>::max()))
    throw Error(fmt::format("\"{}\" is out of range", key));
  const auto n = value.get<std::int64_t>();
  if (n < min || n > max)
    throw Error(fmt::format("\"{}\" is out of range ({}..{})", key, min, max));
  return n;
}

float CatalogueJson::Number(const Json& value, const char* what) {
  if (!value.is_number()) throw Error(fmt::format("\"{}\" must be a number", what));
  const double d = value.get<double>();
  // Compared as double before narrowing: 1e39 is beyond the float range, and casting it would be
  // undefined.
  if (d > std::numeric_limits<float>::max() || d < -std::numeric_limits<float>::max())
    throw Error(fmt::format("\"{}\" is out of range", what));
  return static_cast<float>(d);
}

platform::Vec3 CatalogueJson::Position(const Json& value, const char* what) {
  // The length has to be checked first, because indexing a const array does not check bounds.
  if (!value.is_array() || value.size() != 3)
    throw Error(fmt::format("\"{}\" must be an array of three numbers", what));
  return {Number(value[0], what), Number(value[1], what), Number(value[2], what)};
}

platform::Sprite CatalogueJson::Sprite(const Json& value, const char* what) {
  if (!value.is_object()) throw Error(fmt::format("\"{}\" must be an object", what));
  platform::Sprite sprite;
  // Errors from here on name the inner member, such as "width", and not the sprite's own name.
  sprite.name = String(value, "name");
  // This is 65536, itself still accepted, so the casts to int below lose nothing.
  constexpr std::int64_t kMaxPixels = 1 << 16;
  sprite.width = static_cast<int>(Integer(value, "width", 0, kMaxPixels));
  sprite.height = static_cast<int>(Integer(value, "height", 0, kMaxPixels));
  if (const Json* art = Optional(value, "art")) {
    // The front end reads art as JSON text; keep a string as it is.
    sprite.art = art->is_string() ? art->get<std::string>() : art->dump();
  }
  return sprite;
}
