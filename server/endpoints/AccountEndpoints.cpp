/*
 * Links players to WeChat union ids. BindWeixin claims the id in union_bindings, then copies it
 * with the profile fields to the player's row, which is what QueryAuthentication reads. The
 * result's second value is true only after the binding was written.
 */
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
  // The binding table's key holds one union id to one player even when two
  // server processes bind it at the same moment: the second insert waits for
  // the first and then finds its row.
  const bool inserted = !db.Query(
                             "INSERT INTO union_bindings (app_id, union_id, player_id) VALUES (?, ?, ?) "
                             "ON CONFLICT (app_id, union_id) DO NOTHING RETURNING player_id",
                             {player.appId, unionId, player.id})
                             .empty();
  // The id was taken already. If this player holds it, the call goes on and refreshes the profile,
  // so a repeated binding succeeds; another owner, or a row gone by now, is refused.
  if (!inserted) {
    const auto owner = db.Query("SELECT player_id FROM union_bindings WHERE app_id = ? AND union_id = ?",
                                {player.appId, unionId});
    if (owner.empty() || owner[0][0].Int() != player.id)
      return {Replies::Error(Replies::kMessage, "This WeChat account is already bound to another player."),
              false};
  }
  // Drops the player's earlier ids in this app, so the player keeps one and the old id can be
  // bound by someone else. It runs after the ownership check so that a refusal leaves the earlier
  // binding alone.
  db.Query("DELETE FROM union_bindings WHERE app_id = ? AND player_id = ? AND union_id <> ?",
           {player.appId, player.id, unionId});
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
