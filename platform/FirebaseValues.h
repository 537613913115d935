#pragma once

#include <cstdint>
#include <map>
#include <string>
#include <variant>
#include <vector>

namespace platform {

// A default handed to Remote Config.
using RemoteDefault = std::variant<bool, std::int64_t, double, std::string>;
using RemoteDefaults = std::map<std::string, RemoteDefault>;

// One parameter of an analytics event.
struct AnalyticsParameter {
  std::string name;
  std::variant<std::string, std::int64_t, double> value;
};
using AnalyticsParameters = std::vector<AnalyticsParameter>;

}  // namespace platform
