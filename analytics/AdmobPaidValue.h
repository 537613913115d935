#pragma once

#include <cstdint>
#include <string>

// What Google AdMob reports when an ad pays.
struct AdmobPaidValue {
  std::int64_t valueMicros = 0;  // in millionths of the currency
  std::string currencyCode;
};
