#pragma once

#include <cstddef>
#include <string_view>

// The length of UTF-8 text in UTF-16 code units, the unit in which the remote configuration's
// thresholds are stated: one per character, two for a character beyond the Basic Multilingual
// Plane. A byte that does not start a well-formed sequence counts as one unit, as its
// replacement character would.
std::size_t Utf16Length(std::string_view utf8);
