// The geolocation service's reply body.
#include <cstddef>
#include <cstdint>
#include <string>
#include <string_view>

#include "screens/CountryFetcher.h"
#include "tests/fuzz/FuzzCheck.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  const std::string_view text(reinterpret_cast<const char*>(data), size);
  std::string error;
  const auto record = CountryFetcher::CreateFromJSON(text, &error);
  // Either a usable name or a reason, never both, never neither.
  FUZZ_CHECK(record.has_value() == error.empty());
  if (record) FUZZ_CHECK(!record->countryName.empty());
  return 0;
}
