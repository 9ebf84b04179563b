/*
 * Registers the endpoint that answers with the odds built from the configuration, as a plain
 * handler that needs neither session nor database.
 */
#include "server/odds/OddsEndpoints.h"

#include "server/http/RouteTable.h"
#include "server/odds/OddsTable.h"

namespace wsserver {

void OddsEndpoints::Register(RouteTable& routes) {
  routes.Add(Route{.path = "/getoddsdata.php", .plainHandler = [](RequestContext& ctx) {
                     auto reply = Replies::Success();
                     reply["oddsList"] = OddsTable::All(ctx.services.config);
                     return reply;
                   }});
}

}  // namespace wsserver
