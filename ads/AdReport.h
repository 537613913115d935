#pragma once

#include "analytics/AdmobPaidValue.h"
#include "analytics/MaxAdInfo.h"
#include "platform/AdInfo.h"

// The analytics layer's copy of what a network tells about a paid ad.
inline ::AdmobPaidValue toReport(const platform::AdmobPaidValue& value) {
  return {value.micros, value.currencyCode};
}

inline ::MaxAdInfo toReport(const platform::MaxAdInfo& info) {
  return {info.networkName, info.adUnitId, info.format, info.revenue};
}
