#pragma once

#include <stdexcept>
#include <string_view>

#include "monetisation/AdType.h"
#include "monetisation/Placeholder.h"

// A record a show cannot go on without: one the ads configuration gives as null is missing,
// and the failure names it for the show's guard to report.
class MissingRecord : public std::runtime_error {
 public:
  using std::runtime_error::runtime_error;
};

// The record `record` of `section` (the section named `sectionName`); throws MissingRecord
// when the document gave it as null.
const AdType& RequireRecord(const Placeholder& section, std::string_view sectionName,
                            AdType Placeholder::*record);
