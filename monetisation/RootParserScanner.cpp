/*
 * Reads JSON by recursive descent in a single pass: value() picks a method by the next byte, and
 * object() and array() call it again for their contents. p_ is the shared cursor and stands just
 * past whatever has been accepted. A finished value goes to the events at once, and a false from
 * them or from the grammar unwinds the whole read. A string without escapes is passed as a view of
 * the text, one with escapes as a view of buffer_, which the next escaped string overwrites, so
 * the receiver must copy what it keeps.
 */
#include "monetisation/RootParserScanner.h"

#include <charconv>
#include <climits>
#include <cstdint>

#include "monetisation/RootParserEvents.h"
#include "platform/JsonDepth.h"

namespace {

bool isDigit(int c) {
  return c >= '0' && c <= '9';
}

int hexValue(int c) {
  if (c >= '0' && c <= '9') return c - '0';
  if (c >= 'a' && c <= 'f') return c - 'a' + 10;
  if (c >= 'A' && c <= 'F') return c - 'A' + 10;
  return -1;
}

// Expects a code point that is no surrogate, which unicodeEscape() has ruled out. U+20AC takes the
// three-byte branch and becomes E2 82 AC.
void appendUtf8(std::string& out, std::uint32_t cp) {
  if (cp < 0x80) {
    out += static_cast<char>(cp);
  } else if (cp < 0x800) {
    out += static_cast<char>(0xC0 | (cp >> 6));
    out += static_cast<char>(0x80 | (cp & 0x3F));
  } else if (cp < 0x10000) {
    out += static_cast<char>(0xE0 | (cp >> 12));
    out += static_cast<char>(0x80 | ((cp >> 6) & 0x3F));
    out += static_cast<char>(0x80 | (cp & 0x3F));
  } else {
    out += static_cast<char>(0xF0 | (cp >> 18));
    out += static_cast<char>(0x80 | ((cp >> 12) & 0x3F));
    out += static_cast<char>(0x80 | ((cp >> 6) & 0x3F));
    out += static_cast<char>(0x80 | (cp & 0x3F));
  }
}

// Whether a number the double conversion called out of range is too large (not too small):
// the decimal exponent of its first significant digit is above zero.
bool tooLarge(std::string_view number) {
  // The conversion reports overflow and underflow with the same error, so the text itself must
  // tell them apart. For "0.001e400" the lead is -3 and the sum 397, too large; for "123e-400" the
  // lead is 2 and the sum -398, too small.
  std::size_t i = number[0] == '-' ? 1 : 0;
  long long lead = 0;  // exponent of the first significant digit
  bool found = false;
  long long position = -1;  // exponent of the current integer digit, counted later
  std::size_t intStart = i;
  while (i < number.size() && isDigit(number[i])) ++i;
  const long long intDigits = static_cast<long long>(i - intStart);
  for (std::size_t k = intStart; k < i; ++k) {
    if (number[k] != '0') {
      lead = intDigits - 1 - static_cast<long long>(k - intStart);
      found = true;
      break;
    }
  }
  if (i < number.size() && number[i] == '.') {
    ++i;
    for (; i < number.size() && isDigit(number[i]); ++i, --position) {
      if (!found && number[i] != '0') {
        lead = position;
        found = true;
      }
    }
  }
  if (!found) return false;  // zero
  long long exponent = 0;
  if (i < number.size() && (number[i] == 'e' || number[i] == 'E')) {
    ++i;
    bool negative = false;
    // number() has already required a digit after the 'e' and its sign, so these reads stay inside
    // the text.
    if (number[i] == '+' || number[i] == '-') negative = number[i++] == '-';
    for (; i < number.size(); ++i) {
      // Digits stop counting once the value reaches 1'000'000'000, so a very long exponent cannot
      // overflow; the sum keeps its sign for any text of realistic length.
      if (exponent < 1'000'000'000) exponent = exponent * 10 + (number[i] - '0');
    }
    if (negative) exponent = -exponent;
  }
  return lead + exponent > 0;
}

}  // namespace

bool RootParserScanner::scan(std::string_view text, int maxDepth, RootParserEvents& events) {
  RootParserScanner scanner(text, maxDepth, events);
  // A byte order mark is skipped; a first byte that starts one but is none is an error.
  if (scanner.peek() == 0xEF) {
    if (text.substr(0, 3) != "\xEF\xBB\xBF") return false;
    scanner.p_ += 3;
  }
  scanner.skipSpace();
  // Depth counts the open containers, so the outermost object or array is checked as depth 1.
  if (!scanner.value(0)) return false;
  scanner.skipSpace();
  if (scanner.p_ == scanner.end_) return true;
  // A NUL byte ends the text, as for a C string; what follows it is not read, but the depth
  // limit holds over the whole text all the same.
  return *scanner.p_ == '\0' && JsonDepthWithin(text, maxDepth);
}

void RootParserScanner::skipSpace() {
  while (p_ < end_ && (*p_ == ' ' || *p_ == '\n' || *p_ == '\r' || *p_ == '\t')) ++p_;
}

bool RootParserScanner::value(int depth) {
  switch (peek()) {
    case '{':
      return object(depth + 1);
    case '[':
      return array(depth + 1);
    case '"': {
      ++p_;
      std::string_view text;
      return string(text) && events_.string(text);
    }
    case 't':
      return literal("true") && events_.boolean(true);
    case 'f':
      return literal("false") && events_.boolean(false);
    case 'n':
      return literal("null") && events_.null();
    default:
      // Also the refusal for anything unexpected: at the end of the text peek() gives -1, which is
      // neither '-' nor a digit.
      return number();
  }
}

bool RootParserScanner::object(int depth) {
  // Checked before going deeper, which bounds the recursion on the call stack as well.
  if (depth > maxDepth_) return false;
  ++p_;
  if (!events_.start_object()) return false;
  skipSpace();
  if (peek() == '}') {
    ++p_;
    return events_.end_object();
  }
  while (true) {
    // The loop comes back here after a comma, so {"a":1,} is refused: '}' is no quote.
    if (peek() != '"') return false;
    ++p_;
    std::string_view name;
    // The name may be a view of buffer_, so the events must resolve it before value() reads
    // another string.
    if (!string(name) || !events_.key(name)) return false;
    skipSpace();
    if (peek() != ':') return false;
    ++p_;
    skipSpace();
    if (!value(depth)) return false;
    skipSpace();
    const int c = peek();
    if (c == '}') {
      ++p_;
      return events_.end_object();
    }
    if (c != ',') return false;
    ++p_;
    skipSpace();
  }
}

bool RootParserScanner::array(int depth) {
  if (depth > maxDepth_) return false;
  ++p_;
  if (!events_.start_array()) return false;
  skipSpace();
  if (peek() == ']') {
    ++p_;
    return events_.end_array();
  }
  while (true) {
    // After a comma a value must follow; in [1,] the ']' ends up in number() and is refused.
    if (!value(depth)) return false;
    skipSpace();
    const int c = peek();
    if (c == ']') {
      ++p_;
      return events_.end_array();
    }
    if (c != ',') return false;
    ++p_;
    skipSpace();
  }
}

bool RootParserScanner::literal(std::string_view word) {
  if (static_cast<std::size_t>(end_ - p_) < word.size() ||
      std::string_view(p_, word.size()) != word) {
    return false;
  }
  p_ += word.size();
  return true;
}

bool RootParserScanner::number() {
  const char* start = p_;
  if (peek() == '-') ++p_;
  // A leading zero stands alone: "012" ends as a number after the 0, and the caller then refuses
  // the 1.
  if (peek() == '0') {
    ++p_;
  } else if (isDigit(peek())) {
    while (isDigit(peek())) ++p_;
  } else {
    return false;
  }
  bool integer = true;
  if (peek() == '.') {
    ++p_;
    if (!isDigit(peek())) return false;
    while (isDigit(peek())) ++p_;
    integer = false;
  }
  if (peek() == 'e' || peek() == 'E') {
    ++p_;
    if (peek() == '+' || peek() == '-') ++p_;
    if (!isDigit(peek())) return false;
    while (isDigit(peek())) ++p_;
    integer = false;
  }
  const std::string_view text(start, static_cast<std::size_t>(p_ - start));
  if (integer) {
    long long v = 0;
    const auto [end, error] = std::from_chars(text.data(), text.data() + text.size(), v);
    // 3000000000 fits a long long but not an int, so it falls through and is reported as any other
    // number. So does an integer too long even for a long long.
    if (error == std::errc{} && v >= INT_MIN && v <= INT_MAX) {
      return events_.integer(static_cast<int>(v));
    }
  }
  // Any other number is read as a double, and one beyond a double's range is an error.
  double v = 0;
  const auto [end, error] = std::from_chars(text.data(), text.data() + text.size(), v);
  // 1e400 ends the read, while 1e-400 is merely too small and still counts as a number.
  if (error == std::errc::result_out_of_range && tooLarge(text)) return false;
  return events_.number();
}

bool RootParserScanner::string(std::string_view& out) {
  const char* start = p_;
  while (p_ < end_) {
    const auto c = static_cast<unsigned char>(*p_);
    if (c == '"') {
      out = std::string_view(start, static_cast<std::size_t>(p_ - start));
      ++p_;
      return true;
    }
    // The first backslash hands over the rest of the string; until then nothing has been copied.
    if (c == '\\') return escaped(out, start);
    // Control characters may stand in a string only as escapes, so a raw line break is refused.
    if (c < 0x20) return false;
    if (c < 0x80) {
      ++p_;
    } else if (!utf8Sequence()) {
      return false;
    }
  }
  return false;
}

// The rest of a string that has an escape, decoded into buffer_.
bool RootParserScanner::escaped(std::string_view& out, const char* start) {
  // Takes over the part already checked and drops whatever an earlier string left in the buffer.
  buffer_.assign(start, p_);
  while (p_ < end_) {
    const auto c = static_cast<unsigned char>(*p_);
    if (c == '"') {
      ++p_;
      out = buffer_;
      return true;
    }
    if (c < 0x20) return false;
    if (c >= 0x80) {
      const char* sequence = p_;
      if (!utf8Sequence()) return false;
      buffer_.append(sequence, p_);
      continue;
    }
    ++p_;
    if (c != '\\') {
      buffer_ += static_cast<char>(c);
      continue;
    }
    // A backslash as the last byte has no character to read after it.
    if (p_ == end_) return false;
    const char e = *p_++;
    switch (e) {
      case '"':
        buffer_ += '"';
        break;
      case '\\':
        buffer_ += '\\';
        break;
      case '/':
        buffer_ += '/';
        break;
      case 'b':
        buffer_ += '\b';
        break;
      case 'f':
        buffer_ += '\f';
        break;
      case 'n':
        buffer_ += '\n';
        break;
      case 'r':
        buffer_ += '\r';
        break;
      case 't':
        buffer_ += '\t';
        break;
      case 'u':
        if (!unicodeEscape()) return false;
        break;
      default:
        return false;
    }
  }
  return false;
}

// After "\u": four hex digits, a surrogate pair as two escapes.
bool RootParserScanner::unicodeEscape() {
  const auto hex4 = [this]() -> int {
    if (end_ - p_ < 4) return -1;
    int v = 0;
    for (int i = 0; i < 4; ++i) {
      const int h = hexValue(static_cast<unsigned char>(p_[i]));
      if (h < 0) return -1;
      v = v * 16 + h;
    }
    p_ += 4;
    return v;
  };
  const int first = hex4();
  if (first < 0) return false;
  std::uint32_t cp = static_cast<std::uint32_t>(first);
  if (cp >= 0xD800 && cp <= 0xDBFF) {
    // A high surrogate means nothing alone, so a second escape must follow directly.
    if (end_ - p_ < 2 || p_[0] != '\\' || p_[1] != 'u') return false;
    p_ += 2;
    const int second = hex4();
    // Also catches the -1 that hex4 returns for bad or missing digits.
    if (second < 0xDC00 || second > 0xDFFF) return false;
    // Each half carries ten bits: D83D and DE00 give 0x10000 + 0xF400 + 0x200 = U+1F600.
    cp = 0x10000 + ((cp - 0xD800) << 10) + (static_cast<std::uint32_t>(second) - 0xDC00);
  } else if (cp >= 0xDC00 && cp <= 0xDFFF) {
    return false;
  }
  appendUtf8(buffer_, cp);
  return true;
}

// One well-formed multi-byte UTF-8 character (no overlong form, surrogate or value beyond
// U+10FFFF).
bool RootParserScanner::utf8Sequence() {
  // Bytes past the end read as 0, which lies in none of the ranges below, so a character cut off
  // by the end of the text is refused.
  const auto byte = [this](std::ptrdiff_t i) {
    return p_ + i < end_ ? static_cast<unsigned char>(p_[i]) : 0u;
  };
  const auto in = [](unsigned c, unsigned low, unsigned high) { return c >= low && c <= high; };
  const unsigned c = byte(0);
  int length = 0;
  // C0 and C1 are left out because they could only start overlong forms.
  if (in(c, 0xC2, 0xDF)) {
    length = in(byte(1), 0x80, 0xBF) ? 2 : 0;
  } else if (c == 0xE0) {
    length = in(byte(1), 0xA0, 0xBF) && in(byte(2), 0x80, 0xBF) ? 3 : 0;
  } else if (in(c, 0xE1, 0xEC) || in(c, 0xEE, 0xEF)) {
    length = in(byte(1), 0x80, 0xBF) && in(byte(2), 0x80, 0xBF) ? 3 : 0;
  } else if (c == 0xED) {
    // ED 9F BF is U+D7FF, the last character before the surrogates, hence the lower limit on the
    // second byte.
    length = in(byte(1), 0x80, 0x9F) && in(byte(2), 0x80, 0xBF) ? 3 : 0;
  } else if (c == 0xF0) {
    length = in(byte(1), 0x90, 0xBF) && in(byte(2), 0x80, 0xBF) && in(byte(3), 0x80, 0xBF) ? 4 : 0;
  } else if (in(c, 0xF1, 0xF3)) {
    length = in(byte(1), 0x80, 0xBF) && in(byte(2), 0x80, 0xBF) && in(byte(3), 0x80, 0xBF) ? 4 : 0;
  } else if (c == 0xF4) {
    length = in(byte(1), 0x80, 0x8F) && in(byte(2), 0x80, 0xBF) && in(byte(3), 0x80, 0xBF) ? 4 : 0;
  }
  // On a refusal length is 0 and the cursor stays where it was.
  p_ += length;
  return length > 0;
}
