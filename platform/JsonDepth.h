#pragma once

#include <string_view>

// Whether no array or object in the JSON text is nested deeper than `maxDepth`. Scans the text
// without parsing it, so an absurdly deep document is refused before any parser recurses or
// builds it. Brackets inside strings do not count; the text need not be valid JSON.
bool JsonDepthWithin(std::string_view text, int maxDepth);
