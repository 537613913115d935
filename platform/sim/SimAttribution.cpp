/*
 * Turns attribution calls into trace records and answers each start later with the results set in
 * the options. Most methods hand their arguments to the private call(), while sendEvent adds its
 * own kind of record. The answer to startSDK reads the listener and the subscribers when it is
 * delivered, so those registered after the start but before delivery are still told.
 */
#include "platform/sim/SimAttribution.h"

#include <utility>

#include "platform/sim/SimEngine.h"

namespace sim {

namespace {

// Any network other than GoogleAdMob gets the second name, so a new enum value needs its own case
// here.
const char* MediationName(platform::AttributionMediationNetwork network) {
  return network == platform::AttributionMediationNetwork::GoogleAdMob ? "googleadmob"
                                                                       : "applovinmax";
}

Json ParamsObject(const platform::AttributionParameters& values) {
  Json params = Json::object();
  for (const auto& [key, value] : values) params[key] = value;
  return params;
}

}  // namespace

SimAttribution::SimAttribution(SimEngine& engine, SimAttributionOptions options)
    : engine_(engine), options_(std::move(options)) {}

std::string SimAttribution::masked(const std::string& secret) {
  constexpr std::size_t kShown = 4;
  // Up to 8 characters are starred completely, so less than half of a secret ever shows: 9
  // characters give 4 shown and 5 stars. The length is kept.
  if (secret.size() <= kShown * 2) return std::string(secret.size(), '*');
  return secret.substr(0, kShown) + std::string(secret.size() - kShown, '*');
}

void SimAttribution::call(const char* name, Json members) {
  Json record{{"call", name}};
  // A member with the key "call" would overwrite the call's name.
  for (auto it = members.begin(); it != members.end(); ++it) record[it.key()] = it.value();
  engine_.trace().add("appsflyer", std::move(record));
}

void SimAttribution::setIsDebug(bool debug) {
  call("setIsDebug", Json{{"value", debug}});
}

void SimAttribution::enableTCFDataCollection(bool enable) {
  call("enableTCFDataCollection", Json{{"value", enable}});
}

void SimAttribution::setConsentData(const platform::AttributionConsent& consent) {
  call("setConsentData",
       Json{{"isUserSubjectToGDPR", consent.isUserSubjectToGDPR},
            {"hasConsentForDataUsage", consent.hasConsentForDataUsage},
            {"hasConsentForAdsPersonalization", consent.hasConsentForAdsPersonalization}});
}

void SimAttribution::initSDK(const std::string& devKey, const std::string& appId,
                             platform::AttributionConversionListener* listener) {
  // Not owned: the listener must stay valid until the last answer is delivered. A later initSDK
  // replaces it for answers already pending too.
  listener_ = listener;
  call("initSDK", Json{{"devKey", masked(devKey)}, {"appId", appId}});
}

void SimAttribution::startSDK() {
  ++starts_;
  call("startSDK");
  // The destructor clears this flag and releases it, so an answer arriving later returns before
  // touching the destroyed object.
  std::weak_ptr<bool> alive = alive_;
  engine_.deliverLater(options_.responseLatency, [this, alive] {
    if (auto a = alive.lock(); !a || !*a) return;
    // Subscribers hear the status code before the listener hears the conversion result, and also
    // when there is no listener. They must not subscribe others from here, since growing the
    // vector would invalidate this loop.
    for (const auto& onResponse : responseListeners_) onResponse(options_.requestStatusCode);
    if (listener_ == nullptr) return;
    if (options_.conversionError.empty()) {
      listener_->onConversionDataSuccess(options_.conversionData);
    } else {
      listener_->onConversionDataFail(options_.conversionError);
    }
  });
}

void SimAttribution::subscribeRequestResponse(std::function<void(int statusCode)> onResponse) {
  call("subscribeRequestResponse");
  responseListeners_.push_back(std::move(onResponse));
}

void SimAttribution::sendEvent(const std::string& name,
                               const platform::AttributionParameters& values) {
  // The copy for events() depends on the trace keeping records, so a run without them does not
  // pile up events; the add below is made either way.
  if (engine_.trace().keepsRecords()) events_.push_back({name, values});
  engine_.trace().add(
      "analytics",
      Json{{"service", "appsflyer"}, {"name", name}, {"params", ParamsObject(values)}});
}

void SimAttribution::updateServerUninstallToken(const std::string& token) {
  // Kept whole for uninstallToken(), while the record gets the masked form.
  uninstallToken_ = token;
  call("updateServerUninstallToken", Json{{"token", masked(token)}});
}

void SimAttribution::logFromMethod(const std::string& methodName, const std::string& text) {
  call("log", Json{{"method", methodName}, {"text", text}});
}

void SimAttribution::startAdRevenue() {
  call("startAdRevenue");
}

void SimAttribution::setAdRevenueDebug(bool debug) {
  call("setAdRevenueDebug", Json{{"value", debug}});
}

void SimAttribution::logAdRevenue(const platform::AttributionAdRevenue& revenue) {
  // Follows the same condition as the events in sendEvent, so revenues() stays empty when no
  // records are kept.
  if (engine_.trace().keepsRecords()) revenues_.push_back(revenue);
  call("logAdRevenue", Json{{"monetizationNetwork", revenue.monetizationNetwork},
                            {"mediationNetwork", MediationName(revenue.mediationNetwork)},
                            {"currency", revenue.currencyIso4217Code},
                            {"revenue", revenue.eventRevenue},
                            {"params", ParamsObject(revenue.additionalParameters)}});
}

}  // namespace sim
