/*
 * Overlays the "quiz" section of the server configuration on the defaults already in the rules. It
 * first settles whether the quiz runs, then range-checks each number, and last compares fields
 * with each other. The first failure stops the parse and names the bad key, by which time earlier
 * fields may already be overwritten.
 */
#include "server/quiz/QuizRules.h"

#include "server/config/ConfigRead.h"

namespace wsserver {
namespace {
using Json = nlohmann::ordered_json;
using configread::ReadInt;
}  // namespace

bool ParseQuizRules(const Json& root, QuizRules& out, std::string& error) {
  auto it = root.find("quiz");
  // A missing or null section counts as success and leaves the rules as the caller passed them.
  if (it == root.end() || it->is_null()) return true;
  if (!it->is_object()) {
    error = "config: quiz is not an object";
    return false;
  }
  const Json& q = *it;
  // The section's presence alone switches the quiz on; "enabled": false keeps the settings but
  // turns it off.
  out.enabled = true;
  if (auto e = q.find("enabled"); e != q.end()) {
    if (!e->is_boolean()) return error = "config: quiz.enabled is not a boolean", false;
    out.enabled = e->get<bool>();
  }
  constexpr std::int64_t kBig = std::int64_t{1} << 40;
  if (!ReadInt(q, "periodSeconds", out.periodSeconds, 2, 366 * 86400, error, "quiz") ||
      !ReadInt(q, "breakSeconds", out.breakSeconds, 0, 366 * 86400, error, "quiz") ||
      !ReadInt(q, "startSecondOfDay", out.startSecondOfDay, 0, 86399, error, "quiz") ||
      !ReadInt(q, "cost", out.cost, 1, kBig, error, "quiz") ||
      !ReadInt(q, "countLimit", out.countLimit, 1, 1000, error, "quiz") ||
      !ReadInt(q, "basePrize", out.basePrize, 0, kBig, error, "quiz") ||
      !ReadInt(q, "poolPercent", out.poolPercent, 0, 100, error, "quiz") ||
      !ReadInt(q, "maxNumber", out.maxNumber, 1, 9999, error, "quiz") ||
      !ReadInt(q, "bucketSize", out.bucketSize, 1, 10000, error, "quiz"))
    return false;
  if (out.breakSeconds >= out.periodSeconds) {
    error = "config: quiz.breakSeconds leaves no time for submissions";
    return false;
  }
  // This must follow the reads, which keep bucketSize at 1 or more, because BucketCount divides by
  // it. With maxNumber 9999, a size of 100 gives 10099 / 100 = 100 bars and passes, while 50 gives
  // 200 and fails.
  if (out.BucketCount() > 100) {
    error = "config: quiz.bucketSize makes more than 100 distribution bars";
    return false;
  }
  return true;
}

}  // namespace wsserver
