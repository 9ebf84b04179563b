/*
 * Turns second counts into clock readings and countdown texts. GetUtcTime and GetLocalTime read
 * one shared DeviceClock, so a clock given to SetClock takes effect from their next call on; the
 * text functions are plain arithmetic on their argument.
 */
#include "net/NCommonHelper.h"

#include <cstdio>

namespace wsnet {

namespace {

DeviceClock& ClockSlot() {
  static DeviceClock clock = DeviceClock::System();
  return clock;
}

std::string TwoDigits(std::int64_t v) {
  char buffer[24];
  std::snprintf(buffer, sizeof buffer, "%02lld", static_cast<long long>(v));
  return buffer;
}

}  // namespace

void NCommonHelper::SetClock(DeviceClock clock) {
  ClockSlot() = std::move(clock);
}

const DeviceClock& NCommonHelper::Clock() {
  return ClockSlot();
}

NDateTime NCommonHelper::GetUtcTime() {
  return NDateTime::FromSeconds(Clock().NowUtcMs() / 1000);
}

std::string NCommonHelper::UtcNowToString(const NDateTime& utc) {
  return utc.FormatInvariant();
}

NDateTime NCommonHelper::GetLocalTime(std::int64_t unixTimeStamp, bool accurateToMilliseconds) {
  // 1970-01-01 08:00:00 read as the device's local time, to UTC, plus the
  // timestamp, back to local time: the reading of a UTC+8 clock.
  const std::int64_t startLocal = 8 * 3600;
  // On a device at UTC+8 startUtc is 28800 - 28800 = 0; at UTC+0 it is 28800. Timestamp 0 then
  // reads 08:00:00 on both, because the last line adds the offset back.
  const std::int64_t startUtc = startLocal - Clock().UtcOffsetAt(startLocal);
  const std::int64_t instantUtc = startUtc + (accurateToMilliseconds ? unixTimeStamp / 1000 : unixTimeStamp);
  return NDateTime::FromSeconds(instantUtc + Clock().UtcOffsetAt(instantUtc));
}

std::string NCommonHelper::ConvertToTime(std::int64_t time, int type) {
  std::string out;
  out.reserve(32);
  // 3661 gives "01:01:01" for type 0 and "01:01" otherwise; 59 gives "00:59" or just "00", as the
  // hour part appears only from 3600 up.
  if (time >= 3600) out += TwoDigits(time / 3600) + ":";
  out += TwoDigits(time % 3600 / 60);
  if (type == 0) out += ":" + TwoDigits(time % 60);
  return out;
}

std::string NCommonHelper::ConvertToTimeEx(std::int64_t time) {
  return TwoDigits(time / 3600) + ":" + TwoDigits(time % 3600 / 60) + ":" + TwoDigits(time % 60);
}

std::string NCommonHelper::ParseTimeSeconds(std::int64_t t, int type) {
  const auto d = std::to_string(t / 86400);
  const auto h = std::to_string(t % 86400 / 3600);
  const auto m = std::to_string(t % 3600 / 60);
  const auto s = std::to_string(t % 60);
  if (t >= 86400) return d + "d" + h + "h" + m + "min" + (type == 0 ? s + "s" : "");
  if (t >= 3600) return h + "h" + m + "min" + (type == 0 ? s + "s" : "");
  // Below one hour type no longer matters: 61 gives "1min1s" either way.
  if (t >= 60) return m + "min" + s + "s";
  return s + "s";
}

}  // namespace wsnet
