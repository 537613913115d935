/*
 * Parses a time by fixed positions: date and clock fields first, then their separators, an
 * optional fraction and a required zone. Any mismatch gives none, including text left over at the
 * end. The result is the day count turned into seconds, moved to UTC by the offset, with the
 * milliseconds added last.
 */
#include "app/IsoTime.h"

#include <chrono>
#include <cstddef>

namespace app {

namespace {

// Reads exactly `count` digits at `pos`.
std::optional<int> Digits(std::string_view text, std::size_t pos, std::size_t count) {
  // Text that is too short fails here, so callers may ask for any position without checking the
  // length.
  if (pos + count > text.size()) return std::nullopt;
  int value = 0;
  for (std::size_t i = pos; i < pos + count; ++i) {
    if (text[i] < '0' || text[i] > '9') return std::nullopt;
    value = value * 10 + (text[i] - '0');
  }
  return value;
}

bool At(std::string_view text, std::size_t pos, char c) {
  return pos < text.size() && text[pos] == c;
}

}  // namespace

std::optional<std::int64_t> IsoTime::parseUtcMillis(std::string_view text) {
  auto year = Digits(text, 0, 4);
  auto month = Digits(text, 5, 2);
  auto day = Digits(text, 8, 2);
  auto hour = Digits(text, 11, 2);
  auto minute = Digits(text, 14, 2);
  auto second = Digits(text, 17, 2);
  if (!year || !month || !day || !hour || !minute || !second) return std::nullopt;
  if (!At(text, 4, '-') || !At(text, 7, '-') || !(At(text, 10, 'T') || At(text, 10, 't')) ||
      !At(text, 13, ':') || !At(text, 16, ':')) {
    return std::nullopt;
  }
  if (*hour > 23 || *minute > 59 || *second > 59) return std::nullopt;
  const std::chrono::year_month_day date{std::chrono::year(*year),
                                         std::chrono::month(static_cast<unsigned>(*month)),
                                         std::chrono::day(static_cast<unsigned>(*day))};
  // Rejects days the calendar lacks, such as 30 February or 29 February outside a leap year.
  if (!date.ok()) return std::nullopt;

  // The length of "YYYY-MM-DDTHH:MM:SS".
  std::size_t pos = 19;
  std::int64_t millis = 0;
  if (At(text, pos, '.')) {
    ++pos;
    std::size_t digits = 0;
    std::int64_t scale = 100;
    while (pos < text.size() && text[pos] >= '0' && text[pos] <= '9') {
      // For ".0456" the digits add 0, 40, 5 and 0, giving 45; for ".5" the result is 500.
      millis += (text[pos] - '0') * scale;  // digits past the millisecond add nothing
      scale /= 10;
      ++pos;
      ++digits;
    }
    if (digits == 0) return std::nullopt;
  }

  std::int64_t offsetMinutes = 0;
  if (At(text, pos, 'Z') || At(text, pos, 'z')) {
    ++pos;
  } else if (At(text, pos, '+') || At(text, pos, '-')) {
    const int sign = text[pos] == '-' ? -1 : 1;
    auto offHour = Digits(text, pos + 1, 2);
    auto offMinute = Digits(text, pos + 4, 2);
    if (!offHour || !At(text, pos + 3, ':') || !offMinute || *offHour > 23 || *offMinute > 59) {
      return std::nullopt;
    }
    offsetMinutes = sign * (*offHour * 60 + *offMinute);
    pos += 6;
  } else {
    return std::nullopt;
  }
  if (pos != text.size()) return std::nullopt;

  const auto days = std::chrono::sys_days(date).time_since_epoch().count();
  const std::int64_t seconds =
      static_cast<std::int64_t>(days) * 86400 + *hour * 3600 + *minute * 60 + *second;
  // Local time is ahead of UTC by a positive offset, so it is subtracted:
  // 1970-01-01T05:30:00+05:30 is 19800 - 330 * 60 = 0. The fraction counts forward before 1970
  // too: 1969-12-31T23:59:59.250Z gives -1000 + 250 = -750.
  return (seconds - offsetMinutes * 60) * 1000 + millis;
}

}  // namespace app
