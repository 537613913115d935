#pragma once

#include <functional>
#include <optional>
#include <string>
#include <string_view>

#include "platform/HttpClient.h"
#include "platform/Routine.h"

namespace platform {
class Logger;
}

// The IP-geolocation service's reply, and the routine that asks for it.
class CountryFetcher {
 public:
  static constexpr const char* kPath = "/api/json/";

  // Where and how to ask. The client and the log must outlive the routine.
  struct Lookup {
    platform::HttpClient* client = nullptr;
    std::string baseUrl;  // scheme://host[:port]
    platform::HttpLimits limits;
    platform::Logger* log = nullptr;
  };
  using Receiver = std::function<void(std::optional<std::string> countryName)>;

  std::string countryName;

  // The record of a JSON object with a non-empty string "countryName"; none otherwise, with
  // `error` (when given) saying why.
  static std::optional<CountryFetcher> CreateFromJSON(std::string_view jsonString,
                                                      std::string* error = nullptr);
  // Sends the GET and waits for it frame by frame; hands the name, or none on any failure
  // (after logging "Error: " and the reason), to `onCountryFetched` on a later frame.
  static platform::Routine SetCountry(Lookup lookup, Receiver onCountryFetched);
};
