/*
 * Keeps settings in a map of typed values and traces each write. The setters and deleteKey go
 * through the virtual store and erase, so a subclass overriding those two catches these writes,
 * while the getters read the map directly.
 */
#include "platform/sim/MemoryPrefs.h"

#include "platform/sim/Trace.h"

namespace sim {

bool MemoryPrefs::hasKey(const std::string& key) const {
  return values_.count(key) != 0;
}

// Getters do not convert between types. After setInt("volume", 3), getFloat("volume", 1) returns
// 1, although hasKey is true.
std::int32_t MemoryPrefs::getInt(const std::string& key, std::int32_t fallback) const {
  auto it = values_.find(key);
  if (it == values_.end()) return fallback;
  const auto* v = std::get_if<std::int32_t>(&it->second);
  return v != nullptr ? *v : fallback;
}

float MemoryPrefs::getFloat(const std::string& key, float fallback) const {
  auto it = values_.find(key);
  if (it == values_.end()) return fallback;
  const auto* v = std::get_if<float>(&it->second);
  return v != nullptr ? *v : fallback;
}

std::string MemoryPrefs::getString(const std::string& key, const std::string& fallback) const {
  auto it = values_.find(key);
  if (it == values_.end()) return fallback;
  const auto* v = std::get_if<std::string>(&it->second);
  return v != nullptr ? *v : fallback;
}

void MemoryPrefs::setInt(const std::string& key, std::int32_t value) {
  store(key, value);
}
void MemoryPrefs::setFloat(const std::string& key, float value) {
  store(key, value);
}
void MemoryPrefs::setString(const std::string& key, const std::string& value) {
  store(key, value);
}
void MemoryPrefs::deleteKey(const std::string& key) {
  erase(key);
}

// A new value may change the type stored under a key. Setting the same value again is traced too.
void MemoryPrefs::store(const std::string& key, PrefValue value) {
  if (trace_ != nullptr && trace_->enabled()) {
    Json members = Json::object();
    members["key"] = key;
    // Must run before the value is moved into the map below.
    members["value"] = prefValueJson(value);
    trace_->add("prefs", std::move(members));
  }
  values_[key] = std::move(value);
}

// Deleting an unknown key leaves the map as it is but is still traced.
void MemoryPrefs::erase(const std::string& key) {
  if (trace_ != nullptr && trace_->enabled()) {
    Json members = Json::object();
    members["key"] = key;
    members["value"] = nullptr;
    trace_->add("prefs", std::move(members));
  }
  values_.erase(key);
}

}  // namespace sim
