/*
 * Turns untrusted text and JSON values into characters that can stand in the HTML page without
 * being read as markup. escape() walks its input one UTF-8 sequence at a time, with
 * SequenceLength() deciding what is valid, and swaps markup characters for entities. scriptJson()
 * lets the JSON library serialize and repair the bytes first, then rewrites the risky characters
 * as JSON escapes, because entities are not decoded inside a script element. Neither keeps state
 * between calls.
 */
#include "app/report/HtmlText.h"

#include <cstddef>

namespace app {

namespace {

// Length of the valid UTF-8 sequence starting at `i`, or 0 when the bytes there are not one.
std::size_t SequenceLength(std::string_view text, std::size_t i) {
  // The cast matters: where char is signed, bytes from 0x80 up would be negative and fail every
  // range test below.
  const auto byte = [&](std::size_t k) { return static_cast<unsigned char>(text[k]); };
  const unsigned char lead = byte(i);
  if (lead < 0x80) return 1;
  std::size_t length = 0;
  // The second byte's limits depend on the lead byte; later bytes may be anything from 0x80 to
  // 0xBF.
  unsigned char low = 0x80;
  unsigned char high = 0xBF;
  // 0xC0 and 0xC1 are left out because they could only start overlong forms of ASCII characters.
  if (lead >= 0xC2 && lead <= 0xDF) {
    length = 2;
  } else if (lead >= 0xE0 && lead <= 0xEF) {
    length = 3;
    // A smaller second byte would encode a value below U+0800, which has a shorter form.
    if (lead == 0xE0) low = 0xA0;
    if (lead == 0xED) high = 0x9F;  // no surrogates
  } else if (lead >= 0xF0 && lead <= 0xF4) {
    length = 4;
    // Keeps four-byte sequences at U+10000 and above.
    if (lead == 0xF0) low = 0x90;
    // Keeps them at or below U+10FFFF, the last code point.
    if (lead == 0xF4) high = 0x8F;
  } else {
    return 0;
  }
  // A sequence cut off by the end of the text is invalid; this test also keeps the loop below
  // inside the text.
  if (i + length > text.size()) return 0;
  for (std::size_t k = 1; k < length; ++k) {
    const unsigned char b = byte(i + k);
    const unsigned char min = k == 1 ? low : 0x80;
    const unsigned char max = k == 1 ? high : 0xBF;
    if (b < min || b > max) return 0;
  }
  return length;
}

}  // namespace

std::string HtmlText::escape(std::string_view text) {
  std::string out;
  out.reserve(text.size());
  for (std::size_t i = 0; i < text.size();) {
    const std::size_t length = SequenceLength(text, i);
    // Only one byte is skipped, so a valid character right after a broken one survives. "a"
    // followed by the bytes E2 82 becomes "a" and two replacement characters, one for each stray
    // byte.
    if (length == 0) {
      out += "\xEF\xBF\xBD";
      ++i;
      continue;
    }
    if (length > 1) {
      out.append(text.substr(i, length));
      i += length;
      continue;
    }
    const char c = text[i++];
    switch (c) {
      case '&':
        out += "&amp;";
        break;
      case '<':
        out += "&lt;";
        break;
      case '>':
        out += "&gt;";
        break;
      case '"':
        out += "&quot;";
        break;
      case '\'':
        out += "&#39;";
        break;
      default:
        out += c;
    }
  }
  return out;
}

std::string HtmlText::scriptJson(const nlohmann::ordered_json& value) {
  // The replace handler puts U+FFFD where the default one would throw on invalid UTF-8. Non-ASCII
  // text stays as raw UTF-8, since the ensure_ascii argument is false, so the loop below has to
  // look for U+2028 and U+2029 as bytes.
  const std::string json =
      value.dump(-1, ' ', false, nlohmann::ordered_json::error_handler_t::replace);
  std::string out;
  out.reserve(json.size());
  for (std::size_t i = 0; i < json.size(); ++i) {
    const char c = json[i];
    // Only string contents can hold these, where a \u escape means the same character.
    if (c == '<') {
      out += "\\u003c";
    } else if (c == '>') {
      out += "\\u003e";
    } else if (c == '&') {
      out += "\\u0026";
    } else if (c == '\xE2' && i + 2 < json.size() && json[i + 1] == '\x80' &&
               (json[i + 2] == '\xA8' || json[i + 2] == '\xA9')) {
      out += json[i + 2] == '\xA8' ? "\\u2028" : "\\u2029";
      // Together with the loop's own step this passes all three bytes of the character.
      i += 2;
    } else {
      out += c;
    }
  }
  return out;
}

}  // namespace app
