#pragma once

#include <string>

namespace sim {

// How the simulated attribution service behaves (a scenario member the runner maps).
struct SimAttributionOptions {
  // The status code of every request the service reports after its start.
  int requestStatusCode = 200;
  // Real seconds from the start to the request response and the conversion answer.
  double responseLatency = 0.4;
  // Conversion data sent to the listener after the start; ignored when `conversionError` is set.
  std::string conversionData = R"({"af_status":"Organic"})";
  // Non-empty: the conversion request fails with this error text.
  std::string conversionError;
};

}  // namespace sim
