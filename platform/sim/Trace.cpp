/*
 * Turns the events of a run into JSON Lines text and answers queries on those that were kept.
 * add() stamps an event with the position last set, writes its line to the sink, then hands a
 * record to the observers and the kept list. The live stream and writeJsonLines() both format
 * through the private appendLine(), so a record reads the same either way. The queries see kept
 * records only, so they find nothing that was added while keeping was off.
 */
#include "platform/sim/Trace.h"

#include <fmt/format.h>

#include <cstdlib>
#include <ostream>
#include <sstream>

namespace sim {

namespace {

// One shared null, so that operator[] can return a reference even when there is no member to refer
// to.
const Json& nullJson() {
  static const Json kNull;
  return kNull;
}

// True when the text needs no JSON escaping. Bytes from 0x7f up also answer false, so UTF-8 text
// goes through the library, which checks it.
bool plainAscii(std::string_view text) {
  for (char c : text) {
    auto u = static_cast<unsigned char>(c);
    if (u < 0x20 || u >= 0x7f || c == '"' || c == '\\') return false;
  }
  return true;
}

// Text that JSON writes as it is, between quotes.
void appendPlainString(std::string& out, std::string_view text) {
  out += '"';
  out.append(text);
  out += '"';
}

// Compact JSON, as dump() writes it. Most texts of a record need no escaping, and the library's
// escaping looks at every character, so plain texts are copied and only the rest go through it.
void appendValue(std::string& out, nlohmann::detail::serializer<Json>& serializer,
                 const Json& value) {
  if (value.is_string()) {
    const auto& text = value.get_ref<const std::string&>();
    if (plainAscii(text)) {
      appendPlainString(out, text);
    } else {
      // The serializer appends to the same `out`, so its text lands in order between the direct
      // appends. Non-ASCII characters stay as UTF-8, and invalid bytes are replaced instead of
      // throwing.
      serializer.dump(value, false, false, 0);
    }
  } else if (value.is_object()) {
    out += '{';
    bool first = true;
    for (auto it = value.begin(); it != value.end(); ++it) {
      if (!first) out += ',';
      first = false;
      if (plainAscii(it.key())) {
        appendPlainString(out, it.key());
      } else {
        serializer.dump(Json(it.key()), false, false, 0);
      }
      out += ':';
      appendValue(out, serializer, it.value());
    }
    out += '}';
  } else if (value.is_array()) {
    out += '[';
    bool first = true;
    for (const Json& element : value) {
      if (!first) out += ',';
      first = false;
      appendValue(out, serializer, element);
    }
    out += ']';
  } else {
    serializer.dump(value, false, false, 0);
  }
}

}  // namespace

// The reference points into this record, or to the shared null, so it must not outlive the record
// or a change to its members.
const Json& TraceRecord::operator[](const std::string& key) const {
  if (!members.is_object()) return nullJson();
  auto it = members.find(key);
  return it == members.end() ? nullJson() : *it;
}

std::string TraceRecord::line() const {
  std::string out;
  Trace::appendLine(out, frame, tTenThousandths, type, members);
  return out;
}

Trace::Trace(bool enabled) : enabled_(enabled) {}

void Trace::addObserver(std::function<void(const TraceRecord&)> observer) {
  observers_.push_back(std::move(observer));
}

// Builds a serializer for each call; add() reuses one instead.
void Trace::appendLine(std::string& out, std::int64_t frame, std::int64_t tTenThousandths,
                       std::string_view type, const Json& members) {
  LineSerializer serializer(nlohmann::detail::output_adapter<char>(out), ' ',
                            Json::error_handler_t::replace);
  appendLine(out, serializer, frame, tTenThousandths, type, members);
}

// `serializer` writes to the end of `out`.
void Trace::appendLine(std::string& out, LineSerializer& serializer, std::int64_t frame,
                       std::int64_t tTenThousandths, std::string_view type, const Json& members) {
  // Splits the time into seconds and a four-digit fraction. The sign is kept apart because a whole
  // part of zero would lose it: -5 gives whole 0 and part 5, written "-0.0005".
  std::int64_t whole = tTenThousandths / 10000;
  std::int64_t part = tTenThousandths % 10000;
  const char* sign = "";
  if (tTenThousandths < 0) {
    sign = "-";
    whole = -whole;
    part = -part;
  }
  // Plain appends: this runs for every record of a run.
  const auto append = [&out](std::int64_t n) {
    const fmt::format_int digits(n);
    out.append(digits.data(), digits.size());
  };
  out += "{\"frame\":";
  append(frame);
  out += ",\"t\":";
  out += sign;
  append(whole);
  out += '.';
  const fmt::format_int fraction(part);
  // Pads the fraction on the left: 42 has two digits, so two zeros go first and it reads "0042".
  // The part is at most 9999, so the count cannot go below zero.
  out.append(4 - fraction.size(), '0');
  out.append(fraction.data(), fraction.size());
  out += ",\"type\":";
  if (plainAscii(type)) {
    out += '"';
    out.append(type);
    out += '"';
  } else {
    out += Json(std::string(type)).dump(-1, ' ', false, Json::error_handler_t::replace);
  }
  // Empty members take the other branch, since turning the brace of "{}" into a comma would leave
  // ",}".
  if (members.is_object() && !members.empty()) {
    // The members' object continues the record, its opening brace turned into a comma.
    // Serialised straight into `out`, without a temporary string.
    const std::size_t brace = out.size();
    // The place is remembered as an index because appending may move the string's storage.
    appendValue(out, serializer, members);
    out[brace] = ',';
  } else {
    out += '}';
  }
}

void Trace::add(std::string_view type, Json members) {
  if (!enabled_) return;
  if (members.is_null()) members = Json::object();
  // The line is written before the record is built, because building it moves `members` away.
  if (sink_ != nullptr) {
    buffer_.clear();
    if (!bufferSerializer_) {
      bufferSerializer_ = std::make_unique<LineSerializer>(
          nlohmann::detail::output_adapter<char>(buffer_), ' ', Json::error_handler_t::replace);
    }
    appendLine(buffer_, *bufferSerializer_, frame_, t_, type, members);
    buffer_ += '\n';
    sink_->write(buffer_.data(), static_cast<std::streamsize>(buffer_.size()));
  }
  // Nobody would see the record, so its strings are not copied.
  if (!keep_ && observers_.empty()) return;
  TraceRecord record{frame_, t_, std::string(type), std::move(members)};
  // Observers run before the record is stored, so records() does not hold it yet while they look
  // at it.
  for (auto& observer : observers_) observer(record);
  if (keep_) records_.push_back(std::move(record));
}

std::vector<TraceRecord> Trace::ofType(std::string_view type) const {
  std::vector<TraceRecord> out;
  for (const auto& r : records_) {
    if (r.type == type) out.push_back(r);
  }
  return out;
}

std::size_t Trace::count(std::string_view type) const {
  std::size_t n = 0;
  for (const auto& r : records_) n += r.type == type ? 1 : 0;
  return n;
}

// The predicate is asked only about records whose type already matches.
std::size_t Trace::count(std::string_view type,
                         const std::function<bool(const TraceRecord&)>& predicate) const {
  std::size_t n = 0;
  for (const auto& r : records_) {
    if (r.type == type && predicate(r)) ++n;
  }
  return n;
}

void Trace::writeJsonLines(std::ostream& out) const {
  std::string line;
  for (const auto& r : records_) {
    line.clear();
    appendLine(line, r.frame, r.tTenThousandths, r.type, r.members);
    line += '\n';
    out.write(line.data(), static_cast<std::streamsize>(line.size()));
  }
}

std::string Trace::jsonLines() const {
  std::ostringstream out;
  writeJsonLines(out);
  return out.str();
}

// Widening 0.1f directly would print 0.10000000149011612; going through the text "0.1" gives the
// double that prints as 0.1.
Json Trace::floatValue(float value) {
  // fmt prints the shortest decimal that reads back as the same float; as a double it then
  // prints the same way.
  std::string text = fmt::format("{}", value);
  char* end = nullptr;
  double d = std::strtod(text.c_str(), &end);
  return Json(d);
}

}  // namespace sim
