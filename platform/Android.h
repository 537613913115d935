#pragma once

#include <cstdint>
#include <memory>
#include <stdexcept>
#include <string>
#include <string_view>
#include <utility>
#include <variant>
#include <vector>

namespace platform {

// A Java object living on the Android side, by handle. The class name is shared between
// copies, so handing an object around allocates nothing.
class AndroidObject {
 public:
  AndroidObject() = default;
  AndroidObject(std::int64_t handle, std::string className)
      : handle(handle), className_(std::make_shared<const std::string>(std::move(className))) {}
  AndroidObject(std::int64_t handle, std::shared_ptr<const std::string> className)
      : handle(handle), className_(std::move(className)) {}

  const std::string& className() const { return className_ ? *className_ : noClass(); }
  friend bool operator==(const AndroidObject& a, const AndroidObject& b) {
    return a.handle == b.handle && a.className() == b.className();
  }

  std::int64_t handle = 0;

 private:
  static const std::string& noClass() {
    static const std::string empty;
    return empty;
  }
  std::shared_ptr<const std::string> className_;
};

using AndroidValue = std::variant<std::monostate, bool, std::int32_t, std::int64_t, float, double,
                                  std::string, AndroidObject>;
using AndroidArgs = std::vector<AndroidValue>;

// A missing class, method or service; passed on to the caller as Android would.
class AndroidError : public std::runtime_error {
 public:
  using std::runtime_error::runtime_error;
};

// A member of an Android class found once, as JNI hands out method and field ids, so that
// calls made again and again skip the name lookup. 0: not found. Valid on the bridge that found
// it only.
struct AndroidMemberId {
  std::uint32_t value = 0;

  constexpr bool valid() const { return value != 0; }
  constexpr explicit operator bool() const { return valid(); }
  friend constexpr bool operator==(AndroidMemberId, AndroidMemberId) = default;
};

// Calls into named Android classes. Throws AndroidError when the class or method is unknown.
class AndroidBridge {
 public:
  virtual ~AndroidBridge() = default;
  virtual AndroidValue callStatic(std::string_view className, std::string_view method,
                                  const AndroidArgs& args) = 0;
  virtual AndroidValue getStaticField(std::string_view className, std::string_view field) = 0;
  // Creates an object; answers a monostate when the class cannot make one.
  virtual AndroidValue newObject(std::string_view className, const AndroidArgs& args) = 0;
  virtual AndroidValue call(const AndroidObject& object, std::string_view method,
                            const AndroidArgs& args) = 0;

  // Lookups: not calls, so neither traced nor throwing; an invalid id when there is no such
  // member. A member registered again later keeps its id.
  virtual AndroidMemberId findStaticMethod(std::string_view className, std::string_view method) = 0;
  virtual AndroidMemberId findStaticField(std::string_view className, std::string_view field) = 0;
  virtual AndroidMemberId findMethod(std::string_view className, std::string_view method) = 0;
  // Calls by id, the same calls as by name. An invalid id, one of another kind of member, or an
  // object that is not of the id's class throws AndroidError.
  virtual AndroidValue callStatic(AndroidMemberId method, const AndroidArgs& args) = 0;
  virtual AndroidValue getStaticField(AndroidMemberId field) = 0;
  virtual AndroidValue call(const AndroidObject& object, AndroidMemberId method,
                            const AndroidArgs& args) = 0;
};

// The engine's player class and the static field holding the current activity.
inline constexpr const char* kPlayerClass = "com.gunsim.engine.GamePlayer";
inline constexpr const char* kCurrentActivityField = "currentActivity";

}  // namespace platform
