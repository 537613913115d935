#pragma once

#include <map>
#include <string>

#include "platform/Prefs.h"
#include "platform/sim/PrefValue.h"

namespace sim {

class Trace;

// Stored settings kept in memory (unit tests; a run without a data directory). Every write adds
// a `prefs` record {key, value} (deleteKey: value null) when a trace is given.
class MemoryPrefs : public platform::Prefs {
 public:
  explicit MemoryPrefs(Trace* trace = nullptr) : trace_(trace) {}

  bool hasKey(const std::string& key) const override;
  std::int32_t getInt(const std::string& key, std::int32_t fallback = 0) const override;
  float getFloat(const std::string& key, float fallback = 0) const override;
  std::string getString(const std::string& key, const std::string& fallback = "") const override;
  void setInt(const std::string& key, std::int32_t value) override;
  void setFloat(const std::string& key, float value) override;
  void setString(const std::string& key, const std::string& value) override;
  void deleteKey(const std::string& key) override;

  const std::map<std::string, PrefValue>& values() const { return values_; }
  void setTrace(Trace* trace) { trace_ = trace; }

 protected:
  // Stores in memory and traces; SqlitePrefs writes the file first.
  virtual void store(const std::string& key, PrefValue value);
  virtual void erase(const std::string& key);
  std::map<std::string, PrefValue> values_;
  Trace* trace_;
};

}  // namespace sim
