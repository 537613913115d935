/*
 * Fetches the country name over HTTP without blocking a frame. SetCountry sends the request, polls
 * it once a frame, has CreateFromJSON check the body, and reports once through the receiver.
 * Failures along the way end in the same place, as one logged reason and an empty name.
 */
#include "screens/CountryFetcher.h"

#include <memory>
#include <nlohmann/json.hpp>

#include "platform/Logger.h"
#include "platform/http/ServiceUrl.h"

std::optional<CountryFetcher> CountryFetcher::CreateFromJSON(std::string_view jsonString,
                                                             std::string* error) {
  const auto fail = [error](const char* why) -> std::optional<CountryFetcher> {
    if (error != nullptr) *error = why;
    return std::nullopt;
  };
  // With exceptions off, malformed text gives a discarded value, which is tested before anything
  // else.
  const auto reply = nlohmann::json::parse(jsonString, nullptr, /*allow_exceptions=*/false);
  if (reply.is_discarded()) return fail("reply is not JSON");
  if (!reply.is_object()) return fail("reply is not a JSON object");
  const auto member = reply.find("countryName");
  if (member == reply.end()) return fail("reply has no countryName");
  if (!member->is_string()) return fail("countryName is not a string");
  CountryFetcher record;
  record.countryName = member->get<std::string>();
  // An empty name would store a country that is no country; retry at the next launch instead.
  if (record.countryName.empty()) return fail("countryName is empty");
  return record;
}

// The parameters are taken by value so that they live in the coroutine's frame across the waits.
platform::Routine CountryFetcher::SetCountry(Lookup lookup, Receiver onCountryFetched) {
  std::string error;
  std::optional<std::string> name;
  std::unique_ptr<platform::HttpRequest> request;
  if (const auto url = http::ServiceUrl::parse(lookup.baseUrl, &error);
      url && lookup.client != nullptr) {
    request = lookup.client->get(url->withPath(kPath), lookup.limits);
  } else if (url) {
    error = "no web client";
  }
  // The answer always comes on a later frame, never inside the call that asked.
  do {
    // Without a request the loop still waits one frame, then falls through to report the error.
    co_await platform::NextFrame();
  } while (request && !request->poll());

  if (request) {
    if (const auto& result = request->result(); !result.ok) {
      error = result.error;
    } else if (auto record = CreateFromJSON(result.body, &error)) {
      name = std::move(record->countryName);
    }
    // The name has been moved out by now, so the request can be released before the receiver runs.
    request.reset();
  }
  if (!name && lookup.log != nullptr) lookup.log->error("Error: " + error);
  if (onCountryFetched) onCountryFetched(std::move(name));
}
