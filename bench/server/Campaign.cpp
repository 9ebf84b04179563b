// Proof campaigns for the economy server (bench/server/campaigns.sh drives it).
//
//   economy-campaign load --ports P1,P2,... --pass PHRASE --players N --ops N --ack FILE [--threads T]
//       mixed operations (paying events, task events, level prizes, videos,
//       withdrawals, heartbeats, task lists) over N players, spread over the
//       servers; every acknowledged change of points is appended to FILE as
//       "device msgId score". Transport failures and error replies are retried
//       later, never counted as acknowledged.
//   economy-campaign burst --ports P1,P2,... --pass PHRASE --ack FILE
//       50 simultaneous requests of each paying endpoint for one player, over every server.
//   economy-campaign check --db URL --config FILE --ack FILE [--ack FILE ...]
//       the invariants on the database: every balance is its initial points plus
//       its ledger, every ledger row follows from the one before and from a rule
//       of the configuration, every withdrawal has its ledger row, and every
//       acknowledged change is on the ledger. Exit 0 only when all hold.
#include <httplib.h>

#include <atomic>
#include <csignal>
#include <chrono>
#include <cstdio>
#include <fstream>
#include <map>
#include <mutex>
#include <random>
#include <set>
#include <sstream>
#include <string>
#include <thread>
#include <vector>

#include "net/envelope/JsonWriter.h"
#include "net/envelope/ReplyDict.h"
#include "net/envelope/RequestEnvelope.h"
#include "server/config/EconomyConfig.h"
#include "server/db/Database.h"

namespace {

using Clock = std::chrono::steady_clock;
constexpr const char* kAppId = "campaign.app";

// SIGINT / SIGTERM end a load run early; what was acknowledged is still written out.
std::atomic<bool> g_stop{false};
// Does nothing but set the flag. The threads of Load look at it before each operation, so a
// request already under way is finished and its reply still recorded.
void OnSignal(int) {
  g_stop = true;
}

// Filled by main from the command line. The clients keep a reference to it, so it has to outlive
// them.
struct Options {
  std::vector<int> ports;
  std::string pass;
  int players = 1000;
  // The total over all threads, not a number per thread or per player; logins count towards it.
  long ops = 100000;
  int threads = 32;
  std::vector<std::string> acks;
  std::string db;
  std::string config;
};

// Shared by all request threads: the mutex keeps each line whole. Check reads the lines back as
// three fields split at white space, so a device name must not contain any.
class AckLog {
 public:
  // Opened for appending, so a further run with the same file adds to the acknowledgements of the
  // earlier ones.
  explicit AckLog(const std::string& path) : m_out(path, std::ios::app) {}
  void Add(const std::string& device, std::int64_t msgId, std::int64_t score) {
    std::lock_guard lock(m_mutex);
    m_out << device << ' ' << msgId << ' ' << score << '\n';
  }
  void Flush() {
    std::lock_guard lock(m_mutex);
    m_out.flush();
  }

 private:
  std::mutex m_mutex;
  std::ofstream m_out;
};

// One client connection to one server.
class Client {
 public:
  // Keeps the connection open between requests. The timeouts, in seconds, turn a server that does
  // not answer into a failed request instead of a thread that hangs.
  Client(const Options& o, int port) : m_o(o), m_http("127.0.0.1", port) {
    m_http.set_keep_alive(true);
    m_http.set_connection_timeout(2);
    m_http.set_read_timeout(10);
  }
  // Encodes the JSON with the pass phrase and posts it as the form field "data". An empty result
  // covers a transport failure and any status but 200. It does not tell whether the server carried
  // out the request, which is why only replies with a success are put on record.
  std::optional<wsnet::ReplyDict> Post(const std::string& path, const wsnet::JsonWriter& w) {
    auto data = wsnet::RequestEnvelope::Encode(w.ToString(), m_o.pass);
    auto res = m_http.Post(path, httplib::Params{{"data", *data}});
    if (!res || res->status != 200) return std::nullopt;
    return wsnet::ReplyDict::Parse(res->body);
  }

 private:
  const Options& m_o;
  httplib::Client m_http;
};

// An empty sid marks a player who has to log in before the next operation.
struct PlayerState {
  std::string device;
  std::string sid;
};

// Records an acknowledged balance when the reply carries one.
bool Acknowledge(const std::optional<wsnet::ReplyDict>& reply, const std::string& device, AckLog& acks,
                 std::atomic<long>& acked) {
  // The return value only says whether the request succeeded. A success without both msgId and
  // score returns true as well, but leaves nothing in the log.
  if (!reply || reply->String("result") != "success") return false;
  auto msgId = reply->Long("msgId");
  auto score = reply->Long("score");
  if (msgId && score) {
    acks.Add(device, *msgId, *score);
    ++acked;
  }
  return true;
}

// Each thread draws operation numbers from one shared counter until they run out or a signal
// arrives, and sends one request per number for a random player of its own. The log is flushed
// after all threads have ended.
int Load(const Options& o) {
  std::signal(SIGINT, OnSignal);
  std::signal(SIGTERM, OnSignal);
  AckLog acks(o.acks.at(0));
  std::atomic<long> next{0}, done{0}, failed{0}, acked{0};
  std::vector<std::thread> threads;
  const auto t0 = Clock::now();
  for (int t = 0; t < o.threads; ++t) {
    threads.emplace_back([&, t] {
      // A fixed seed per thread (1, 7920, 15839, ...) gives the threads different sequences of
      // players and operations, and the same sequences again in the next run.
      std::mt19937 random(static_cast<unsigned>(t * 7919 + 1));
      std::vector<std::unique_ptr<Client>> clients;
      for (int port : o.ports) clients.push_back(std::make_unique<Client>(o, port));
      // Thread t owns the players t, t + T, t + 2T, ...: one player's requests never overlap.
      std::vector<PlayerState> mine;
      // With 1000 players and 32 threads, thread 0 owns the 32 players 0, 32, ..., 992 and thread
      // 31 the 31 players 31, 63, ..., 991.
      for (int p = t; p < o.players; p += o.threads) mine.push_back({"cp-" + std::to_string(p), ""});
      // With more threads than players the surplus threads leave here, before they draw a number;
      // the modulo below also needs a list that is not empty.
      if (mine.empty()) return;
      for (;;) {
        const long n = next++;
        if (n >= o.ops || g_stop) return;
        auto& player = mine[static_cast<std::size_t>(random() % mine.size())];
        // The server follows from the operation number, not from the player: with three ports,
        // operation 7 goes to the second one. One player's session is thus used on different
        // servers in turn.
        auto& client = *clients[static_cast<std::size_t>(n) % clients.size()];
        // A login uses up the operation number it was drawn for. Whatever its outcome, the thread
        // then draws a new number and a new player.
        if (player.sid.empty()) {
          wsnet::JsonWriter w;
          w.Add("appId", kAppId).Add("deviceId", player.device).Add("version", "1.0").Add("channel", "c");
          auto reply = client.Post("/login.php", w);
          if (Acknowledge(reply, player.device, acks, acked)) {
            player.sid = reply->String("sid").value_or("");
            ++done;
          } else {
            ++failed;
          }
          continue;
        }
        wsnet::JsonWriter w;
        w.Add("appId", kAppId).Add("deviceId", player.device).Add("sid", player.sid);
        // Splits 0 to 99 into shares: 45 for target 1003, 15 for 1001, 8 for 2010, 10 for videos,
        // 4 for withdrawals, 10 for heartbeats and the last 8 for the task list. A pick of 59
        // still falls to target 1001, a pick of 60 to 2010.
        const int pick = static_cast<int>(random() % 100);
        std::string path;
        if (pick < 45) {
          path = "/event.php";
          w.Add("targetType", 100).Add("targetId", 1003).Add("targetExtra", 0).Add("finishCount", 1);
        } else if (pick < 60) {
          path = "/event.php";
          w.Add("targetType", 100).Add("targetId", 1001).Add("targetExtra", 0).Add("finishCount", 1);
        } else if (pick < 68) {
          path = "/event.php";
          w.Add("targetType", 100).Add("targetId", 2010).Add("targetExtra", 0).Add("finishCount", 1);
        } else if (pick < 78) {
          path = "/watchvideo.php";
          w.Add("videoSrc", "Task").Add("isClick", false).Add("adpId", "");
        } else if (pick < 82) {
          path = "/redeem.php";
          w.Add("type", 1).Add("openId", "c@example.com").Add("unionId", "").Add("way", 4);
        } else if (pick < 92) {
          path = "/heartbeat.php";
        } else {
          path = "/updateevent.php";
        }
        auto reply = client.Post(path, w);
        if (reply && reply->Int("status") == -4) player.sid.clear();  // the session is gone: log in again
        // Two refusals, retCode -2 and status -7, count as answered just like a success.
        // Acknowledge writes nothing for them, because their result is not "success".
        if (reply && (reply->String("result") == "success" || reply->Int("retCode") == -2 ||
                      reply->Int("status") == -7)) {
          (void)Acknowledge(reply, player.device, acks, acked);
          ++done;
        } else {
          ++failed;
          // Without the pause a thread facing an unreachable server would use up the remaining
          // operation numbers in quick failures.
          if (!reply) std::this_thread::sleep_for(std::chrono::milliseconds(20));
        }
      }
    });
  }
  // Everything the threads use by reference lives in this function, and the flush must come after
  // the last Add, so the join comes first.
  for (auto& t : threads) t.join();
  acks.Flush();
  const double secs = std::chrono::duration<double>(Clock::now() - t0).count();
  std::printf("load: %ld operations answered, %ld failed or refused by a fault, %ld acknowledged changes, %.1f s, %.0f op/s\n",
              done.load(), failed.load(), acked.load(), secs, static_cast<double>(done + failed) / secs);
  return 0;
}

// Logs one player in over the first port, then runs the endpoints one after another with 50
// threads each, all sharing that session. It fails only when the login does: the successes are
// printed, and the log is there for Check to compare with the database.
int Burst(const Options& o) {
  AckLog acks(o.acks.at(0));
  std::atomic<long> acked{0};
  std::vector<std::unique_ptr<Client>> clients;
  for (int port : o.ports) clients.push_back(std::make_unique<Client>(o, port));
  // The process id gives each run a player of its own, unlike the load run, whose players have the
  // same names each time.
  const std::string device = "burst-" + std::to_string(::getpid());
  wsnet::JsonWriter login;
  login.Add("appId", kAppId).Add("deviceId", device).Add("version", "1.0").Add("channel", "c");
  auto reply = clients[0]->Post("/login.php", login);
  if (!Acknowledge(reply, device, acks, acked)) return std::fprintf(stderr, "burst: login failed\n"), 1;
  const std::string sid = reply->String("sid").value_or("");
  // A path with the function that adds its own fields to the three that each request carries.
  struct Endpoint {
    const char* path;
    std::function<void(wsnet::JsonWriter&)> fields;
  };
  // The claim goes first: the level-up events below use up the day's level prizes.
  const std::vector<Endpoint> endpoints = {
      {"/claimlevelprize.php", [](auto& w) { w.Add("type", 0).Add("prizeId", 1); }},
      {"/event.php", [](auto& w) { w.Add("targetType", 100).Add("targetId", 1003).Add("targetExtra", 0).Add("finishCount", 1); }},
      {"/event.php", [](auto& w) { w.Add("targetType", 100).Add("targetId", 1001).Add("targetExtra", 0).Add("finishCount", 1); }},
      {"/event.php", [](auto& w) { w.Add("targetType", 100).Add("targetId", 2010).Add("targetExtra", 0).Add("finishCount", 1); }},
      {"/watchvideo.php", [](auto& w) { w.Add("videoSrc", "Task").Add("isClick", false).Add("adpId", ""); }},
      {"/redeem.php", [](auto& w) { w.Add("type", 1).Add("openId", "c@example.com").Add("unionId", "").Add("way", 4); }},
      {"/rebornscore.php", [](auto&) {}},
      {"/exchangevoucher.php", [](auto&) {}},
      {"/bindweixin.php", [](auto& w) { w.Add("unionId", "burst-union").Add("nickname", "n").Add("headImgUrl", "").Add("openId", "o"); }},
  };
  // The gate, the counter and the threads are new for each endpoint, and the join below ends one
  // burst before the next begins.
  for (const auto& e : endpoints) {
    std::atomic<bool> go{false};
    std::atomic<int> ok{0};
    std::vector<std::thread> threads;
    for (int i = 0; i < 50; ++i)
      threads.emplace_back([&, i] {
        // Each thread has its own connection, built before it waits at the gate. The servers take
        // turns: with three ports they get 17, 17 and 16 of the 50 requests.
        Client c(o, o.ports[static_cast<std::size_t>(i) % o.ports.size()]);
        wsnet::JsonWriter w;
        w.Add("appId", kAppId).Add("deviceId", device).Add("sid", sid);
        e.fields(w);
        while (!go) std::this_thread::yield();
        if (Acknowledge(c.Post(e.path, w), device, acks, acked)) ++ok;
      });
    // Opens the gate for the waiting threads. A thread that starts late finds it open and goes
    // straight through.
    go = true;
    for (auto& t : threads) t.join();
    std::printf("burst %-22s 50 at once over %zu servers: %d succeeded\n", e.path, o.ports.size(), ok.load());
  }
  acks.Flush();
  return 0;
}

// Reads players and ledger into memory, counts the violations of each invariant separately and
// prints them all. Returns 0 when there are none, 1 when there are some, and 2 when the
// configuration or the database cannot be used.
int Check(const Options& o) {
  std::string error;
  auto config = wsserver::EconomyConfig::Load(o.config, error);
  if (!config) return std::fprintf(stderr, "check: %s\n", error.c_str()), 2;
  auto db = wsserver::Database::Open(o.db, 1, error);
  if (!db) return std::fprintf(stderr, "check: %s\n", error.c_str()), 2;

  // The amounts each ledger kind may carry under this configuration.
  std::map<std::string, std::set<std::int64_t>> allowed;
  // Keyed by the kind text stored in the ledger. Being sets, they merge equal amounts from
  // different rules.
  allowed["init"].insert(config->initScore);
  // Task prizes and the level prizes below share the kind "task", so a row of that kind may match
  // either source.
  for (const auto& e : config->events) allowed["event"].insert(e.points);
  for (const auto& t : config->tasks) allowed["task"].insert(t.prize);
  for (const auto& type : config->redpacket.levelTypes)
    for (const auto& p : type.prizes) allowed["task"].insert(p.prize);
  allowed["video"].insert(config->video.points);
  // A withdrawal takes the tier's score off the balance and a refund gives it back: a tier of 300
  // allows -300 under "redeem" and 300 under "refund".
  for (const auto& t : config->tiers) {
    allowed["redeem"].insert(-t.score);
    allowed["refund"].insert(t.score);
  }
  allowed["reborn"].insert(config->rebornGain);

  long players = 0, rows = 0, balanceBad = 0, chainBad = 0, ruleBad = 0, withdrawalBad = 0, lost = 0, acksRead = 0;
  std::map<std::string, std::vector<std::pair<std::int64_t, std::int64_t>>> ledgerOf;  // device -> (amount, balance)
  std::map<std::string, std::int64_t> scoreOf;
  const auto outcome = db->Read("check", [&](wsserver::DbConnection& c) {
    std::map<std::int64_t, std::string> deviceOf;
    // Has to run before the ledger query, which finds the device name of a row through deviceOf.
    for (const auto& r : c.Query("SELECT id, device_id, score FROM players")) {
      deviceOf[r[0].Int()] = r[1].Text();
      scoreOf[r[1].Text()] = r[2].Int();
      ++players;
    }
    // The order by id within a player matters twice: each row is compared with the one before it,
    // and the acknowledgements are later looked up by position.
    for (const auto& r : c.Query("SELECT player_id, amount, balance, kind FROM ledger ORDER BY player_id, id")) {
      ++rows;
      const std::string& device = deviceOf[r[0].Int()];
      auto& list = ledgerOf[device];
      // The first row starts from 0. Amounts 100 and 20 need the balances 100 and 120; a stored
      // 130 in the second row counts as one break. The next row is measured against the stored
      // 130, so one wrong balance is not counted again in the rows that follow it.
      const std::int64_t before = list.empty() ? 0 : list.back().second;
      if (r[2].Int() != before + r[1].Int()) ++chainBad;
      // A kind that is not in the table gets an empty set here, so its rows count as unexplained
      // whatever their amount.
      if (!allowed[r[3].Text()].count(r[1].Int())) {
        // Prints the first five such rows only, but counts them all.
        if (ruleBad++ < 5) std::printf("  unexplained row: %s %lld\n", r[3].Text().c_str(), static_cast<long long>(r[1].Int()));
      }
      list.emplace_back(r[1].Int(), r[2].Int());
    }
    // Compares numbers of rows per player: three withdrawals with two "redeem" rows add one to
    // withdrawalBad.
    for (const auto& r : c.Query(
             "SELECT w.player_id, (SELECT COUNT(*) FROM withdrawals v WHERE v.player_id = w.player_id), "
             "(SELECT COUNT(*) FROM ledger l WHERE l.player_id = w.player_id AND l.kind = 'redeem') "
             "FROM withdrawals w GROUP BY w.player_id"))
      if (r[1].Int() != r[2].Int()) ++withdrawalBad;
    return true;
  });
  if (outcome == wsserver::JobOutcome::Failed) return std::fprintf(stderr, "check: cannot read the database\n"), 2;
  // Adds up the amounts independently of the stored balances and compares the sum with the
  // player's score. The initial points are part of it through their "init" row. A player without
  // ledger rows must have a score of 0.
  for (const auto& [device, score] : scoreOf) {
    std::int64_t sum = 0;
    for (const auto& [amount, balance] : ledgerOf[device]) sum += amount;
    if (sum != score) ++balanceBad;
  }
  // msgId k is the player's k-th ledger row; its balance is the acknowledged score.
  for (const auto& path : o.acks) {
    std::ifstream in(path);
    std::string device;
    long long msgId = 0, score = 0;
    while (in >> device >> msgId >> score) {
      ++acksRead;
      const auto& list = ledgerOf[device];
      // The range is tested before the list is indexed, as msgId counts from 1. A line "cp-5 3
      // 140" needs at least three rows for cp-5 and a balance of 140 in the third; otherwise the
      // change counts as lost.
      if (msgId < 1 || static_cast<std::size_t>(msgId) > list.size() ||
          list[static_cast<std::size_t>(msgId - 1)].second != score)
        ++lost;
    }
  }
  std::printf("check: %ld players, %ld ledger rows, %ld acknowledged changes\n", players, rows, acksRead);
  std::printf("check: balance != ledger sum: %ld; broken balance chain: %ld; rows no rule explains: %ld; "
              "withdrawals without their ledger row: %ld; acknowledged changes lost: %ld\n",
              balanceBad, chainBad, ruleBad, withdrawalBad, lost);
  // A single violation of any kind makes the exit code 1; the totals of players, rows and
  // acknowledgements do not affect it.
  return balanceBad + chainBad + ruleBad + withdrawalBad + lost == 0 ? 0 : 1;
}

// Splits at commas and keeps the order, so "8081,8082" gives two ports. Empty text gives none, and
// main then answers with the usage line. stoi throws on a part that does not start with a number.
std::vector<int> Ports(const std::string& text) {
  std::vector<int> out;
  std::stringstream in(text);
  std::string part;
  while (std::getline(in, part, ',')) out.push_back(std::stoi(part));
  return out;
}

}  // namespace

int main(int argc, char** argv) {
  if (argc < 2) return std::fprintf(stderr, "usage: economy-campaign load|burst|check ...\n"), 2;
  const std::string mode = argv[1];
  Options o;
  // Options come in pairs of name and value, hence the step of two. A repeated option replaces the
  // earlier value, except --ack, which collects its files.
  for (int i = 2; i + 1 < argc; i += 2) {
    const std::string k = argv[i], v = argv[i + 1];
    if (k == "--ports") o.ports = Ports(v);
    else if (k == "--pass") o.pass = v;
    else if (k == "--players") o.players = std::stoi(v);
    else if (k == "--ops") o.ops = std::stol(v);
    else if (k == "--threads") o.threads = std::stoi(v);
    else if (k == "--ack") o.acks.push_back(v);
    else if (k == "--db") o.db = v;
    else if (k == "--config") o.config = v;
    else return std::fprintf(stderr, "economy-campaign: unknown option %s\n", k.c_str()), 2;
  }
  // Required in every mode: load and burst write to the first file only, check reads all of them.
  if (o.acks.empty()) return std::fprintf(stderr, "economy-campaign: --ack FILE is required\n"), 2;
  // Each mode runs only with the options it cannot do without; otherwise control falls through to
  // the usage line and exit code 2.
  if (mode == "load" && !o.ports.empty() && !o.pass.empty()) return Load(o);
  if (mode == "burst" && !o.ports.empty() && !o.pass.empty()) return Burst(o);
  if (mode == "check" && !o.db.empty() && !o.config.empty()) return Check(o);
  return std::fprintf(stderr, "usage: economy-campaign load|burst|check ...\n"), 2;
}
