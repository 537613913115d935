#pragma once

#include <string>

namespace sim {

// How the simulated in-app review behaves (the scenario's review member).
struct SimReviewOptions {
  // "success", or the error name the request for a review flow answers with.
  std::string requestFlow = "success";
  // "success", or the error name the launch answers with (no sheet is shown then).
  std::string launch = "success";
  double latency = 0.3;  // real seconds until an answer
  // Real seconds the review sheet covers the app (it has no focus meanwhile); 0: no sheet.
  double sheetSeconds = 2;
};

}  // namespace sim
