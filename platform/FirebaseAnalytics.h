/*
 * Declares event logging as four overloads: a name alone, with one text or integer parameter, or
 * with a parameter set.
 */
#pragma once

#include <cstdint>
#include <string>

#include "platform/FirebaseValues.h"

namespace platform {

// Firebase Analytics. A call the service refuses throws std::exception.
class FirebaseAnalytics {
 public:
  virtual ~FirebaseAnalytics() = default;
  virtual void logEvent(const std::string& name) = 0;
  virtual void logEvent(const std::string& name, const std::string& parameterName,
                        const std::string& value) = 0;
  // A 64-bit or floating argument also lands here and is narrowed implicitly.
  virtual void logEvent(const std::string& name, const std::string& parameterName,
                        std::int32_t value) = 0;
  virtual void logEvent(const std::string& name, const AnalyticsParameters& parameters) = 0;
};

}  // namespace platform
