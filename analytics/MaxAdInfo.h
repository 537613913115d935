#pragma once

#include <string>

// What AppLovin MAX reports about a shown ad.
struct MaxAdInfo {
  std::string networkName;
  std::string adUnitIdentifier;
  std::string adFormat;  // as the network reports it
  double revenue = 0;    // US dollars
};
