#pragma once

#include <optional>
#include <string>

namespace platform {

// The app's content under assets/Resources, by path without extension ("Weapon_3/Weapon_B").
class Resources {
 public:
  virtual ~Resources() = default;
  // The text of the resource, or none when it is missing. A path that would leave the resources
  // folder is refused (logged as an error) and answers none.
  virtual std::optional<std::string> loadText(const std::string& path) = 0;
};

}  // namespace platform
