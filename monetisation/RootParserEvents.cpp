/*
 * Builds the configuration with a small state machine driven by the scanner's events. level_ tells
 * which object is open, key() turns a member name into a table index held in key_, and the value
 * event that follows stores into that member or marks it as bad. Records grow in record_, are
 * copied into section_ when their object ends, and sections move into root_ the same way. Bit
 * masks carry the verdicts upwards on closing, so take() needs to look at badSections_ alone.
 * Values nobody reads are passed over by counting containers in skipDepth_.
 */
#include "monetisation/RootParserEvents.h"

#include <utility>

#include "monetisation/RootParserKeys.h"

namespace {

using namespace root_keys;

constexpr AdType kDefaultRecord{};
// Record indices run on from the bool table: with 19 bool members, "Network" has index 19 and
// comes back as entry 19 - 19 = 0 of kIntKeys.
constexpr int kIntKeysStart = static_cast<int>(kBoolKeys.size());

// Clearing matters as much as setting: "Enabled": 5 sets bit 0, and a later "Enabled": true in the
// same record clears it again, so the last occurrence decides.
void mark(std::uint32_t& bad, int index, bool fits) {
  const std::uint32_t bit = std::uint32_t{1} << index;
  bad = fits ? bad & ~bit : bad | bit;
}

template <typename Table>
int find(const Table& table, std::string_view name) {
  for (std::size_t i = 0; i < table.size(); ++i) {
    if (table[i].key == name) return static_cast<int>(i);
  }
  return -1;
}

int sectionIndex(std::string_view name) {
  for (std::size_t i = 0; i < Root::kSections.size(); ++i) {
    if (Root::kSections[i].name == name) return static_cast<int>(i);
  }
  return -1;
}

// 0 for "Name", 1 + the record's index, or -1.
int sectionMemberIndex(std::string_view name) {
  if (name == kName) return 0;
  const int i = find(kRecordKeys, name);
  return i < 0 ? -1 : 1 + i;
}

// The bool members, then the int members, or -1.
int recordMemberIndex(std::string_view name) {
  const int b = find(kBoolKeys, name);
  if (b >= 0) return b;
  const int i = find(kIntKeys, name);
  return i < 0 ? -1 : kIntKeysStart + i;
}

}  // namespace

std::optional<Root> RootParserEvents::take() {
  // Done is reached only when the outermost object has closed. The result is moved out of root_,
  // so take it once.
  if (level_ != Level::Done || badSections_ != 0) return std::nullopt;
  return std::move(root_);
}

bool RootParserEvents::null() {
  return scalar({Scalar::Kind::Null, false, 0});
}

bool RootParserEvents::boolean(bool value) {
  return scalar({Scalar::Kind::Bool, value, 0});
}

bool RootParserEvents::integer(int value) {
  return scalar({Scalar::Kind::Int, false, value});
}

bool RootParserEvents::number() {
  // Even a whole number written as a fraction or with an exponent is no int.
  return scalar({Scalar::Kind::Other, false, 0});
}

bool RootParserEvents::string(std::string_view value) {
  // key_ keeps its value while a container is skipped. Without the skipDepth_ test, the "x" in
  // "Name": ["x"] would be stored as the name and would clear the bad bit that the array had set.
  if (skipDepth_ == 0 && level_ == Level::Section && key_ == 0) {
    section_.Name = value;
    mark(badInSection_, 0, true);
    return true;
  }
  return scalar({Scalar::Kind::Other, false, 0});
}

bool RootParserEvents::scalar(const Scalar& value) {
  if (skipDepth_ > 0) return true;
  switch (level_) {
    case Level::Document:
      return false;  // a document that is not an object is no configuration
    case Level::Root:
      if (key_ == kUnknown) return true;
      // Null is the one scalar that fits a section: it empties the optional, even if an earlier
      // occurrence had filled it. Other scalars set the section's bit.
      if (value.kind == Scalar::Kind::Null) (root_.*Root::kSections[key_].member).reset();
      mark(badSections_, key_, value.kind == Scalar::Kind::Null);
      return true;
    case Level::Section:
      sectionScalar(value);
      return true;
    case Level::Record:
      recordScalar(value);
      return true;
    case Level::Done:
      return true;
  }
  return true;
}

void RootParserEvents::sectionScalar(const Scalar& value) {
  if (key_ == kUnknown) return;
  const bool null = value.kind == Scalar::Kind::Null;
  if (null) {
    if (key_ == 0) {
      section_.Name.clear();
    } else {
      section_.*kRecordKeys[key_ - 1].member = kDefaultRecord;
      // Remembers that the record was null rather than absent. "MedRect": null arrives with key_
      // 4, so it sets bit 3, the value 8.
      section_.nullRecords |= static_cast<std::uint8_t>(1u << (key_ - 1));
    }
  }
  mark(badInSection_, key_, null);
}

void RootParserEvents::recordScalar(const Scalar& value) {
  if (key_ == kUnknown) return;
  const bool null = value.kind == Scalar::Kind::Null;
  bool fits = null;
  if (key_ < kIntKeysStart) {
    bool AdType::*field = kBoolKeys[key_].member;
    // An earlier occurrence may have stored another value, so null has to write the default back.
    if (null) record_.*field = kDefaultRecord.*field;
    if (value.kind == Scalar::Kind::Bool) {
      record_.*field = value.boolValue;
      fits = true;
    }
  } else {
    int AdType::*field = kIntKeys[key_ - kIntKeysStart].member;
    if (null) record_.*field = kDefaultRecord.*field;
    if (value.kind == Scalar::Kind::Int) {
      record_.*field = value.intValue;
      fits = true;
    }
  }
  mark(badInRecord_, key_, fits);
}

bool RootParserEvents::structure() {
  if (key_ != kUnknown) {
    // An object or array where a known member needs something else.
    if (level_ == Level::Root) mark(badSections_, key_, false);
    if (level_ == Level::Section) mark(badInSection_, key_, false);
    if (level_ == Level::Record) mark(badInRecord_, key_, false);
  }
  // Counts the container just opened; its own end event brings the count back to 0.
  skipDepth_ = 1;
  return true;
}

bool RootParserEvents::start_object() {
  if (skipDepth_ > 0) {
    ++skipDepth_;
    return true;
  }
  switch (level_) {
    case Level::Document:
      level_ = Level::Root;
      key_ = kUnknown;
      return true;
    case Level::Root:
      if (key_ == kUnknown) return structure();
      sectionKey_ = key_;
      // Starting afresh makes a repeated section replace the earlier one whole instead of merging
      // with it.
      section_ = Placeholder{};
      badInSection_ = 0;
      level_ = Level::Section;
      key_ = kUnknown;
      return true;
    case Level::Section:
      if (key_ <= 0) return structure();  // unknown, or an object for "Name"
      recordKey_ = key_ - 1;
      record_ = AdType{};
      badInRecord_ = 0;
      level_ = Level::Record;
      key_ = kUnknown;
      return true;
    case Level::Record:
    case Level::Done:
      return structure();
  }
  return true;
}

bool RootParserEvents::key(std::string_view name) {
  if (skipDepth_ > 0) return true;
  switch (level_) {
    case Level::Root:
      key_ = sectionIndex(name);
      break;
    case Level::Section:
      key_ = sectionMemberIndex(name);
      break;
    case Level::Record:
      key_ = recordMemberIndex(name);
      break;
    case Level::Document:
    case Level::Done:
      break;
  }
  return true;
}

bool RootParserEvents::end_object() {
  if (skipDepth_ > 0) {
    --skipDepth_;
    return true;
  }
  switch (level_) {
    case Level::Record:
      section_.*kRecordKeys[recordKey_].member = record_;
      // A record written as an object drops the null bit an earlier occurrence may have left.
      section_.nullRecords &= static_cast<std::uint8_t>(~(1u << recordKey_));
      // All the faults inside the record shrink to one bit of the section; the same happens one
      // level up when a section closes.
      mark(badInSection_, 1 + recordKey_, badInRecord_ == 0);
      level_ = Level::Section;
      break;
    case Level::Section:
      root_.*Root::kSections[sectionKey_].member = std::move(section_);
      mark(badSections_, sectionKey_, badInSection_ == 0);
      level_ = Level::Root;
      break;
    case Level::Root:
      level_ = Level::Done;
      break;
    case Level::Document:
    case Level::Done:
      break;
  }
  key_ = kUnknown;
  return true;
}

bool RootParserEvents::start_array() {
  if (skipDepth_ > 0) {
    ++skipDepth_;
    return true;
  }
  // A top-level array is refused at once, as a top-level scalar is.
  if (level_ == Level::Document) return false;
  return structure();
}

bool RootParserEvents::end_array() {
  if (skipDepth_ > 0) --skipDepth_;
  return true;
}
