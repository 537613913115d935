#pragma once

#include <nlohmann/json.hpp>
#include <optional>
#include <stdexcept>
#include <string>

#include "platform/Media.h"
#include "platform/Vec.h"

// Strict readers shared by the record and template loaders; each throws CatalogueJson::Error
// naming the member that is missing or of the wrong type.
class CatalogueJson {
 public:
  class Error : public std::runtime_error {
   public:
    using std::runtime_error::runtime_error;
  };
  using Json = nlohmann::json;

  static const Json& Member(const Json& object, const char* key);
  static const Json* Optional(const Json& object, const char* key);
  static std::string String(const Json& object, const char* key);
  static bool Bool(const Json& object, const char* key);
  static std::int64_t Integer(const Json& object, const char* key, std::int64_t min,
                              std::int64_t max);
  static float Number(const Json& value, const char* what);
  static platform::Vec3 Position(const Json& value, const char* what);
  static platform::Sprite Sprite(const Json& value, const char* what);
};
