#include "app/FacadeCall.h"

#include <functional>
#include <map>

#include "monetisation/Placeholders.h"
#include "monetisation/Quillora.h"
#include "platform/Engine.h"
#include "platform/Logger.h"

namespace app {

namespace {

using Json = nlohmann::ordered_json;

// Reads the named arguments of one call; the first problem wins.
class Arguments {
 public:
  explicit Arguments(const Json& json) : json_(json) {}

  std::string text(const char* name) {
    auto it = json_.find(name);
    if (it == json_.end() || !it->is_string()) {
      fail(std::string(name) + ": expected a string");
      return {};
    }
    return it->get<std::string>();
  }
  Placeholders placeholder(const char* name) {
    const std::string value = text(name);
    for (int i = 0; i < kPlaceholderCount; ++i) {
      const auto p = static_cast<Placeholders>(i);
      if (PlaceholderName(p) == value) return p;
    }
    if (!problem_) fail(std::string(name) + ": expected a placeholder name, got \"" + value + "\"");
    return Placeholders::Default;
  }
  const std::optional<std::string>& problem() const { return problem_; }

 private:
  void fail(std::string what) {
    if (!problem_) problem_ = std::move(what);
  }
  const Json& json_;
  std::optional<std::string> problem_;
};

// A game's reward callback: the scenario sees which outcome reached the game, and when.
std::function<void()> Outcome(Quillora& facade, const std::string& method,
                              const std::string& callback) {
  platform::Engine* engine = &facade.engine();
  return [engine, line = "gunsim: call " + method + ": " + callback] { engine->log().info(line); };
}

using Call = std::function<std::function<void(Quillora&)>(Arguments&)>;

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
  };
  return calls;
}

}  // namespace

bool FacadeCall::Knows(const std::string& method) {
  return Calls().count(method) != 0;
}

std::optional<std::string> FacadeCall::Perform(Quillora& facade, const std::string& method,
                                               const Json& arguments) {
  auto it = Calls().find(method);
  if (it == Calls().end()) return "no such facade operation";
  Arguments args(arguments);
  auto call = it->second(args);
  if (args.problem()) return args.problem();
  call(facade);
  return std::nullopt;
}

}  // namespace app
