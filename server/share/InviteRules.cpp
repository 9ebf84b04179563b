/*
 * Loads the invitation settings over their defaults, then checks the combined result, and builds
 * share links from it. ParseInviteRules stops at the first fault, naming it in error, and may
 * leave out partly overwritten, so a caller must drop out after false. LinkFor relies on the
 * placeholder check made there.
 */
#include "server/share/InviteRules.h"

namespace wsserver {
namespace {

using Json = nlohmann::ordered_json;

template <typename T>
bool Read(const Json& obj, const char* key, T& out, std::string& error) {
  // A missing or null key keeps the default already held in out and counts as success.
  auto it = obj.find(key);
  if (it == obj.end() || it->is_null()) return true;
  try {
    out = it->template get<T>();
    return true;
  } catch (const nlohmann::json::exception&) {
    error = std::string("config: invite.") + key + " has the wrong type";
    return false;
  }
}

}  // namespace

std::string InviteRules::LinkFor(const std::string& code) const {
  std::string link = shareLink;
  static const std::string kField = "{code}";
  // The search resumes behind the inserted code, so a code that itself holds the placeholder is
  // not expanded again and the loop ends.
  for (auto at = link.find(kField); at != std::string::npos; at = link.find(kField, at + code.size()))
    link.replace(at, kField.size(), code);
  return link;
}

bool ParseInviteRules(const Json& root, InviteRules& out, std::string& error) {
  auto it = root.find("invite");
  if (it == root.end() || it->is_null()) return true;
  if (!it->is_object()) return error = "config: invite is not an object", false;
  const Json& s = *it;
  if (!Read(s, "shareLink", out.shareLink, error) || !Read(s, "bindPrize", out.bindPrize, error) ||
      !Read(s, "bindAgeLimitSeconds", out.bindAgeLimitSeconds, error) ||
      !Read(s, "boardEventType", out.boardEventType, error) ||
      !Read(s, "boardEventId", out.boardEventId, error) ||
      !Read(s, "effectiveBoards", out.effectiveBoards, error) ||
      !Read(s, "effectiveVideos", out.effectiveVideos, error) ||
      !Read(s, "commissionPermille", out.commissionPermille, error) ||
      !Read(s, "commissionHoldSeconds", out.commissionHoldSeconds, error))
    return false;
  if (out.bindPrize < 0 || out.bindAgeLimitSeconds < 0 || out.effectiveBoards < 0 ||
      out.effectiveVideos < 0 || out.commissionHoldSeconds < 0)
    return error = "config: invite holds a negative amount", false;
  // 100 gives a tenth of an earning, 1000 all of it.
  if (out.commissionPermille < 0 || out.commissionPermille > 1000)
    return error = "config: invite.commissionPermille must lie in 0..1000", false;
  if (out.shareLink.find("{code}") == std::string::npos)
    return error = "config: invite.shareLink must contain {code}", false;
  return true;
}

}  // namespace wsserver
