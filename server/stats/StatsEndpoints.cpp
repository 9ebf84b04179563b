/*
 * Takes in one source's figures and answers with the account's totals. Save parses and merges an
 * upload, Get writes nothing, and both end in Answer, so the two replies have the same shape.
 */
#include "server/stats/StatsEndpoints.h"

#include "server/http/RouteTable.h"
#include "server/stats/StatsBook.h"

namespace wsserver {
namespace {

// A missing source comes back empty; Get accepts that, and its "others" then equal its "stats",
// while Save refuses it.
std::string SourceOf(const RequestContext& ctx) {
  std::string source = ctx.TextOr("source", "");
  if (!source.empty() && !StatsBook::ValidSource(source)) throw FieldError("source");
  return source;
}

// "stats": the account's figures; "others": the same without the asking
// source's own, which the client adds from what it recorded itself.
HandlerResult Answer(RequestContext& ctx, DbConnection& db, const std::string& source) {
  auto reply = Replies::Success();
  reply["stats"] = StatsBook::Account(db, ctx.Player().id).ToJson();
  reply["others"] = StatsBook::Account(db, ctx.Player().id, source).ToJson();
  return {reply, false};
}

HandlerResult Save(RequestContext& ctx, DbConnection& db) {
  const std::string source = SourceOf(ctx);
  if (source.empty()) throw FieldError("source");
  std::string error;
  const auto figures = StatsFigures::Parse(ctx.Text("stats"), error);
  if (!figures) return {Replies::Error(Replies::kBadField, "stats: " + error), false};
  // The merge comes before Answer so that the reply already counts this upload.
  StatsBook::Merge(db, ctx.Player().id, source, *figures);
  HandlerResult result = Answer(ctx, db, source);
  // Answer hands back keep as false, which suits Get; the merge has to set it.
  result.keep = true;
  return result;
}

HandlerResult Get(RequestContext& ctx, DbConnection& db) {
  return Answer(ctx, db, SourceOf(ctx));
}

}  // namespace

void StatsEndpoints::Register(RouteTable& routes) {
  routes.Add(Route{.path = "/savestats.php", .needsSession = true, .dbHandler = Save});
  routes.Add(Route{.path = "/getstats.php", .needsSession = true, .dbHandler = Get, .readOnly = true});
}

}  // namespace wsserver
