#pragma once

#include <cstdint>
#include <optional>
#include <string_view>

#include "monetisation/Root.h"

// Builds a Root straight from the values RootParserScanner reads, without a document tree,
// and with the same answer a tree would give: a member written twice counts as
// its last occurrence, so a value that does not fit refuses the document only when no later
// occurrence of its member replaces it. Values nobody reads are skipped whatever they hold.
class RootParserEvents {
 public:
  // The configuration; meaningful once the parser accepted the whole text.
  std::optional<Root> take();

  // Each answers whether to go on; false refuses the document at once.
  bool null();
  bool boolean(bool value);
  bool integer(int value);  // an integer written without fraction or exponent that fits an int
  bool number();            // any other number
  bool string(std::string_view value);
  bool start_object();
  bool key(std::string_view name);
  bool end_object();
  bool start_array();
  bool end_array();

 private:
  // Where the parser is: in the document's object, a section or a record.
  enum class Level { Document, Root, Section, Record, Done };
  // A scalar as the reader sees it: an int is any integer that fits one.
  struct Scalar {
    enum class Kind { Null, Bool, Int, Other } kind;
    bool boolValue = false;
    int intValue = 0;
  };
  static constexpr int kUnknown = -1;

  bool scalar(const Scalar& value);
  bool structure();  // the start of an object or array nobody reads here
  void sectionScalar(const Scalar& value);
  void recordScalar(const Scalar& value);

  Level level_ = Level::Document;
  int skipDepth_ = 0;   // > 0 while inside a value that is skipped
  int key_ = kUnknown;  // the member of the object at level_ whose value comes next
  int sectionKey_ = kUnknown;
  int recordKey_ = kUnknown;

  // One bit per member whose last occurrence so far does not fit.
  std::uint32_t badSections_ = 0;
  std::uint32_t badInSection_ = 0;  // bit 0 "Name", then the records
  std::uint32_t badInRecord_ = 0;   // the bool members, then the int members

  Root root_;
  Placeholder section_;
  AdType record_;
};
