#pragma once

#include <cstddef>
#include <cstdint>
#include <nlohmann/json.hpp>
#include <optional>
#include <string>

#include "monetisation/Root.h"

// Builds a Root straight from the JSON parser's events (nlohmann's SAX interface), without a
// document tree, and with the same answer a tree would give: a member written twice counts as
// its last occurrence, so a value that does not fit refuses the document only when no later
// occurrence of its member replaces it. Values nobody reads are skipped whatever they hold.
class RootParserEvents {
 public:
  using Json = nlohmann::json;

  // The configuration; meaningful once the parser accepted the whole text.
  std::optional<Root> take();

  bool null();
  bool boolean(bool value);
  bool number_integer(Json::number_integer_t value);
  bool number_unsigned(Json::number_unsigned_t value);
  bool number_float(Json::number_float_t value, const Json::string_t& text);
  bool string(Json::string_t& value);
  bool binary(Json::binary_t& value);
  bool start_object(std::size_t elements);
  bool key(Json::string_t& name);
  bool end_object();
  bool start_array(std::size_t elements);
  bool end_array();
  bool parse_error(std::size_t position, const std::string& token,
                   const nlohmann::detail::exception& error);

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
