#pragma once
// A civil date and time without zone (what a wall clock reads), with the
// parser used for the server's date texts and the formats the views show.

#include <cstdint>
#include <optional>
#include <string>
#include <string_view>

namespace wsnet {

struct NDateTime {
  int year = 1970;
  int month = 1;
  int day = 1;
  int hour = 0;
  int minute = 0;
  int second = 0;

  // "yyyy-MM-dd HH:mm:ss", "yyyy/MM/dd HH:mm:ss", an ISO "T" form, a date
  // alone, or "MM/dd/yyyy HH:mm:ss"; none for anything else or a date that
  // does not exist.
  [[nodiscard]] static std::optional<NDateTime> Parse(std::string_view text);
  [[nodiscard]] static NDateTime FromSeconds(std::int64_t secondsSinceEpoch);
  // Seconds since 1970-01-01 00:00:00 of this wall-clock reading.
  [[nodiscard]] std::int64_t ToSeconds() const;
  [[nodiscard]] int SecondsOfDay() const { return hour * 3600 + minute * 60 + second; }
  [[nodiscard]] NDateTime Date() const { return {year, month, day, 0, 0, 0}; }

  [[nodiscard]] std::string Format() const;           // yyyy-MM-dd HH:mm:ss
  [[nodiscard]] std::string FormatInvariant() const;  // MM/dd/yyyy HH:mm:ss

  friend bool operator==(const NDateTime&, const NDateTime&) = default;
};

}  // namespace wsnet
