/*
 * Reads typed fields from the decoded request body. The plain getters throw FieldError with the
 * key as its text; the Or variants return their fallback for a missing or null field and otherwise
 * hand over to the plain getter.
 */
#include "server/http/RequestContext.h"

namespace wsserver {
namespace {

// Request fields are short; anything longer is refused rather than stored.
constexpr std::size_t kMaxText = 512;

}  // namespace

// An integer is accepted where text is expected and returned as its string form. A text of 512
// bytes passes, one of 513 throws.
std::string RequestContext::Text(const char* key) const {
  auto v = body.Get(key);
  if (v.GetKind() != wsnet::ReplyValue::Kind::Text && v.GetKind() != wsnet::ReplyValue::Kind::Integer)
    throw FieldError(key);
  auto s = v.AsString();
  if (!s || s->size() > kMaxText) throw FieldError(key);
  return *s;
}

std::int64_t RequestContext::Int(const char* key) const {
  auto v = body.Long(key);
  if (!v) throw FieldError(key);
  return *v;
}

bool RequestContext::Bool(const char* key) const {
  auto v = body.Bool(key);
  if (!v) throw FieldError(key);
  return *v;
}

// A field that is present but malformed or too long still throws; the fallback does not hide it.
std::string RequestContext::TextOr(const char* key, const std::string& fallback) const {
  auto v = body.Get(key);
  if (v.IsMissing() || v.IsNull()) return fallback;
  return Text(key);
}

std::int64_t RequestContext::IntOr(const char* key, std::int64_t fallback) const {
  auto v = body.Get(key);
  if (v.IsMissing() || v.IsNull()) return fallback;
  return Int(key);
}

bool RequestContext::BoolOr(const char* key, bool fallback) const {
  auto v = body.Get(key);
  if (v.IsMissing() || v.IsNull()) return fallback;
  return Bool(key);
}

}  // namespace wsserver
