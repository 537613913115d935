#pragma once

#include <cstdint>
#include <stdexcept>
#include <string>
#include <variant>
#include <vector>

namespace platform {

// A Java object living on the Android side, by handle.
struct AndroidObject {
  std::int64_t handle = 0;
  std::string className;
  friend bool operator==(const AndroidObject&, const AndroidObject&) = default;
};

using AndroidValue = std::variant<std::monostate, bool, std::int32_t, std::int64_t, float, double,
                                  std::string, AndroidObject>;
using AndroidArgs = std::vector<AndroidValue>;

// A missing class, method or service; passed on to the caller as Android would.
class AndroidError : public std::runtime_error {
 public:
  using std::runtime_error::runtime_error;
};

// Calls into named Android classes. Throws AndroidError when the class or method is unknown.
class AndroidBridge {
 public:
  virtual ~AndroidBridge() = default;
  virtual AndroidValue callStatic(const std::string& className, const std::string& method,
                                  const AndroidArgs& args) = 0;
  virtual AndroidValue getStaticField(const std::string& className, const std::string& field) = 0;
  // Creates an object; answers a monostate when the class cannot make one.
  virtual AndroidValue newObject(const std::string& className, const AndroidArgs& args) = 0;
  virtual AndroidValue call(const AndroidObject& object, const std::string& method,
                            const AndroidArgs& args) = 0;
};

// The engine's player class and the static field holding the current activity.
inline constexpr const char* kPlayerClass = "com.gunsim.engine.GamePlayer";
inline constexpr const char* kCurrentActivityField = "currentActivity";

}  // namespace platform
