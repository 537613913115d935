#pragma once

#include <cstdint>
#include <functional>
#include <map>
#include <memory>
#include <string>
#include <string_view>
#include <unordered_map>
#include <utility>
#include <variant>
#include <vector>

#include "platform/Android.h"
#include "platform/sim/Trace.h"

namespace sim {

// A registry of named "Android classes" with static methods, static fields, constructors and
// instance methods. Every call is traced as `android` {class, method, args}; args are JSON
// (numbers, strings, bools, null, objects as {"object": className}). Constructors are traced
// with method "<init>", static field reads with method "get:<field>". An unknown class, method
// or field is traced too (the app did try it) and then throws platform::AndroidError.
// Members can be found once and then called by id: such a call is traced and counted as the
// same call by name. A misused id (invalid, of another kind of member, or given an object of
// another class) names no call, so it throws without a record.
//
// Registered at construction:
//   platform::kPlayerClass            static field kCurrentActivityField -> "android.app.Activity"
//   android.app.Activity               getSystemService(name): "vibrator" -> "android.os.Vibrator",
//                                      other names -> null
//   android.os.Vibrator                vibrate(int64 ms), cancel()
//   com.myflashlight.flashlightlib.Flashlight   static on(activity), off(activity)
//   com.zdk.torchlibrary.torchExtension         new(), static receiveActivityInstance(activity),
//                                      ShowToast([text]), TurnOnTorch(), TurnOffTorch()
class SimAndroid : public platform::AndroidBridge {
 public:
  using StaticFn = std::function<platform::AndroidValue(const platform::AndroidArgs&)>;
  using FieldFn = std::function<platform::AndroidValue()>;
  using MethodFn = std::function<platform::AndroidValue(const platform::AndroidObject& self,
                                                        const platform::AndroidArgs&)>;
  using FactoryFn = std::function<platform::AndroidValue(const platform::AndroidArgs&)>;

  static constexpr const char* kActivityClass = "android.app.Activity";
  static constexpr const char* kVibratorClass = "android.os.Vibrator";
  static constexpr const char* kFlashlightClass = "com.myflashlight.flashlightlib.Flashlight";
  static constexpr const char* kTorchExtensionClass = "com.zdk.torchlibrary.torchExtension";

  explicit SimAndroid(Trace& trace);

  // AndroidBridge.
  platform::AndroidValue callStatic(std::string_view className, std::string_view method,
                                    const platform::AndroidArgs& args) override;
  platform::AndroidValue getStaticField(std::string_view className,
                                        std::string_view field) override;
  platform::AndroidValue newObject(std::string_view className,
                                   const platform::AndroidArgs& args) override;
  platform::AndroidValue call(const platform::AndroidObject& object, std::string_view method,
                              const platform::AndroidArgs& args) override;
  platform::AndroidMemberId findStaticMethod(std::string_view className,
                                             std::string_view method) override;
  platform::AndroidMemberId findStaticField(std::string_view className,
                                            std::string_view field) override;
  platform::AndroidMemberId findMethod(std::string_view className,
                                       std::string_view method) override;
  platform::AndroidValue callStatic(platform::AndroidMemberId method,
                                    const platform::AndroidArgs& args) override;
  platform::AndroidValue getStaticField(platform::AndroidMemberId field) override;
  platform::AndroidValue call(const platform::AndroidObject& object,
                              platform::AndroidMemberId method,
                              const platform::AndroidArgs& args) override;

  // Registry; a later registration of the same name replaces the earlier one in its slot, so
  // ids found earlier reach the new function.
  void registerStatic(const std::string& className, const std::string& method, StaticFn fn);
  void registerStaticField(const std::string& className, const std::string& field, FieldFn fn);
  void registerMethod(const std::string& className, const std::string& method, MethodFn fn);
  void registerFactory(const std::string& className, FactoryFn fn);
  // A new object handle of that class (handles count up from 1).
  platform::AndroidObject makeObject(const std::string& className);

  // State the built-in classes keep, for tests and the window front end.
  const platform::AndroidObject& activity() const { return activity_; }
  bool torchOn() const { return torchOn_; }
  int torchSwitches() const { return torchSwitches_; }
  // Milliseconds of the last vibrate call (-1: none yet); number of vibrate/cancel calls.
  std::int64_t lastVibrationMillis() const { return lastVibrationMillis_; }
  int vibrations() const { return vibrations_; }
  int vibrationCancels() const { return vibrationCancels_; }
  // Texts of the toasts shown, in order: the torch plug-in's and the app's own.
  const std::vector<std::string>& toasts() const { return toasts_; }
  void addToast(std::string text) { toasts_.push_back(std::move(text)); }
  // Every call made, in order (also when the trace is disabled).
  std::size_t callCount() const { return callCount_; }

  // The JSON of a value, as traced.
  static Json valueJson(const platform::AndroidValue& value);
  // Argument helpers for registered functions: the argument at `index` as that type, or throws
  // AndroidError naming the method.
  static std::int64_t intArg(const platform::AndroidArgs& args, std::size_t index,
                             const std::string& method);
  static std::string stringArg(const platform::AndroidArgs& args, std::size_t index,
                               const std::string& method);

 private:
  // Looked up without building strings: (class, member) pairs are hashed and compared as
  // views. The hash reads the member's name and the class name's length only: class names share
  // long prefixes, and a lookup happens on every torch switch and vibration.
  struct NamePairHash {
    using is_transparent = void;
    template <class Pair>
    std::size_t operator()(const Pair& key) const {
      std::size_t h = 1469598103934665603ull ^ std::string_view(key.first).size();
      for (const char c : std::string_view(key.second))
        h = (h ^ static_cast<unsigned char>(c)) * 1099511628211ull;
      return h;
    }
  };
  struct NamePairEqual {
    using is_transparent = void;
    template <class A, class B>
    bool operator()(const A& a, const B& b) const {
      return std::string_view(a.second) == std::string_view(b.second) &&
             std::string_view(a.first) == std::string_view(b.first);
    }
  };
  // Member names -> slot indices.
  using ByClassAndName = std::unordered_map<std::pair<std::string, std::string>, std::size_t,
                                            NamePairHash, NamePairEqual>;
  // A registered member; its id is its slot index + 1.
  struct Member {
    std::shared_ptr<const std::string> className;
    std::string name;
    std::variant<StaticFn, FieldFn, MethodFn> fn;
  };

  template <class Fn>
  void registerMember(ByClassAndName& names, const std::string& className, const std::string& name,
                      Fn fn);
  platform::AndroidMemberId find(const ByClassAndName& names, std::string_view className,
                                 std::string_view name) const;
  // The member of that id and kind (`kind` names it in the error), or throws AndroidError.
  template <class Fn>
  const Member& member(platform::AndroidMemberId id, const char* kind) const;
  // The member of an id known to be valid.
  Member& slot(platform::AndroidMemberId id) const { return *members_[id.value - 1]; }

  // `methodPrefix` goes before the method's name in the record ("get:" for fields).
  void traceCall(std::string_view className, std::string_view method,
                 const platform::AndroidArgs& args, std::string_view methodPrefix = {});
  // One shared name per class, so objects of it copy without allocating.
  std::shared_ptr<const std::string> sharedClassName(const std::string& className);
  void registerBuiltIns();
  void setTorch(bool on);

  Trace& trace_;
  // Held by pointer: a function that registers a member while it runs must not be moved.
  std::vector<std::unique_ptr<Member>> members_;
  ByClassAndName statics_;
  ByClassAndName fields_;
  ByClassAndName methods_;
  std::map<std::string, FactoryFn, std::less<>> factories_;
  std::map<std::string, std::shared_ptr<const std::string>, std::less<>> classNames_;
  std::int64_t nextHandle_ = 1;
  platform::AndroidObject activity_;
  bool torchOn_ = false;
  int torchSwitches_ = 0;
  std::int64_t lastVibrationMillis_ = -1;
  int vibrations_ = 0;
  int vibrationCancels_ = 0;
  std::vector<std::string> toasts_;
  std::size_t callCount_ = 0;
};

}  // namespace sim
