/*
 * Turns a method name and a JSON object of named arguments into a call on Quillora. A table maps
 * the name to a reader, which takes its values from an Arguments object and returns a closure
 * holding them; the facade is not touched until that closure runs. Parameters, Check and Perform
 * run the same reader, so the list of names, the check and the call agree. Parameters keeps the
 * names asked for, Check keeps the first problem, and Perform runs the closure only when there was
 * no problem.
 */
#include "app/FacadeCall.h"

#include <cstdint>
#include <functional>
#include <limits>
#include <map>
#include <vector>

#include "analytics/FirebaseManager.h"
#include "monetisation/Placeholders.h"
#include "monetisation/Quillora.h"
#include "platform/Engine.h"
#include "platform/Logger.h"

namespace app {

namespace {

using Json = nlohmann::ordered_json;

// Reads the named arguments of one call, noting each name asked for; the first problem wins.
class Arguments {
 public:
  explicit Arguments(const Json& json) : json_(json) {}

  // On a missing or mistyped argument the problem is recorded and an empty string comes back as a
  // filler, so the reader carries on and its later arguments are still asked for.
  std::string text(const char* name) {
    const Json* v = find(name, "a string");
    if (v == nullptr) return {};
    if (!v->is_string()) {
      fail(name, "a string");
      return {};
    }
    return v->get<std::string>();
  }
  // The text is compared with the name of each value from 0 to kPlaceholderCount - 1. A number
  // given here is reported as expecting "a string", since text() records its problem first and the
  // later fail() leaves it alone; an unknown name is reported as expecting "a placeholder name".
  Placeholders placeholder(const char* name) {
    const std::string value = text(name);
    for (int i = 0; i < kPlaceholderCount; ++i) {
      const auto p = static_cast<Placeholders>(i);
      if (PlaceholderName(p) == value) return p;
    }
    fail(name, "a placeholder name");
    return Placeholders::Default;
  }
  int integer(const char* name) {
    const Json* v = find(name, "a 32-bit integer");
    if (v == nullptr) return 0;
    // The test is on how the JSON number is stored, so 3.0 is refused as a float. The range is
    // checked before get<int>() narrows the value: 2147483648, one above the maximum, is a problem
    // and not a wrapped negative number.
    if (!v->is_number_integer() || *v < std::numeric_limits<std::int32_t>::min() ||
        *v > std::numeric_limits<std::int32_t>::max()) {
      fail(name, "a 32-bit integer");
      return 0;
    }
    return v->get<int>();
  }
  bool boolean(const char* name) {
    const Json* v = find(name, "true or false");
    if (v == nullptr) return false;
    if (!v->is_boolean()) {
      fail(name, "true or false");
      return false;
    }
    return v->get<bool>();
  }
  // A value of one of the analytics enumerations, given by its name.
  template <class Enum, int Count>
  Enum named(const char* name, const char* what) {
    // Enum values are tried from 0 to Count - 1, so the enumerators must be numbered from 0
    // without gaps. The 0 returned after a failure is a filler that must not reach the facade.
    const std::string value = text(name);
    for (int i = 0; i < Count; ++i) {
      const auto e = static_cast<Enum>(i);
      if (FirebaseManager::name(e) == value) return e;
    }
    fail(name, what);
    return static_cast<Enum>(0);
  }
  const std::optional<FacadeCall::Problem>& problem() const { return problem_; }
  const std::vector<std::string>& asked() const { return asked_; }

 private:
  const Json* find(const char* name, const char* expected) {
    // The name is noted before the lookup, so an absent argument is listed too; Parameters depends
    // on this.
    asked_.emplace_back(name);
    auto it = json_.find(name);
    if (it != json_.end()) return &*it;
    if (!problem_) problem_ = FacadeCall::Problem{name, expected, true};
    return nullptr;
  }
  void fail(const char* name, const char* expected) {
    if (!problem_) problem_ = FacadeCall::Problem{name, expected, false};
  }
  // Held by reference: the JSON must outlive this object. The closures copy the values they read,
  // so they need neither.
  const Json& json_;
  std::optional<FacadeCall::Problem> problem_;
  std::vector<std::string> asked_;
};

// A game's reward callback: the scenario sees which outcome reached the game, and when.
std::function<void()> Outcome(Quillora& facade, const std::string& method,
                              const std::string& callback) {
  // The callback may run after the call has returned, so it holds the engine pointer and a
  // finished line of its own, with no reference to the facade or the name strings. The engine must
  // still exist when it fires.
  platform::Engine* engine = &facade.engine();
  return [engine, line = "gunsim: call " + method + ": " + callback] { engine->log().info(line); };
}

using FM = FirebaseManager;
// These counts are the last enumerator's value plus one: a last value of 3 gives 4, and named()
// tries 0 to 3. An enumerator numbered after the one used here would be refused as an unknown
// name.
constexpr int kLevelStatuses = static_cast<int>(FM::LevelStatus::LevelSkip) + 1;
constexpr int kLevelTypes = static_cast<int>(FM::LevelType::Mode3) + 1;
constexpr int kFailReasons = static_cast<int>(FM::LevelFailReason::OutOfHealth) + 1;
constexpr int kPowerUps = static_cast<int>(FM::PowerUpNames::PowerUp10) + 1;

using Call = std::function<std::function<void(Quillora&)>(Arguments&)>;

// Built on first use and then shared. In an entry the outer lambda reads arguments and the inner
// one makes the call. A reader has to ask for all its parameters whatever their values, or
// Parameters would return a short list.
const std::map<std::string, Call>& Calls() {
  static const std::map<std::string, Call> calls = {
      {"logEvent",
       [](Arguments& a) {
         return [name = a.text("eventName")](Quillora& q) { q.logEvent(name); };
       }},
      {"ShowInterestitial",
       [](Arguments& a) {
         return [p = a.placeholder("placeHolderName")](Quillora& q) {
           q.ShowInterestitial(p, nullptr);
         };
       }},
      {"ShowBanner",
       [](Arguments& a) {
         return [p = a.placeholder("BannerAdPlaceholderName")](Quillora& q) {
           // A scenario chooses only the placeholder; size and position are fixed here.
           q.ShowBanner(p, platform::AdmobAdSize::Banner, platform::AdmobAdPosition::Bottom,
                        platform::MaxBannerPosition::BottomCenter);
         };
       }},
      {"showBigBanner",
       [](Arguments& a) {
         return [p = a.placeholder("BannerAdPlaceholderName")](Quillora& q) {
           q.showBigBanner(p, platform::AdmobAdPosition::Bottom,
                           platform::MaxBannerPosition::BottomCenter);
         };
       }},
      {"hideBanner", [](Arguments&) { return [](Quillora& q) { q.hideBanner(); }; }},
      {"hideBigBanner", [](Arguments&) { return [](Quillora& q) { q.hideBigBanner(); }; }},
      {"showRewardedVideoAds",
       [](Arguments& a) {
         return [p = a.placeholder("placeHolderName")](Quillora& q) {
           q.showRewardedVideoAds(p, Outcome(q, "showRewardedVideoAds", "rewardedAdCompleted"),
                                  Outcome(q, "showRewardedVideoAds", "rewardedFailedCallback"));
         };
       }},
      {"showRVInter",
       [](Arguments& a) {
         return [p = a.placeholder("placeHolderName")](Quillora& q) {
           q.showRVInter(p, Outcome(q, "showRVInter", "rewardedAdCompleted"),
                         Outcome(q, "showRVInter", "rewardedFailedCallback"));
         };
       }},
      {"ShowRateUsDialog",
       [](Arguments& a) {
         return [level = a.integer("currentGameLevel")](Quillora& q) {
           const bool shown = q.ShowRateUsDialog(level);
           // The game sees the answer; so does the scenario.
           q.engine().log().info(std::string("gunsim: call ShowRateUsDialog: ") +
                                 (shown ? "True" : "False"));
         };
       }},
      {"logLevelProgression",
       [](Arguments& a) {
         // Separate statements fix the reading order, and with it which problem is reported: if
         // levelStatus and LevelNumber are both wrong, levelStatus is named. Reading them inside
         // the call's argument list would leave that order unspecified.
         const auto status =
             a.named<FM::LevelStatus, kLevelStatuses>("levelStatus", "a level status name");
         const auto type = a.named<FM::LevelType, kLevelTypes>("levelType", "a level type name");
         const int number = a.integer("LevelNumber");
         const auto reason = a.named<FM::LevelFailReason, kFailReasons>("levelFailReason",
                                                                        "a level fail reason name");
         return [=](Quillora& q) { q.logLevelProgression(status, type, number, reason); };
       }},
      {"logPowerUpUsage",
       [](Arguments& a) {
         const auto standard =
             a.named<FM::PowerUpNames, kPowerUps>("PowerUpNameStanderdized", "a power-up name");
         return [standard, game = a.text("powerUpNameAsPerGame")](Quillora& q) {
           q.logPowerUpUsage(standard, game);
         };
       }},
      {"setAdBreakCallBack",
       [](Arguments& a) {
         return [once = a.boolean("runOnlyOnce")](Quillora& q) {
           q.setAdBreakCallBack(Outcome(q, "setAdBreakCallBack", "YourAdBreakFuntion"), once);
         };
       }},
  };
  return calls;
}

}  // namespace

bool FacadeCall::Knows(const std::string& method) {
  return Calls().count(method) != 0;
}

std::vector<std::string> FacadeCall::Parameters(const std::string& method) {
  auto it = Calls().find(method);
  // An unknown method gives the same empty list as one without parameters, such as hideBanner;
  // Knows tells them apart.
  if (it == Calls().end()) return {};
  const Json none = Json::object();
  // With an empty object each lookup fails, yet the reader runs through on fillers and leaves the
  // full list of names.
  Arguments args(none);
  (void)it->second(args);
  return args.asked();
}

std::optional<FacadeCall::Problem> FacadeCall::Check(const std::string& method,
                                                     const Json& arguments) {
  auto it = Calls().find(method);
  if (it == Calls().end()) return std::nullopt;
  Arguments args(arguments);
  (void)it->second(args);
  return args.problem();
}

void FacadeCall::CheckArguments(const JsonField& entry, const ScenarioAction& action) {
  if (!Knows(action.method)) return;
  const std::vector<std::string> parameters = Parameters(action.method);
  std::vector<std::string_view> allowed{"at", "do", "method"};
  // The views point into the strings of `parameters`, which must stay alive and unchanged while
  // `allowed` is used.
  allowed.insert(allowed.end(), parameters.begin(), parameters.end());
  // Done before the values are checked, so "placeholderName" written for "placeHolderName" is
  // reported as an unknown member with the accepted names, and not as a missing argument.
  entry.onlyMembers(allowed);
  const auto problem = Check(action.method, action.arguments);
  if (!problem) return;
  const JsonField argument = entry.require(problem->name);  // a missing one fails here
  argument.fail(problem->expected);
}

std::optional<std::string> FacadeCall::Perform(Quillora& facade, const std::string& method,
                                               const Json& arguments) {
  auto it = Calls().find(method);
  if (it == Calls().end()) return "no such facade operation";
  Arguments args(arguments);
  auto call = it->second(args);
  // The closure already exists here but may hold fillers, so it is dropped unrun. The message
  // reads like "levelStatus: expected a level status name", for a missing argument as well as a
  // wrong one.
  if (const auto& p = args.problem()) return p->name + ": expected " + p->expected;
  call(facade);
  return std::nullopt;
}

}  // namespace app
