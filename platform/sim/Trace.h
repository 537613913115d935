#pragma once

#include <cstdint>
#include <functional>
#include <iosfwd>
#include <memory>
#include <nlohmann/json.hpp>
#include <string>
#include <string_view>
#include <vector>

namespace sim {

using Json = nlohmann::ordered_json;

// One thing that happened during a run.
struct TraceRecord {
  std::int64_t frame = 0;            // frames begun so far; 0 before the first frame
  std::int64_t tTenThousandths = 0;  // device real time since launch, in 1/10000 s
  std::string type;
  Json members = Json::object();  // in the order they were given

  double t() const { return static_cast<double>(tTenThousandths) / 10000.0; }
  // A member, or null when absent.
  const Json& operator[](const std::string& key) const;
  // The JSON Lines form, without the newline:
  // {"frame":F,"t":T.TTTT,"type":"...",<members in order>}
  std::string line() const;
};

// The run's records, in the order things happened. Records can be kept (tests, summaries),
// streamed to a sink as JSON Lines (the runner), or both. Output is byte-identical for identical
// runs: no addresses, no wall clock, no unordered iteration.
class Trace {
 public:
  explicit Trace(bool enabled = true);
  // Not moved: the line serializer holds a reference to buffer_.
  Trace(const Trace&) = delete;
  Trace& operator=(const Trace&) = delete;

  // Disabled: add() does nothing (no record kept, nothing written).
  bool enabled() const { return enabled_; }
  void setEnabled(bool enabled) { enabled_ = enabled; }
  // Whether records are kept in memory (default true). The runner may turn it off when it only
  // streams.
  void setKeepRecords(bool keep) { keep_ = keep; }
  // Off, the services keep no copies of their own either (log lines, analytics and attribution
  // events): a long run then holds no more than a short one. Toasts stay: the window shows them.
  bool keepsRecords() const { return keep_; }
  // Every record is written to `sink` as one JSON line as it is added (null: none). The stream
  // must outlive the trace or be detached.
  void setSink(std::ostream* sink) { sink_ = sink; }
  // Called for every record as it is added (e.g. a run summary).
  void addObserver(std::function<void(const TraceRecord&)> observer);

  // The engine sets where in the run we are; later records carry it.
  void setPosition(std::int64_t frame, std::int64_t tTenThousandths) {
    frame_ = frame;
    t_ = tTenThousandths;
  }
  std::int64_t frame() const { return frame_; }

  // Adds a record of `type` with `members` (a JSON object; null counts as no members).
  void add(std::string_view type, Json members = Json::object());

  const std::vector<TraceRecord>& records() const { return records_; }
  std::vector<TraceRecord> ofType(std::string_view type) const;
  std::size_t count(std::string_view type) const;
  std::size_t count(std::string_view type,
                    const std::function<bool(const TraceRecord&)>& predicate) const;
  void clear() { records_.clear(); }

  // Every kept record as JSON Lines (one record a line, each ending in '\n').
  void writeJsonLines(std::ostream& out) const;
  std::string jsonLines() const;

  // Appends a record's JSON line (no newline) to `out`.
  static void appendLine(std::string& out, std::int64_t frame, std::int64_t tTenThousandths,
                         std::string_view type, const Json& members);
  using LineSerializer = nlohmann::detail::serializer<Json>;
  // A float as the JSON number with its shortest exact decimal (0.1f -> 0.1, not 0.1000000015).
  static Json floatValue(float value);

 private:
  bool enabled_;
  bool keep_ = true;
  std::ostream* sink_ = nullptr;
  std::int64_t frame_ = 0;
  std::int64_t t_ = 0;
  std::vector<TraceRecord> records_;
  std::vector<std::function<void(const TraceRecord&)>> observers_;
  std::string buffer_;
  // Writes into buffer_; kept because building one allocates (its output and indent buffers).
  std::unique_ptr<LineSerializer> bufferSerializer_;

  static void appendLine(std::string& out, LineSerializer& serializer, std::int64_t frame,
                         std::int64_t tTenThousandths, std::string_view type, const Json& members);
};

}  // namespace sim
