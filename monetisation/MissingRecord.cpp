/*
 * Returns the requested record of a section, or throws an error naming both when its null bit is
 * set.
 */
#include "monetisation/MissingRecord.h"

#include <fmt/format.h>

#include "monetisation/RootParserKeys.h"

const AdType& RequireRecord(const Placeholder& section, std::string_view sectionName,
                            AdType Placeholder::*record) {
  for (std::size_t i = 0; i < root_keys::kRecordKeys.size(); ++i) {
    const auto& key = root_keys::kRecordKeys[i];
    // Row i is tested against bit i, so kRecordKeys must keep the bit order of nullRecords: row 6
    // tests 64.
    if (key.member != record || (section.nullRecords & (1u << i)) == 0) continue;
    throw MissingRecord(
        fmt::format("the record \"{}\" of section \"{}\" is null", key.key, sectionName));
  }
  return section.*record;
}
