/*
 * Posts one request through the server client and sorts its text reply into a GamePostReply. The
 * checks run in order: no answer, unreadable reply, success, lost session, and whatever remains is
 * a refusal. Each reply reaches done exactly once.
 */
#include "app/wiring/GamePost.h"

#include <utility>

#include "core/Log.h"
#include "net/RedPacketData.h"

namespace {
constexpr int kSessionStatus = -4;  // the server lost the session: log in again
}

void GamePost(wsnet::RedPacketData& client, const std::string& endpoint, const wsnet::JsonWriter& body,
              std::function<void(const GamePostReply&)> done) {
  client.Post("{0}" + endpoint, body.ToString(), [endpoint, done = std::move(done)](const std::string& text) {
    GamePostReply reply;
    if (text == "error") {
      wslog::Warning("[GamePost] No answer to ", endpoint);
      done(reply);
      return;
    }
    auto dict = wsnet::RedPacketData::ParseReply(text);
    if (!dict) {
      wslog::Warning("[GamePost] A malformed reply to ", endpoint);
      reply.kind = GamePostReply::Kind::Malformed;
      done(reply);
      return;
    }
    if (dict->String("result") == "success") {
      reply.kind = GamePostReply::Kind::Success;
      reply.json = dict->Dump();
      done(reply);
      return;
    }
    // A missing status counts as 0, which is not -4, so such a reply falls through to Refused.
    if (dict->Long("status").value_or(0) == kSessionStatus) {
      if (auto* live = wsnet::RedPacketData::Instance()) live->RestartLogin(*dict);
      reply.kind = GamePostReply::Kind::SessionLost;
      done(reply);
      return;
    }
    reply.kind = GamePostReply::Kind::Refused;
    reply.message = dict->String("retMsg").value_or("");
    done(reply);
  });
}
