// Members found by id are the members found by name: the same record, the same function, also
// after a later registration; a misused id fails instead of calling something else.
#include <gtest/gtest.h>

#include <functional>
#include <string>
#include <vector>

#include "platform/Android.h"
#include "platform/sim/SimAndroid.h"
#include "platform/sim/Trace.h"

namespace {

using platform::AndroidArgs;
using platform::AndroidMemberId;
using platform::AndroidObject;
using platform::AndroidValue;

// Both class names get a "glow" member in the misuse test, so that a wrong class there still leads
// to a function that exists.
constexpr const char* kTestClass = "test.Lamp";
constexpr const char* kOtherClass = "test.Siren";

// One kind of member of kTestClass ("glow"), defined to answer a given text.
struct MemberKind {
  // Goes into SCOPED_TRACE, so a failure inside the shared loops tells which kind it was.
  const char* name;
  // May be called twice on one simulator: the second definition takes the place of the first under
  // the same name.
  std::function<void(sim::SimAndroid&, const std::string& answer)> define;
  // Gives an id that is not valid() while the member is undefined; it does not throw.
  std::function<AndroidMemberId(sim::SimAndroid&)> find;
  std::function<AndroidValue(sim::SimAndroid&, AndroidMemberId)> callById;
  std::function<AndroidValue(sim::SimAndroid&)> callByName;
};

// One integer, one text and one flag. Both ways of calling pass the same list, so their records
// can be compared as whole lines; fields take no arguments.
const AndroidArgs kArgs = {std::int64_t{7}, std::string("warm"), true};

// The lambdas hold no simulator and get it as a parameter, so each round of a test can run on a
// fresh one.
std::vector<MemberKind> Kinds() {
  return {
      {"static method",
       [](sim::SimAndroid& a, const std::string& answer) {
         // The answer is captured by copy, because the function is called only after define has
         // returned.
         a.registerStatic(kTestClass, "glow",
                          [answer](const AndroidArgs&) { return AndroidValue(answer); });
       },
       [](sim::SimAndroid& a) { return a.findStaticMethod(kTestClass, "glow"); },
       [](sim::SimAndroid& a, AndroidMemberId id) { return a.callStatic(id, kArgs); },
       [](sim::SimAndroid& a) { return a.callStatic(kTestClass, "glow", kArgs); }},
      {"static field",
       [](sim::SimAndroid& a, const std::string& answer) {
         // A field's function takes no arguments and runs when the field is read, so it too needs
         // its own copy of the answer.
         a.registerStaticField(kTestClass, "glow", [answer] { return AndroidValue(answer); });
       },
       [](sim::SimAndroid& a) { return a.findStaticField(kTestClass, "glow"); },
       [](sim::SimAndroid& a, AndroidMemberId id) { return a.getStaticField(id); },
       [](sim::SimAndroid& a) { return a.getStaticField(kTestClass, "glow"); }},
      {"method",
       [](sim::SimAndroid& a, const std::string& answer) {
         a.registerMethod(kTestClass, "glow",
                          [answer](const AndroidObject& self, const AndroidArgs&) {
                            // The handle is part of the answer: "lit" on object 41 gives "lit 41".
                            // Equal answers thus show that the object was passed on as well.
                            return AndroidValue(answer + " " + std::to_string(self.handle));
                          });
       },
       [](sim::SimAndroid& a) { return a.findMethod(kTestClass, "glow"); },
       [](sim::SimAndroid& a, AndroidMemberId id) {
         // The object is made by hand with the same handle as in the call by name below; another
         // handle would change the answer.
         return a.call(AndroidObject{41, kTestClass}, id, kArgs);
       },
       [](sim::SimAndroid& a) {
         return a.call(AndroidObject{41, kTestClass}, "glow", kArgs);
       }},
  };
}

TEST(SimAndroid, ACallByIdIsTheCallByName) {
  for (const MemberKind& kind : Kinds()) {
    SCOPED_TRACE(kind.name);
    sim::Trace trace;
    sim::SimAndroid android(trace);
    kind.define(android, "lit");
    // Counts are compared as differences, so it does not matter whether the registration itself
    // counted.
    const std::size_t before = android.callCount();

    const AndroidValue byName = kind.callByName(android);
    const std::size_t afterName = android.callCount();
    // The lookup sits between the two calls on purpose: were it counted or traced, the count below
    // would differ or there would be a third record.
    const AndroidMemberId id = kind.find(android);
    ASSERT_TRUE(id.valid());
    const AndroidValue byId = kind.callById(android, id);

    EXPECT_EQ(byId, byName);
    // Without this, two calls that both found nothing and answered with an empty value would pass
    // as equal.
    EXPECT_NE(byId, AndroidValue{});
    EXPECT_EQ(android.callCount() - afterName, afterName - before);
    const auto records = trace.ofType("android");
    ASSERT_EQ(records.size(), 2u);
    // No engine drives this trace, so frame and time stay the same and the lines can match in
    // full.
    EXPECT_EQ(records[1].line(), records[0].line());
  }
}

TEST(SimAndroid, AnIdFoundEarlierReachesALaterRegistration) {
  for (const MemberKind& kind : Kinds()) {
    SCOPED_TRACE(kind.name);
    sim::Trace trace;
    sim::SimAndroid android(trace);
    kind.define(android, "first");
    const AndroidMemberId id = kind.find(android);
    // Registers under the name again while the id from the first registration is still held.
    kind.define(android, "second");

    // The id stands for the name, not for the function registered at the time of the lookup.
    EXPECT_EQ(kind.find(android), id);
    EXPECT_EQ(kind.callById(android, id), kind.callByName(android));
    const AndroidValue answer = kind.callById(android, id);
    ASSERT_TRUE(std::holds_alternative<std::string>(answer));
    // A prefix test, since the method's answer goes on with the handle: "second 41".
    EXPECT_EQ(std::get<std::string>(answer).rfind("second", 0), 0u);
  }
}

TEST(SimAndroid, AMissingMemberHasNoIdAndIsNotTraced) {
  for (const MemberKind& kind : Kinds()) {
    SCOPED_TRACE(kind.name);
    sim::Trace trace;
    sim::SimAndroid android(trace);
    // Nothing has been defined on this simulator, so the lookup fails for each kind.
    EXPECT_FALSE(kind.find(android).valid());
    EXPECT_EQ(trace.count("android"), 0u);
    // By name the attempt is still traced, then fails.
    EXPECT_THROW(kind.callByName(android), platform::AndroidError);
    EXPECT_EQ(trace.count("android"), 1u);
  }
}

// Each case misuses an id; none may reach any function or leave a record.
TEST(SimAndroid, AMisusedIdThrowsWithoutCalling) {
  sim::Trace trace;
  sim::SimAndroid android(trace);
  // Each function below writes here when called, so an empty list at the end proves that no misuse
  // got through to any of them.
  std::vector<std::string> reached;
  android.registerStatic(kTestClass, "glow", [&](const AndroidArgs&) {
    reached.push_back("static");
    return AndroidValue{};
  });
  android.registerStaticField(kTestClass, "glow", [&] {
    reached.push_back("field");
    return AndroidValue{};
  });
  // Both classes have the method, so a call going by the object's class would succeed.
  for (const char* className : {kTestClass, kOtherClass}) {
    android.registerMethod(className, "glow",
                           [&reached, className](const AndroidObject&, const AndroidArgs&) {
                             // The name is captured by value because the loop variable is gone by
                             // the time of a call; it also tells which class's function was
                             // reached.
                             reached.push_back(className);
                             return AndroidValue{};
                           });
  }
  const AndroidMemberId staticId = android.findStaticMethod(kTestClass, "glow");
  const AndroidMemberId fieldId = android.findStaticField(kTestClass, "glow");
  const AndroidMemberId methodId = android.findMethod(kTestClass, "glow");
  const AndroidObject other = android.makeObject(kOtherClass);
  // Far above the few ids given out here, yet not the default id, so it tests the range rather
  // than valid().
  const AndroidMemberId beyond{1000000};

  // The calls are only stored here and run in the loop below; they refer to the locals above,
  // which live until the test ends.
  const std::vector<std::pair<const char*, std::function<void()>>> misuses = {
      {"invalid static method", [&] { android.callStatic(AndroidMemberId{}, kArgs); }},
      {"invalid static field", [&] { android.getStaticField(AndroidMemberId{}); }},
      {"invalid method", [&] { android.call(other, AndroidMemberId{}, kArgs); }},
      {"unknown id", [&] { android.callStatic(beyond, kArgs); }},
      {"field id called", [&] { android.callStatic(fieldId, kArgs); }},
      {"static method id read", [&] { android.getStaticField(staticId); }},
      {"static method id on an object", [&] { android.call(other, staticId, kArgs); }},
      {"method id called static", [&] { android.callStatic(methodId, kArgs); }},
      {"object of another class", [&] { android.call(other, methodId, kArgs); }},
  };
  for (const auto& [name, misuse] : misuses) {
    SCOPED_TRACE(name);
    EXPECT_THROW(misuse(), platform::AndroidError);
  }
  EXPECT_EQ(reached, std::vector<std::string>{});
  // This differs from a missing name, which leaves one record before it throws.
  EXPECT_EQ(trace.count("android"), 0u);
}

}  // namespace
