/*
 * Builds the statistics recorder and gives it what it needs from outside: a file path, translated
 * texts, the daily streak and a server to post to. Game events reach the recorder from the
 * word-search controller, and its posts pass through Server to the client, whose replies come back
 * as either JSON or a short failure text. The recorder holds a raw pointer to Server, and the
 * home-screen hook holds one to the recorder, which fixes the order of teardown.
 */
#include "app/wiring/StatsWiring.h"

#include "app/wiring/GamePost.h"

#include "config/LocalizeUtil.h"
#include "core/Log.h"
#include "game/WordSearchController.h"
#include "game/daily/DailyPuzzle.h"
#include "game/screens/SettingsPanel.h"
#include "game/screens/UIHome.h"
#include "game/stats/IStatsServer.h"
#include "game/stats/StatsAccount.h"
#include "game/stats/StatsRecorder.h"
#include "net/RedPacketData.h"

// The statistics endpoints through the server client's enciphered posts.
class StatsWiring::Server final : public game::IStatsServer {
 public:
  explicit Server(wsnet::RedPacketData* client) : m_client(client) {}

  // Posting needs a client, a session id and no ban on sending. The null test comes first because
  // the other two use the client.
  [[nodiscard]] bool Ready() const override {
    return m_client != nullptr && m_client->GetSid().has_value() && !m_client->BanSendHttp();
  }

  // Reports through done: JSON with an empty text on success, no JSON with a reason otherwise.
  // When not ready, done runs before Post returns, so a caller must have its own state in order
  // before calling.
  void Post(const std::string& endpoint, const Fields& fields, Done done) override {
    if (!Ready()) {
      done(std::nullopt, "offline");
      return;
    }
    wsnet::JsonWriter w = m_client->CommonJson();
    for (const auto& [key, value] : fields) w.Add(key, value);
    GamePost(*m_client, endpoint, w, [done = std::move(done)](const GamePostReply& reply) {
      switch (reply.kind) {
        case GamePostReply::Kind::Success: done(reply.json, ""); return;
        case GamePostReply::Kind::NoAnswer: done(std::nullopt, "no answer"); return;
        case GamePostReply::Kind::Malformed: done(std::nullopt, "malformed reply"); return;
        // A lost session is reported like a refusal. A reply with the message "limit" arrives as
        // "refused: limit".
        case GamePostReply::Kind::SessionLost:
        case GamePostReply::Kind::Refused: done(std::nullopt, "refused: " + reply.message); return;
      }
    });
  }

 private:
  wsnet::RedPacketData* m_client;
};

StatsWiring::StatsWiring(const AppServices& services, const game::DailyPuzzle* daily)
    : m_server(std::make_unique<Server>(services.client)) {
  // Evaluated on each call, so it follows the puzzle as it changes. The pair is the current
  // streak, then the best one: 4 days now and a best of 9 give (4, 9). No puzzle, no entry for
  // today or a disabled one gives no value, which is different from a streak of 0.
  auto streak = [daily]() -> std::optional<std::pair<std::int64_t, std::int64_t>> {
    if (daily == nullptr || !daily->Today() || !daily->Today()->enabled) return std::nullopt;
    return std::make_pair(daily->Today()->streak, daily->Today()->bestStreak);
  };
  m_recorder = std::make_unique<game::StatsRecorder>(
      services.DataDir() + "/statistics.json",
      [](const std::string& key, const std::vector<std::string>& args) { return LocalizeUtil::GetText(key, args); },
      streak, m_server.get());
  // Instance() is called only after Exists() says there is a controller; without one the recorder
  // is still built but is not attached to game events.
  if (auto* controller = game::WordSearchController::Exists() ? game::WordSearchController::Instance() : nullptr)
    m_recorder->Attach(*controller);
  game::StatsRecorder* recorder = m_recorder.get();
  m_hooks.Set(&game::UIHome::SetOpenStatistics, std::function<void()>([recorder] { recorder->OpenPanel(); }));
  recorder->Sync();
  // The settings panel's texts.
  m_hooks.Set(&game::SettingsPanel::SetTexts,
              game::SettingsPanel::Texts([](const std::string& key) { return LocalizeUtil::GetText(key); }));
}

StatsWiring::~StatsWiring() {
  // The order follows the raw pointers: the home-screen hook uses the recorder, and the recorder
  // uses the server.
  m_hooks.RestoreAll();
  m_recorder.reset();
  m_server.reset();
}

nlohmann::json StatsWiring::State() const {
  // The top-level counts come from the account statistics; the recorder's own Stats() go under
  // "device", so the two can be compared.
  const auto s = m_recorder->AccountStats();
  nlohmann::json times = nlohmann::json::object();
  for (const auto& [difficulty, t] : s.TimesByDifficulty())
    times[difficulty] = {{"boards", t.boards}, {"best", t.bestSeconds}, {"average", t.AverageSeconds()}};
  const auto& account = m_recorder->Account();
  return {{"boards", s.BoardsCompleted()},
          {"words", s.WordsFound()},
          {"hints", s.HintsUsed()},
          {"times", times},
          {"device", {{"boards", m_recorder->Stats().BoardsCompleted()}, {"words", m_recorder->Stats().WordsFound()}}},
          {"account", {{"known", account.Known()}, {"busy", account.Busy()}, {"failure", account.Failure()}}}};
}
