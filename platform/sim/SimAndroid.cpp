/*
 * Stands in for the Java side of an Android app: classes are tables of C++ functions that callers
 * reach by name or by a numeric id looked up beforehand. Static methods, static fields and methods
 * have separate name tables, but their functions sit in one list, members_, whose positions supply
 * the ids. Constructors are kept apart in factories_ and are reached by name. Calls go through
 * traceCall() before the function runs, and a failed lookup throws AndroidError. The constructor
 * installs built-in vibrator, flashlight and toast classes whose effects are recorded in this
 * object.
 */
#include "platform/sim/SimAndroid.h"

namespace sim {

using platform::AndroidArgs;
using platform::AndroidError;
using platform::AndroidMemberId;
using platform::AndroidObject;
using platform::AndroidValue;

SimAndroid::SimAndroid(Trace& trace) : trace_(trace) {
  // The one activity is made here and kept, so each read of the current-activity field gives the
  // same handle.
  activity_ = makeObject(kActivityClass);
  registerBuiltIns();
}

// Objects of one class differ by handle but share a single class-name string.
AndroidObject SimAndroid::makeObject(const std::string& className) {
  return AndroidObject{nextHandle_++, sharedClassName(className)};
}

// Members and objects point to the string held here, so a class name is stored once however many
// objects are made.
std::shared_ptr<const std::string> SimAndroid::sharedClassName(const std::string& className) {
  auto it = classNames_.find(className);
  if (it == classNames_.end()) {
    it = classNames_.emplace(className, std::make_shared<const std::string>(className)).first;
  }
  return it->second;
}

// A type added to AndroidValue needs an overload of its own here. An object is written with its
// class and without its handle, so two vibrators look the same in the trace.
Json SimAndroid::valueJson(const AndroidValue& value) {
  struct Visitor {
    Json operator()(std::monostate) const { return nullptr; }
    Json operator()(bool b) const { return b; }
    Json operator()(std::int32_t i) const { return i; }
    Json operator()(std::int64_t i) const { return i; }
    Json operator()(float f) const { return Trace::floatValue(f); }
    Json operator()(double d) const { return d; }
    Json operator()(const std::string& s) const { return s; }
    Json operator()(const AndroidObject& o) const {
      Json j = Json::object();
      j["object"] = o.className();
      return j;
    }
  };
  return std::visit(Visitor{}, value);
}

// Accepts both integer widths and widens the smaller one. A bool, a floating-point number, even
// 1.0, or an index past the end throws, with the method name in the message.
std::int64_t SimAndroid::intArg(const AndroidArgs& args, std::size_t index,
                                const std::string& method) {
  if (index < args.size()) {
    if (const auto* i = std::get_if<std::int64_t>(&args[index])) return *i;
    if (const auto* i = std::get_if<std::int32_t>(&args[index])) return *i;
  }
  throw AndroidError(method + ": argument " + std::to_string(index) + " must be an integer");
}

std::string SimAndroid::stringArg(const AndroidArgs& args, std::size_t index,
                                  const std::string& method) {
  if (index < args.size()) {
    if (const auto* s = std::get_if<std::string>(&args[index])) return *s;
  }
  throw AndroidError(method + ": argument " + std::to_string(index) + " must be a string");
}

void SimAndroid::traceCall(std::string_view className, std::string_view method,
                           const AndroidArgs& args, std::string_view methodPrefix) {
  // Counted before the check below, so the number of calls is right even with tracing off; that
  // check then spares building the JSON.
  ++callCount_;
  if (!trace_.enabled()) return;
  Json list = Json::array();
  for (const auto& a : args) list.push_back(valueJson(a));
  Json members = Json::object();
  members["class"] = std::string(className);
  std::string name(methodPrefix);
  name += method;
  members["method"] = std::move(name);
  members["args"] = std::move(list);
  trace_.add("android", std::move(members));
}

AndroidValue SimAndroid::callStatic(std::string_view className, std::string_view method,
                                    const AndroidArgs& args) {
  // Traced before the lookup, so a call to a member that does not exist is still recorded and
  // counted. The overloads that take an id check it first, and a bad id leaves no trace.
  traceCall(className, method, args);
  const AndroidMemberId id = findStaticMethod(className, method);
  if (!id) {
    throw AndroidError("No static method " + std::string(method) + " in class " +
                       std::string(className));
  }
  // std::get cannot fail here: names enter statics_ through registerStatic(), which stores a
  // StaticFn.
  return std::get<StaticFn>(slot(id).fn)(args);
}

AndroidValue SimAndroid::getStaticField(std::string_view className, std::string_view field) {
  // The prefix tells a field read from a call: a field named x is traced as "get:x".
  traceCall(className, field, {}, "get:");
  const AndroidMemberId id = findStaticField(className, field);
  if (!id) {
    throw AndroidError("No static field " + std::string(field) + " in class " +
                       std::string(className));
  }
  return std::get<FieldFn>(slot(id).fn)();
}

// A missing factory throws, but a factory may also return an empty value, so callers have to check
// the result before using it as an object.
AndroidValue SimAndroid::newObject(std::string_view className, const AndroidArgs& args) {
  traceCall(className, "<init>", args);
  auto it = factories_.find(className);
  if (it == factories_.end()) throw AndroidError("No class " + std::string(className));
  return it->second(args);
}

AndroidValue SimAndroid::call(const AndroidObject& object, std::string_view method,
                              const AndroidArgs& args) {
  traceCall(object.className(), method, args);
  // The object's exact class name is searched; there is no walk up to a parent class, so an
  // inherited method has to be registered for each class that offers it.
  const AndroidMemberId id = findMethod(object.className(), method);
  if (!id) {
    throw AndroidError("No method " + std::string(method) + " in class " + object.className());
  }
  return std::get<MethodFn>(slot(id).fn)(object, args);
}

// Looking up a member is neither traced nor counted. A missing name gives an empty id instead of
// an exception, so a caller can test for a member before using it.
AndroidMemberId SimAndroid::findStaticMethod(std::string_view className, std::string_view method) {
  return find(statics_, className, method);
}

AndroidMemberId SimAndroid::findStaticField(std::string_view className, std::string_view field) {
  return find(fields_, className, field);
}

AndroidMemberId SimAndroid::findMethod(std::string_view className, std::string_view method) {
  return find(methods_, className, method);
}

AndroidValue SimAndroid::callStatic(AndroidMemberId method, const AndroidArgs& args) {
  // Members are held through unique_ptr, so this reference stays good even if the called function
  // registers more members and the list grows.
  const Member& m = member<StaticFn>(method, "static method");
  traceCall(*m.className, m.name, args);
  return std::get<StaticFn>(m.fn)(args);
}

AndroidValue SimAndroid::getStaticField(AndroidMemberId field) {
  const Member& m = member<FieldFn>(field, "static field");
  traceCall(*m.className, m.name, {}, "get:");
  return std::get<FieldFn>(m.fn)();
}

AndroidValue SimAndroid::call(const AndroidObject& object, AndroidMemberId method,
                              const AndroidArgs& args) {
  const Member& m = member<MethodFn>(method, "method");
  // Called by name, the object's class would pick the method; by id it must be that class.
  if (object.className() != *m.className) {
    throw AndroidError("Method " + m.name + " of class " + *m.className +
                       " called on an object of class " + object.className());
  }
  traceCall(*m.className, m.name, args);
  return std::get<MethodFn>(m.fn)(object, args);
}

// An id is the position plus one: the first member, at position 0, gets id 1, which leaves 0 for
// "not found".
AndroidMemberId SimAndroid::find(const ByClassAndName& names, std::string_view className,
                                 std::string_view name) const {
  const auto it = names.find(std::pair{className, name});
  if (it == names.end()) return {};
  return AndroidMemberId{static_cast<std::uint32_t>(it->second + 1)};
}

// Checks both range and kind. With five members, id 5 passes and id 6 throws; the id of a static
// method passed to getStaticField() throws as well, where a plain std::get would report a less
// helpful bad_variant_access.
template <class Fn>
const SimAndroid::Member& SimAndroid::member(AndroidMemberId id, const char* kind) const {
  if (id.valid() && id.value <= members_.size()) {
    const Member& m = slot(id);
    if (std::holds_alternative<Fn>(m.fn)) return m;
  }
  throw AndroidError(std::string("No ") + kind + " with id " + std::to_string(id.value));
}

template <class Fn>
void SimAndroid::registerMember(ByClassAndName& names, const std::string& className,
                                const std::string& name, Fn fn) {
  const AndroidMemberId id = find(names, className, name);
  if (id) {
    // Registering a name again swaps the function in place, so ids handed out earlier stay valid
    // and reach the new function.
    slot(id).fn = std::move(fn);
    return;
  }
  members_.push_back(
      std::make_unique<Member>(Member{sharedClassName(className), name, std::move(fn)}));
  // Has to follow the push_back, since the position stored is that of the element just added.
  names.emplace(std::pair{className, name}, members_.size() - 1);
}

void SimAndroid::registerStatic(const std::string& className, const std::string& method,
                                StaticFn fn) {
  registerMember(statics_, className, method, std::move(fn));
}

void SimAndroid::registerStaticField(const std::string& className, const std::string& field,
                                     FieldFn fn) {
  registerMember(fields_, className, field, std::move(fn));
}

void SimAndroid::registerMethod(const std::string& className, const std::string& method,
                                MethodFn fn) {
  registerMember(methods_, className, method, std::move(fn));
}

// A second registration for a class replaces the first, as with members, but no id is involved.
void SimAndroid::registerFactory(const std::string& className, FactoryFn fn) {
  factories_[className] = std::move(fn);
}

void SimAndroid::setTorch(bool on) {
  // Counts real changes: starting from off, the calls on, on, off add 2.
  if (torchOn_ != on) ++torchSwitches_;
  torchOn_ = on;
}

// Runs in the constructor, so a later registration under the same class and name overrides a
// built-in.
void SimAndroid::registerBuiltIns() {
  registerStaticField(platform::kPlayerClass, platform::kCurrentActivityField,
                      [this] { return AndroidValue(activity_); });
  // The class can be constructed without an error, but no object comes back: the activity made in
  // the constructor stays the one in use.
  registerFactory(kActivityClass, [](const AndroidArgs&) { return AndroidValue{}; });

  registerMethod(kActivityClass, "getSystemService",
                 [this](const AndroidObject&, const AndroidArgs& args) -> AndroidValue {
                   // Another service name gives null, while a missing or non-string argument
                   // throws. Each request makes a new vibrator object, yet all of them report to
                   // the same counters here.
                   if (stringArg(args, 0, "getSystemService") == "vibrator") {
                     return makeObject(kVibratorClass);
                   }
                   return std::monostate{};
                 });
  registerMethod(kVibratorClass, "vibrate",
                 [this](const AndroidObject&, const AndroidArgs& args) -> AndroidValue {
                   // Read first, so a call with a bad argument throws before the vibration is
                   // counted.
                   lastVibrationMillis_ = intArg(args, 0, "vibrate");
                   ++vibrations_;
                   return std::monostate{};
                 });
  registerMethod(kVibratorClass, "cancel",
                 [this](const AndroidObject&, const AndroidArgs&) -> AndroidValue {
                   // The length of the last vibration is kept, so it can still be read after a
                   // cancel.
                   ++vibrationCancels_;
                   return std::monostate{};
                 });

  // The flashlight class and the torch extension below drive the same torch through setTorch():
  // switching it on by one and then by the other counts as one switch.
  registerStatic(kFlashlightClass, "on", [this](const AndroidArgs&) -> AndroidValue {
    setTorch(true);
    return std::monostate{};
  });
  registerStatic(kFlashlightClass, "off", [this](const AndroidArgs&) -> AndroidValue {
    setTorch(false);
    return std::monostate{};
  });

  registerFactory(kTorchExtensionClass, [this](const AndroidArgs& args) -> AndroidValue {
    // This constructor takes no arguments; when given some it answers null instead of throwing.
    if (!args.empty()) return std::monostate{};
    return makeObject(kTorchExtensionClass);
  });
  // Accepted and ignored. It has to be registered all the same, because callStatic() throws for an
  // unknown name.
  registerStatic(kTorchExtensionClass, "receiveActivityInstance",
                 [](const AndroidArgs&) -> AndroidValue { return std::monostate{}; });
  registerMethod(kTorchExtensionClass, "ShowToast",
                 [this](const AndroidObject&, const AndroidArgs& args) -> AndroidValue {
                   // The torch plug-in shows its own text; a text argument is shown as given.
                   toasts_.push_back(args.empty() ? std::string("torchExtension")
                                                  : stringArg(args, 0, "ShowToast"));
                   return std::monostate{};
                 });
  // Arguments are ignored by both torch methods, so extra ones do no harm.
  registerMethod(kTorchExtensionClass, "TurnOnTorch",
                 [this](const AndroidObject&, const AndroidArgs&) -> AndroidValue {
                   setTorch(true);
                   return std::monostate{};
                 });
  registerMethod(kTorchExtensionClass, "TurnOffTorch",
                 [this](const AndroidObject&, const AndroidArgs&) -> AndroidValue {
                   setTorch(false);
                   return std::monostate{};
                 });
}

}  // namespace sim
