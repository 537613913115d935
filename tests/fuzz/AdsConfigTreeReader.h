#pragma once

#include <optional>
#include <string_view>

#include "monetisation/Root.h"

// The ads configuration read through a whole nlohmann document: slow but plainly right, the
// reference the app's event reader must agree with on every input.
std::optional<Root> ReadAdsConfigAsTree(std::string_view text);
