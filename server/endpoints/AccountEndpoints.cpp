#include "server/endpoints/AccountEndpoints.h"

#include "server/http/RouteTable.h"

namespace wsserver {
namespace {

HandlerResult QueryAuthentication(RequestContext& ctx, DbConnection& db) {
  const std::string appId = ctx.Text("appId");
  const std::string unionId = ctx.Text("unionId");
  const bool bound =
      !unionId.empty() &&
      !db.Query("SELECT 1 FROM players WHERE app_id = ? AND union_id = ?", {appId, unionId}).empty();
  auto reply = Replies::Success();
  reply["isAuth"] = bound;
  return {reply, false};
}

HandlerResult BindWeixin(RequestContext& ctx, DbConnection& db) {
  const std::string unionId = ctx.Text("unionId");
  const std::string nickname = ctx.TextOr("nickname", "");
  const std::string headImgUrl = ctx.TextOr("headImgUrl", "");
  const std::string openId = ctx.TextOr("openId", "");
  if (unionId.empty()) throw FieldError("unionId");
  const auto& player = ctx.Player();
  const auto other = db.Query("SELECT id FROM players WHERE app_id = ? AND union_id = ? AND id <> ?",
                              {player.appId, unionId, player.id});
  if (!other.empty())
    return {Replies::Error(Replies::kMessage, "This WeChat account is already bound to another player."),
            false};
  db.Query("UPDATE players SET union_id = ?, nickname = ?, head_img_url = ?, open_id = ? WHERE id = ?",
           {unionId, nickname, headImgUrl, openId, player.id});
  return {Replies::Success(), true};
}

}  // namespace

void AccountEndpoints::Register(RouteTable& routes) {
  routes.Add(Route{.path = "/queryauthentication.php", .dbHandler = QueryAuthentication, .readOnly = true});
  routes.Add(Route{"/bindweixin.php", true, false, BindWeixin, {}});
}

}  // namespace wsserver
