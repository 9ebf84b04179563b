/*
 * Fetches the day's puzzle from an IDailyServer, turns it into the home card's line and a board
 * start, and reports the solve time back. Replies pass through ParseToday or ParseRanking, which
 * refuse malformed ones, and land in m_today and m_ranking, the state that the card and the result
 * panel read. A tap goes through Open to StartBoard or to the ranking; completing the board leads
 * through OnBoardStateChanged to SendSolve, whose reply replaces m_today. An unsent solve waits in
 * m_pending until Refresh sends it. Server callbacks may outlive the object, so each checks
 * m_alive before touching a member.
 */
#include "game/daily/DailyPuzzle.h"

#include <cctype>

#include <cmath>
#include <nlohmann/json.hpp>

#include "core/Log.h"
#include "game/WordSearchController.h"
#include "game/screens/TextPanel.h"
#include "game/screens/UIScreenController.h"

namespace game {
namespace {

using Json = nlohmann::json;

std::optional<Json> ParseObject(const std::string& text, std::string& error) {
  // The third argument turns exceptions off, so broken JSON comes back as a discarded value and is
  // reported through error, like a reply of the wrong type.
  Json j = Json::parse(text, nullptr, false);
  if (j.is_discarded() || !j.is_object()) {
    error = "the reply is not a JSON object";
    return std::nullopt;
  }
  return j;
}

bool ReadInt(const Json& j, const char* key, std::int64_t& out, std::string& error) {
  auto it = j.find(key);
  // Holds for signed and unsigned whole numbers alike; 5.0 and "5" are both refused, and out then
  // keeps its old value.
  if (it == j.end() || !it->is_number_integer()) {
    error = std::string("\"") + key + "\" is missing or not a whole number";
    return false;
  }
  out = it->get<std::int64_t>();
  return true;
}

bool ReadText(const Json& j, const char* key, std::string& out, std::string& error) {
  auto it = j.find(key);
  if (it == j.end() || !it->is_string()) {
    error = std::string("\"") + key + "\" is missing or not a text";
    return false;
  }
  out = it->get<std::string>();
  return true;
}

WordSearchController* Controller() {
  return WordSearchController::Exists() ? WordSearchController::Instance() : nullptr;
}

}  // namespace

DailyPuzzle::DailyPuzzle(IDailyServer& server, Texts texts) : m_server(server), m_texts(std::move(texts)) {}

// Callbacks hold only a weak reference to this flag. Clearing it stops a callback that runs during
// destruction; once the member is gone, lock() fails instead.
DailyPuzzle::~DailyPuzzle() {
  *m_alive = false;
}

std::string DailyPuzzle::T(const std::string& key, const std::vector<std::string>& args) const {
  return m_texts ? m_texts(key, args) : key;
}

std::string DailyPuzzle::FormatSeconds(std::int64_t seconds) {
  if (seconds < 0) seconds = 0;
  // Pads to two digits: 75 seconds give 1:15, and 3725 give 1 hour, 3725 / 60 % 60 = 2 minutes and
  // 3725 % 60 = 5 seconds, so 1:02:05.
  const auto two = [](std::int64_t v) { return (v < 10 ? "0" : "") + std::to_string(v); };
  if (seconds >= 3600)
    return std::to_string(seconds / 3600) + ":" + two(seconds / 60 % 60) + ":" + two(seconds % 60);
  return std::to_string(seconds / 60) + ":" + two(seconds % 60);
}

std::optional<DailyToday> DailyPuzzle::ParseToday(const std::string& json, std::string& error) {
  const auto j = ParseObject(json, error);
  if (!j) return std::nullopt;
  DailyToday t;
  auto enabled = j->find("enabled");
  if (enabled == j->end() || !enabled->is_boolean()) {
    error = "\"enabled\" is missing or not a boolean";
    return std::nullopt;
  }
  t.enabled = enabled->get<bool>();
  // A disabled day needs no other field, so the rest keep their defaults and are not checked.
  if (!t.enabled) return t;
  std::string seed;
  std::int64_t difficulty = 0;
  if (!ReadInt(*j, "day", t.day, error) || !ReadText(*j, "date", t.date, error) ||
      !ReadText(*j, "seed", seed, error) || !ReadText(*j, "category", t.category, error) ||
      !ReadInt(*j, "difficulty", difficulty, error) || !ReadText(*j, "state", t.state, error) ||
      !ReadInt(*j, "seconds", t.seconds, error) || !ReadInt(*j, "streak", t.streak, error) ||
      !ReadInt(*j, "bestStreak", t.bestStreak, error))
    return std::nullopt;
  // stoull would accept leading spaces and a sign, even a minus, so only digits are let through.
  // Twenty is the length of the largest 64-bit value, 18446744073709551615.
  if (seed.empty() || seed.size() > 20 || seed.find_first_not_of("0123456789") != std::string::npos) {
    error = "\"seed\" is not a decimal number";
    return std::nullopt;
  }
  try {
    // Twenty digits can still be too large: 99999999999999999999 passes the check above and throws
    // out_of_range here.
    t.seed = std::stoull(seed);
  } catch (const std::exception&) {
    error = "\"seed\" is out of range";
    return std::nullopt;
  }
  if (difficulty < 0 || difficulty > 1000 || t.day <= 0) {
    error = "\"difficulty\" or \"day\" is out of range";
    return std::nullopt;
  }
  t.difficulty = static_cast<int>(difficulty);
  if (t.state != "new" && t.state != "started" && t.state != "solved") {
    error = "\"state\" is not new, started or solved";
    return std::nullopt;
  }
  return t;
}

std::optional<DailyRanking> DailyPuzzle::ParseRanking(const std::string& json, std::string& error) {
  const auto j = ParseObject(json, error);
  if (!j) return std::nullopt;
  DailyRanking r;
  std::int64_t place = 0;
  if (!ReadInt(*j, "place", place, error) || !ReadInt(*j, "seconds", r.seconds, error)) return std::nullopt;
  r.place = static_cast<int>(place);
  auto top = j->find("top");
  if (top == j->end() || !top->is_array()) {
    error = "\"top\" is missing or not a list";
    return std::nullopt;
  }
  for (const auto& row : *top) {
    DailyRanking::Row out;
    std::int64_t p = 0;
    if (!row.is_object() || !ReadInt(row, "place", p, error) || !ReadInt(row, "playerId", out.playerId, error) ||
        !ReadText(row, "name", out.name, error) || !ReadInt(row, "seconds", out.seconds, error)) {
      // A row that is not an object fails before any reader has set error, so the text is supplied
      // here. One bad row drops the whole ranking.
      if (error.empty()) error = "\"top\" holds something that is not a row";
      return std::nullopt;
    }
    out.place = static_cast<int>(p);
    r.top.push_back(std::move(out));
  }
  return r;
}

// Checks the puzzle against the lists this game has: the category must match by exact name, some
// mode must be neither timed nor sequential, and the difficulty must be a valid index. With three
// difficulties 0 to 2 pass; ParseToday has already refused negative values.
bool DailyPuzzle::Playable(const DailyToday& today) const {
  const auto* controller = Controller();
  if (!today.enabled || controller == nullptr) return false;
  bool category = false;
  for (const auto& c : controller->categoryInfos) category = category || c.categoryName == today.category;
  bool mode = false;
  for (const auto& m : controller->modeInfos) mode = mode || (!m.isTimed && !m.isSequential);
  return category && mode && today.difficulty < static_cast<int>(controller->difficultyInfos.size());
}

void DailyPuzzle::TakeToday(const std::optional<std::string>& json, const std::string& failure,
                            bool showFailure) {
  // Set for failures too, so KeepFresh waits the full kRefreshSeconds before it asks again. A
  // failed or malformed reply leaves m_today as it was.
  m_fetchedAt = std::chrono::steady_clock::now();
  if (!json) {
    wslog::Warning("[DailyPuzzle] Today's puzzle could not be fetched: ", failure);
    if (showFailure) ShowFailure(failure);
    return;
  }
  std::string error;
  auto today = ParseToday(*json, error);
  if (!today) {
    wslog::Warning("[DailyPuzzle] The server's daily puzzle reply is dropped: ", error);
    if (showFailure) ShowFailure(T("daily_failed"));
    return;
  }
  if (today->enabled && !Playable(*today))
    wslog::Warning("[DailyPuzzle] Today's puzzle (", today->category, ", difficulty ", today->difficulty,
                   ") is not in this game's lists; the card stays hidden.");
  m_today = std::move(today);
}

void DailyPuzzle::Refresh() {
  if (!m_server.Ready() || m_fetching) return;
  // The waiting solve goes first and replaces the fetch, since its reply carries today's puzzle as
  // well.
  if (m_pending) {
    const PendingSolve pending = *m_pending;
    SendSolve(pending.day, pending.seconds);
    return;
  }
  m_fetching = true;
  std::weak_ptr<bool> alive = m_alive;
  m_server.Post("dailypuzzle.php", {}, [this, alive](std::optional<std::string> json, const std::string& failure, bool) {
    // Must come before any use of this, which may be gone by the time the server answers.
    const auto token = alive.lock();
    if (!token || !*token) return;
    m_fetching = false;
    TakeToday(json, failure, false);
  });
}

void DailyPuzzle::KeepFresh() {
  const double age = std::chrono::duration<double>(std::chrono::steady_clock::now() - m_fetchedAt).count();
  if (age >= kRefreshSeconds) Refresh();
}

std::optional<std::string> DailyPuzzle::CardState() const {
  if (!m_today || !Playable(*m_today)) return std::nullopt;
  const DailyToday& t = *m_today;
  if (t.state == "solved")
    return T("daily_card_solved", {FormatSeconds(t.seconds), std::to_string(t.streak)});
  // The category in the player's language where the table names it.
  std::string key = "category_";
  // Builds the key from lower-case letters and digits, with _ for the rest: "Sea Life" gives
  // category_sea_life. The unsigned char keeps bytes above 127 from reaching isalnum as negative
  // values, which it does not allow.
  for (unsigned char c : t.category) key += std::isalnum(c) ? static_cast<char>(std::tolower(c)) : '_';
  std::string category = T(key);
  // T returns the key itself when there is no text function, so an unchanged key means no
  // translation and the server's name is used.
  if (category.empty() || category == key) category = t.category;
  if (t.state == "started") return T("daily_card_started", {category});
  return T("daily_card_new", {category});
}

void DailyPuzzle::Open() {
  if (m_busy || !m_today || !Playable(*m_today)) return;
  // Blocks further taps until the reply arrives; both callbacks clear it as soon as they know the
  // object is alive, whatever the reply says.
  m_busy = true;
  std::weak_ptr<bool> alive = m_alive;
  if (m_today->state == "solved") {
    m_server.Post("dailyranking.php", {}, [this, alive](std::optional<std::string> json, const std::string& failure, bool) {
      const auto token = alive.lock();
      if (!token || !*token) return;
      m_busy = false;
      std::string error;
      if (json) m_ranking = ParseRanking(*json, error);
      if (!json || !m_ranking) {
        wslog::Warning("[DailyPuzzle] Today's ranking could not be read: ", json ? error : failure);
        ShowFailure(json ? T("daily_failed") : failure);
        return;
      }
      ShowResult(T("daily_title_today"));
    });
    return;
  }
  m_server.Post("dailystart.php", {}, [this, alive](std::optional<std::string> json, const std::string& failure, bool) {
    const auto token = alive.lock();
    if (!token || !*token) return;
    m_busy = false;
    TakeToday(json, failure, true);
    // The start reply may report the day as solved although the stored state did not; then no
    // board opens.
    if (json && m_today && Playable(*m_today) && m_today->state != "solved") StartBoard();
  });
}

void DailyPuzzle::StartBoard() {
  auto* controller = Controller();
  if (controller == nullptr || !m_today) return;
  wslog::Info("[DailyPuzzle] Starting the puzzle of day ", m_today->day, ".");
  if (!controller->StartDaily(m_today->day, m_today->category, m_today->difficulty, m_today->seed)) {
    ShowFailure(T("daily_failed"));
    return;
  }
  if (auto* screens = UIScreenController::Exists() ? UIScreenController::Instance() : nullptr)
    screens->Show(UIScreenController::GameScreenId, false, true);
}

void DailyPuzzle::OnBoardStateChanged() {
  const auto* controller = Controller();
  if (controller == nullptr || controller->ActiveBoardState != BoardState::Completed) return;
  const std::int64_t day = controller->DailyDay();
  // Day 0 is not reported. m_reportedDay is set before sending, so further changes to Completed on
  // the same day send nothing; repeats after a lost request come from m_pending through Refresh.
  if (day == 0 || day == m_reportedDay) return;
  m_reportedDay = day;
  // Rounds to whole seconds with a floor of 1: 0.4 rounds to 0 and is sent as 1, while 83.6 is
  // sent as 84.
  SendSolve(day, std::max<std::int64_t>(1, std::llround(controller->PlaySeconds)));
}

void DailyPuzzle::SendSolve(std::int64_t day, std::int64_t seconds) {
  // Stored before the session check, so a solve made offline is kept for the next Refresh that
  // finds the server ready.
  m_pending = PendingSolve{day, seconds};
  if (!m_server.Ready()) {
    ShowFailure(T("daily_solve_failed", {T("daily_offline")}));
    return;
  }
  std::weak_ptr<bool> alive = m_alive;
  m_server.Post("dailysolve.php", {{"day", day}, {"seconds", seconds}},
                [this, alive](std::optional<std::string> json, const std::string& failure, bool retry) {
                  const auto token = alive.lock();
                  if (!token || !*token) return;
                  std::string error;
                  auto today = json ? ParseToday(*json, error) : std::nullopt;
                  if (!today) {
                    // A refusal (the day is over) stays one; a lost request is sent again on the next refresh.
                    if (!retry) m_pending.reset();
                    ShowFailure(T("daily_solve_failed", {json ? T("daily_failed") : failure}));
                    return;
                  }
                  // The solve reply has the form of today's puzzle, so it replaces m_today with
                  // the new time and streak and counts as a fresh fetch for KeepFresh.
                  m_pending.reset();
                  m_today = std::move(today);
                  m_fetchedAt = std::chrono::steady_clock::now();
                  m_server.Post("dailyranking.php", {},
                                [this, alive](std::optional<std::string> rankingJson, const std::string&, bool) {
                                  const auto alive2 = alive.lock();
                                  if (!alive2 || !*alive2) return;
                                  std::string rankingError;
                                  // A missing or malformed ranking does not hide the result:
                                  // m_ranking becomes empty and ShowResult prints a substitute
                                  // line.
                                  m_ranking = rankingJson ? ParseRanking(*rankingJson, rankingError) : std::nullopt;
                                  ShowResult(T("daily_title_solved"));
                                });
                });
}

void DailyPuzzle::ShowResult(const std::string& title) {
  if (!m_today) return;
  std::string body = T("daily_time", {FormatSeconds(m_today->seconds)}) + "\n" +
                     T("daily_streak", {std::to_string(m_today->streak), std::to_string(m_today->bestStreak)}) +
                     "\n\n" + T("daily_ranking_title") + "\n";
  if (m_ranking) {
    for (const auto& row : m_ranking->top) {
      const std::string name = row.name.empty() ? T("daily_player", {std::to_string(row.playerId)}) : row.name;
      body += T("daily_ranking_row", {std::to_string(row.place), name, FormatSeconds(row.seconds)}) + "\n";
    }
    body += m_ranking->place > 0 ? T("daily_ranking_you", {std::to_string(m_ranking->place)})
                                 : T("daily_ranking_unplaced");
  } else {
    body += T("daily_ranking_missing");
  }
  if (TextPanel* panel = TextPanel::Find("daily")) panel->Show(title, body, T("daily_close"));
}

void DailyPuzzle::ShowFailure(const std::string& message) {
  wslog::Warning("[DailyPuzzle] ", message);
  if (TextPanel* panel = TextPanel::Find("daily")) panel->Show(T("daily_title_problem"), message, T("daily_close"));
}

}  // namespace game
