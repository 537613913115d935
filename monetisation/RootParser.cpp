#include "monetisation/RootParser.h"

#include <array>
#include <cstddef>
#include <exception>

#include "monetisation/RootParserEvents.h"
#include "monetisation/RootParserKeys.h"
#include "monetisation/RootParserScanner.h"

namespace {

using Known = RootParser::KnownMember;
using Type = RootParser::MemberType;
using namespace root_keys;

constexpr auto kRecordMembers = [] {
  std::array<Known, kBoolKeys.size() + kIntKeys.size()> out{};
  std::size_t n = 0;
  for (const auto& k : kBoolKeys) out[n++] = {k.key, Type::Bool};
  for (const auto& k : kIntKeys) out[n++] = {k.key, Type::Int};
  return out;
}();

constexpr auto kSectionMembers = [] {
  std::array<Known, 1 + kRecordKeys.size()> out{};
  out[0] = {kName, Type::String};
  std::size_t n = 1;
  for (const auto& k : kRecordKeys) out[n++] = {k.key, Type::Record};
  return out;
}();

}  // namespace

std::span<const RootParser::KnownMember> RootParser::recordMembers() {
  return kRecordMembers;
}

std::span<const RootParser::KnownMember> RootParser::sectionMembers() {
  return kSectionMembers;
}

std::optional<Root> RootParser::parse(std::string_view text) {
  try {
    // The records are filled as the text is read: building a document tree first cost more
    // than the whole read does now.
    RootParserEvents events;
    if (!RootParserScanner::scan(text, kMaxDepth, events)) return std::nullopt;
    return events.take();
  } catch (const std::exception&) {
    // Only allocation can fail here; a document that cannot be held is no configuration.
    return std::nullopt;
  }
}
