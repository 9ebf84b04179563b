/*
 * Keeps the invitation data in static members, so it outlives the views that read it. SetShareData
 * rebuilds the friend list from a reply, and the other setters here overwrite the codes and the
 * link. Each of them raises ViewRefresh only after storing, so that a subscriber reads the new
 * values.
 */
#include "activities/share/ShareData.h"

#include <algorithm>

#include "net/envelope/ReplyDict.h"

void ShareData::SetShareData(const std::vector<wsnet::ReplyValue>& list) {
  s_friends.clear();
  for (const auto& value : list) {
    const auto item = value.AsMap();
    // Entries that are not maps are dropped, so the list can be shorter than the reply's.
    if (!item) continue;
    ShareModule m;
    m.addTime = item->String("addTime").value_or("");
    const auto name = item->Get("nickname");
    m.nickName = name.IsMissing() || name.IsNull() ? "" : name.AsString().value_or("");
    // The text "True" counts, and so does a JSON true (whose text form is "True"); "true" or 1 do not.
    const auto effective = item->Get("effective");
    const bool yes = effective.GetKind() == wsnet::ReplyValue::Kind::Boolean
                         ? effective.AsBool().value_or(false)
                         : effective.AsString().value_or("") == "True";
    m.effective = yes ? kEffective : kNotEffective;
    s_friends.push_back(std::move(m));
  }
  ViewRefresh.Invoke();
}

const std::vector<ShareModule>& ShareData::GetShareData() {
  return s_friends;
}

int ShareData::GetEffectiveNum() {
  return static_cast<int>(std::count_if(s_friends.begin(), s_friends.end(),
                                        [](const ShareModule& m) { return m.effective == kEffective; }));
}

void ShareData::SetInviteData(std::string inviteCode, std::string parentInviteCode, std::string wxshareLink) {
  s_inviteCode = std::move(inviteCode);
  s_parentInviteCode = std::move(parentInviteCode);
  s_wxshareLink = std::move(wxshareLink);
  ViewRefresh.Invoke();
}

void ShareData::SetParentInviteCode(std::string code) {
  s_parentInviteCode = std::move(code);
  ViewRefresh.Invoke();
}

// Turns "a=1&b=2" into "a=1%26b=2"; CreateQRUtil turns it back before encoding, but caches the
// picture under this escaped form.
std::string ShareData::EscapedShareLink() {
  std::string out;
  for (char c : s_wxshareLink) out += c == '&' ? std::string("%26") : std::string(1, c);
  return out;
}

// Raises no ViewRefresh, so a view that is open keeps its texts until something else refreshes it.
void ShareData::Clear() {
  s_friends.clear();
  s_bingInvitePrize = 0;
  s_inviteCode.clear();
  s_parentInviteCode.clear();
  s_wxshareLink.clear();
}
