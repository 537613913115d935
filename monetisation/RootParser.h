#pragma once

#include <optional>
#include <span>
#include <string_view>

#include "monetisation/Root.h"

// Turns the text of an ads configuration into a Root. Keys match case-sensitively and unknown
// members are ignored. Absent members, and members written as null, take their defaults; a
// section written as null stays empty. Anything else that does not fit (text that is not a
// JSON object, a value of the wrong type, a fraction or an out-of-range number where an integer
// stands, nesting deeper than kMaxDepth) yields no Root at all, so a broken document is never
// half applied. Never throws.
class RootParser {
 public:
  // Far deeper than any real configuration (a record sits at depth 3).
  static constexpr int kMaxDepth = 64;

  static std::optional<Root> parse(std::string_view text);

  // The members the reader reads, so tools can check a document against exactly these.
  enum class MemberType { Bool, Int, String, Record };
  struct KnownMember {
    std::string_view key;
    MemberType type;
  };
  // Of a record (`AdType`) and of a section (`Placeholder`), in the reader's order.
  static std::span<const KnownMember> recordMembers();
  static std::span<const KnownMember> sectionMembers();
};
