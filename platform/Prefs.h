#pragma once

#include <cstdint>
#include <string>

namespace platform {

// Stored key-value settings on the device. Every write is durable when the call returns.
// Reading a key under a type it was not stored with answers the default.
class Prefs {
 public:
  virtual ~Prefs() = default;
  virtual bool hasKey(const std::string& key) const = 0;
  virtual std::int32_t getInt(const std::string& key, std::int32_t fallback = 0) const = 0;
  virtual float getFloat(const std::string& key, float fallback = 0) const = 0;
  virtual std::string getString(const std::string& key, const std::string& fallback = "") const = 0;
  virtual void setInt(const std::string& key, std::int32_t value) = 0;
  virtual void setFloat(const std::string& key, float value) = 0;
  virtual void setString(const std::string& key, const std::string& value) = 0;
  virtual void deleteKey(const std::string& key) = 0;
};

}  // namespace platform
