/*
 * Converts between date texts, civil fields and a count of seconds, without ever applying a zone.
 * Parse walks the text once, with ReadNumber and Expect moving a shared position, and checks the
 * finished fields with Valid at the end. FromSeconds and ToSeconds undo each other for existing
 * dates.
 */
#include "net/NDateTime.h"

#include <chrono>
#include <cstdio>

namespace wsnet {

namespace {

// Reads up to maxDigits digits (at least one).
bool ReadNumber(std::string_view text, std::size_t& pos, int maxDigits, int& out) {
  int digits = 0;
  int value = 0;
  // The digit limit leaves surplus digits unread for the caller's next check to refuse: an hour
  // "123:" reads as 12, then Expect finds '3' instead of ':'. It also keeps value far from
  // overflow.
  while (pos < text.size() && digits < maxDigits && text[pos] >= '0' && text[pos] <= '9') {
    value = value * 10 + (text[pos] - '0');
    ++pos;
    ++digits;
  }
  out = value;
  return digits > 0;
}

bool Expect(std::string_view text, std::size_t& pos, char c) {
  if (pos < text.size() && text[pos] == c) {
    ++pos;
    return true;
  }
  return false;
}

bool Valid(const NDateTime& t) {
  using namespace std::chrono;
  const year_month_day ymd{year{t.year}, month{static_cast<unsigned>(t.month)},
                           day{static_cast<unsigned>(t.day)}};
  // ymd.ok() knows month lengths and leap years, so 2023-02-29 fails while 2024-02-29 passes. A
  // leap second (60) is refused.
  return t.year >= 1 && t.year <= 9999 && ymd.ok() && t.hour >= 0 && t.hour < 24 && t.minute >= 0 &&
         t.minute < 60 && t.second >= 0 && t.second < 60;
}

}  // namespace

std::optional<NDateTime> NDateTime::Parse(std::string_view text) {
  while (!text.empty() && text.front() == ' ') text.remove_prefix(1);
  while (!text.empty() && text.back() == ' ') text.remove_suffix(1);
  NDateTime t;
  std::size_t pos = 0;
  int first = 0;
  const std::size_t start = pos;
  if (!ReadNumber(text, pos, 4, first)) return std::nullopt;
  // The digit count, not the value, picks the form: "2024-03-05" starts with the year, "3/5/2024"
  // with the month.
  if (pos - start == 4) {
    t.year = first;
    // The separator found here must come again after the month, so "2024-03/05" is refused. '\0'
    // stands for the end of the text, which refuses a lone "2024".
    const char sep = pos < text.size() ? text[pos] : '\0';
    if (sep != '-' && sep != '/') return std::nullopt;
    ++pos;
    if (!ReadNumber(text, pos, 2, t.month) || !Expect(text, pos, sep) || !ReadNumber(text, pos, 2, t.day)) {
      return std::nullopt;
    }
  } else {
    t.month = first;
    if (!Expect(text, pos, '/') || !ReadNumber(text, pos, 2, t.day) || !Expect(text, pos, '/'))
      return std::nullopt;
    const std::size_t yearStart = pos;
    if (!ReadNumber(text, pos, 4, t.year) || pos - yearStart != 4) return std::nullopt;
  }
  if (pos < text.size()) {
    if (text[pos] != ' ' && text[pos] != 'T') return std::nullopt;
    ++pos;
    if (!ReadNumber(text, pos, 2, t.hour) || !Expect(text, pos, ':') || !ReadNumber(text, pos, 2, t.minute)) {
      return std::nullopt;
    }
    // Seconds may be left out: "10:30" keeps second at 0. Once the second colon is there, digits
    // must follow, so "10:30:" fails.
    if (Expect(text, pos, ':') && !ReadNumber(text, pos, 2, t.second)) return std::nullopt;
    // Anything left over, such as a fraction or a zone suffix, refuses the whole text.
    if (pos != text.size()) return std::nullopt;
  }
  if (!Valid(t)) return std::nullopt;
  return t;
}

std::int64_t NDateTime::ToSeconds() const {
  const std::chrono::year_month_day ymd{std::chrono::year{year},
                                        std::chrono::month{static_cast<unsigned>(month)},
                                        std::chrono::day{static_cast<unsigned>(day)}};
  // The date must exist for the day count to mean anything; 1970-01-02 00:00:01 gives 1 * 86400 +
  // 1 = 86401.
  const std::chrono::sys_days days(ymd);
  return static_cast<std::int64_t>(days.time_since_epoch().count()) * 86400 + SecondsOfDay();
}

NDateTime NDateTime::FromSeconds(std::int64_t secondsSinceEpoch) {
  using namespace std::chrono;
  std::int64_t days = secondsSinceEpoch / 86400;
  std::int64_t rest = secondsSinceEpoch % 86400;
  // Division truncates towards zero, so times before 1970 need a borrowed day: -1 gives days 0 and
  // rest -1, corrected to day -1 and 86399, which is 1969-12-31 23:59:59.
  if (rest < 0) {
    rest += 86400;
    --days;
  }
  const year_month_day ymd{sys_days{std::chrono::days{days}}};
  NDateTime t;
  t.year = static_cast<int>(ymd.year());
  t.month = static_cast<int>(static_cast<unsigned>(ymd.month()));
  t.day = static_cast<int>(static_cast<unsigned>(ymd.day()));
  t.hour = static_cast<int>(rest / 3600);
  t.minute = static_cast<int>(rest % 3600 / 60);
  t.second = static_cast<int>(rest % 60);
  return t;
}

std::string NDateTime::Format() const {
  char buffer[40];
  std::snprintf(buffer, sizeof buffer, "%04d-%02d-%02d %02d:%02d:%02d", year, month, day, hour, minute,
                second);
  return buffer;
}

std::string NDateTime::FormatInvariant() const {
  char buffer[40];
  std::snprintf(buffer, sizeof buffer, "%02d/%02d/%04d %02d:%02d:%02d", month, day, year, hour, minute,
                second);
  return buffer;
}

}  // namespace wsnet
