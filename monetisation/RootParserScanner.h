#pragma once

#include <string>
#include <string_view>

class RootParserEvents;

// A strict JSON reader (RFC 8259, as nlohmann's parser takes it: a leading UTF-8 byte order
// mark is skipped, strings must be well-formed UTF-8, a number beyond a double is an error, a
// NUL byte after the document ends it) that hands each value straight to the events, without
// building anything. Containers nested deeper than `maxDepth` end the read as a refusal.
class RootParserScanner {
 public:
  // Whether the whole text is one JSON value the events accepted.
  static bool scan(std::string_view text, int maxDepth, RootParserEvents& events);

 private:
  RootParserScanner(std::string_view text, int maxDepth, RootParserEvents& events)
      : p_(text.data()), end_(text.data() + text.size()), maxDepth_(maxDepth), events_(events) {}

  bool value(int depth);
  bool object(int depth);
  bool array(int depth);
  bool number();
  bool literal(std::string_view word);
  // The string after its opening quote, decoded; a view of the text or of buffer_.
  bool string(std::string_view& out);
  bool escaped(std::string_view& out, const char* start);
  bool unicodeEscape();
  bool utf8Sequence();
  void skipSpace();
  int peek() const { return p_ < end_ ? static_cast<unsigned char>(*p_) : -1; }

  const char* p_;
  const char* end_;
  int maxDepth_;
  RootParserEvents& events_;
  std::string buffer_;  // strings with escapes, decoded
};
