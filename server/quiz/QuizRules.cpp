#include "server/quiz/QuizRules.h"

namespace wsserver {
namespace {

using Json = nlohmann::ordered_json;

bool ReadInt(const Json& obj, const char* key, std::int64_t& out, std::int64_t min, std::int64_t max,
             std::string& error) {
  auto it = obj.find(key);
  if (it == obj.end() || it->is_null()) return true;
  if (!it->is_number_integer()) {
    error = std::string("config: quiz.") + key + " is not an integer";
    return false;
  }
  const auto v = it->get<std::int64_t>();
  if (v < min || v > max) {
    error = std::string("config: quiz.") + key + " is out of range";
    return false;
  }
  out = v;
  return true;
}

}  // namespace

bool ParseQuizRules(const Json& root, QuizRules& out, std::string& error) {
  auto it = root.find("quiz");
  if (it == root.end() || it->is_null()) return true;
  if (!it->is_object()) {
    error = "config: quiz is not an object";
    return false;
  }
  const Json& q = *it;
  out.enabled = true;
  if (auto e = q.find("enabled"); e != q.end()) {
    if (!e->is_boolean()) return error = "config: quiz.enabled is not a boolean", false;
    out.enabled = e->get<bool>();
  }
  constexpr std::int64_t kBig = std::int64_t{1} << 40;
  if (!ReadInt(q, "periodSeconds", out.periodSeconds, 2, 366 * 86400, error) ||
      !ReadInt(q, "breakSeconds", out.breakSeconds, 0, 366 * 86400, error) ||
      !ReadInt(q, "startSecondOfDay", out.startSecondOfDay, 0, 86399, error) ||
      !ReadInt(q, "cost", out.cost, 1, kBig, error) ||
      !ReadInt(q, "countLimit", out.countLimit, 1, 1000, error) ||
      !ReadInt(q, "basePrize", out.basePrize, 0, kBig, error) ||
      !ReadInt(q, "poolPercent", out.poolPercent, 0, 100, error) ||
      !ReadInt(q, "maxNumber", out.maxNumber, 1, 9999, error) ||
      !ReadInt(q, "bucketSize", out.bucketSize, 1, 10000, error))
    return false;
  if (out.breakSeconds >= out.periodSeconds) {
    error = "config: quiz.breakSeconds leaves no time for submissions";
    return false;
  }
  if (out.BucketCount() > 100) {
    error = "config: quiz.bucketSize makes more than 100 distribution bars";
    return false;
  }
  return true;
}

}  // namespace wsserver
