/*
 * Joins the daily puzzle to the server client, the home screen and the game board. The puzzle
 * sends its requests through the nested Server, which turns each kind of reply into one callback
 * with a body, a message and a flag. The home screen reads and opens the puzzle through a hooked
 * source, and the board's state event is passed on to it. Both hold a raw pointer to the puzzle,
 * so the destructor cuts them off before freeing it.
 */
#include "app/wiring/DailyWiring.h"

#include "app/wiring/GamePost.h"

#include "config/LocalizeUtil.h"
#include "core/Log.h"
#include "game/WordSearchController.h"
#include "game/daily/DailyBoard.h"
#include "game/daily/DailyPuzzle.h"
#include "game/screens/UIHome.h"
#include "net/RedPacketData.h"

// The daily endpoints through the server client's enciphered posts.
class DailyWiring::Server final : public game::IDailyServer {
 public:
  explicit Server(wsnet::RedPacketData* client) : m_client(client) {}

  [[nodiscard]] bool Ready() const override {
    // The null test comes first because the other two go through the pointer.
    return m_client != nullptr && m_client->GetSid().has_value() && !m_client->BanSendHttp();
  }

  void Post(const std::string& endpoint, const Fields& fields, Done done) override {
    if (!Ready()) {
      // Here done runs before Post returns, so a caller must be ready for an immediate answer.
      done(std::nullopt, LocalizeUtil::GetText("daily_offline"), true);
      return;
    }
    wsnet::JsonWriter w = m_client->CommonJson();
    for (const auto& [key, value] : fields) w.Add(key, value);
    GamePost(*m_client, endpoint, w, [done = std::move(done)](const GamePostReply& reply) {
      // The flag is true when no usable answer came (no reply, lost session, malformed body) and
      // false when the server did answer, be it success or refusal. A refusal with an empty
      // message falls back to the "daily_failed" text.
      switch (reply.kind) {
        case GamePostReply::Kind::Success: done(reply.json, "", false); return;
        case GamePostReply::Kind::NoAnswer:
        case GamePostReply::Kind::SessionLost: done(std::nullopt, LocalizeUtil::GetText("daily_offline"), true); return;
        case GamePostReply::Kind::Malformed: done(std::nullopt, LocalizeUtil::GetText("daily_failed"), true); return;
        case GamePostReply::Kind::Refused:
          // The server's refusals are written for the player.
          done(std::nullopt, reply.message.empty() ? LocalizeUtil::GetText("daily_failed") : reply.message, false);
          return;
      }
    });
  }

 private:
  // Not owned, and null when the services hold no client; Ready() has to pass before it is used.
  wsnet::RedPacketData* m_client;
};

// The puzzle takes a reference to the server, so m_server must stay declared before m_puzzle: it
// is then built first and destroyed last.
DailyWiring::DailyWiring(const AppServices& services)
    : m_server(std::make_unique<Server>(services.client)),
      m_puzzle(std::make_unique<game::DailyPuzzle>(
          *m_server, [](const std::string& key, const std::vector<std::string>& args) {
            return LocalizeUtil::GetText(key, args);
          })) {
  game::DailyPuzzle* puzzle = m_puzzle.get();
  m_hooks.Set(&game::UIHome::SetDailySource, game::UIHome::DailySource{
                                                  [puzzle] {
                                                    puzzle->KeepFresh();
                                                    return puzzle->CardState();
                                                  },
                                                  [puzzle] { puzzle->Open(); }});
  // Connected only if the controller exists at this moment; one created later is not picked up.
  if (auto* controller = game::WordSearchController::Exists() ? game::WordSearchController::Instance() : nullptr)
    m_boardState = controller->OnBoardStateChanged.Connect([puzzle] { puzzle->OnBoardStateChanged(); });
  // Comes last, so the card source and the board event are in place before the first request.
  puzzle->Refresh();
}

DailyWiring::~DailyWiring() {
  // Both callers are detached before the puzzle is freed, since their lambdas hold its raw
  // pointer.
  m_hooks.RestoreAll();
  m_boardState.Disconnect();
  m_puzzle.reset();
}

nlohmann::json DailyWiring::State() const {
  nlohmann::json state = {{"card", m_puzzle->CardState().value_or("")}, {"busy", m_puzzle->Busy()}};
  // These fields are left out entirely until there is a puzzle for today, and the ranking's
  // likewise.
  if (const auto& today = m_puzzle->Today()) {
    state["enabled"] = today->enabled;
    state["day"] = today->day;
    state["state"] = today->state;
    state["seconds"] = today->seconds;
    state["streak"] = today->streak;
    state["bestStreak"] = today->bestStreak;
  }
  if (const auto& ranking = m_puzzle->LastRanking()) {
    state["place"] = ranking->place;
    nlohmann::json top = nlohmann::json::array();
    for (const auto& row : ranking->top) top.push_back({{"place", row.place}, {"seconds", row.seconds}});
    state["top"] = top;
  }
  // The letters of the daily board in play, to compare clients cell by cell.
  auto* controller = game::WordSearchController::Exists() ? game::WordSearchController::Instance() : nullptr;
  // A day of 0 means that the board in play is not a daily one, and no letters are reported.
  if (controller != nullptr && controller->DailyDay() != 0 && controller->ActiveBoard)
    state["letters"] = game::DailyBoard::Letters(*controller->ActiveBoard);
  return state;
}
