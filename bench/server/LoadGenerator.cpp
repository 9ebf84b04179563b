// Load generator for the economy server: many simulated players, each on its
// own keep-alive connection, logging in once and then sending player events
// with a heartbeat now and then. Reports requests per second and p50/p99
// latency per request kind.
//
//   economy-loadgen --port 18080 --pass PHRASE [--host 127.0.0.1] [--players 200]
//                   [--seconds 10] [--heartbeat-every 10] [--hold 0]
//
// --hold N keeps N more connections open for the whole run, half of them idle
// and half sending a request one byte at a time (slow clients), and measures a
// fresh probe connection's time-to-answer ten times a second beside the load.
#include <arpa/inet.h>
#include <httplib.h>
#include <netinet/in.h>
#include <sys/socket.h>
#include <unistd.h>

#include <algorithm>
#include <atomic>
#include <chrono>
#include <cstdio>
#include <map>
#include <mutex>
#include <string>
#include <thread>
#include <vector>

#include "net/envelope/JsonWriter.h"
#include "net/envelope/ReplyDict.h"
#include "net/envelope/RequestEnvelope.h"

namespace {

using Clock = std::chrono::steady_clock;

struct Options {
  std::string host = "127.0.0.1";
  int port = 18080;
  std::string pass;
  int players = 200;
  int seconds = 10;
  int heartbeatEvery = 10;  // one heartbeat after this many events
  int hold = 0;             // idle and slow connections held open
  std::string appId = "bench.app";
  bool verbose = false;
};

struct Samples {
  std::vector<double> micros;
  long errors = 0;
};

class Player {
 public:
  Player(const Options& o, int index)
      : m_o(o), m_client(o.host, o.port), m_device("bench-" + std::to_string(index)) {
    m_client.set_keep_alive(true);
    m_client.set_tcp_nodelay(true);
    m_client.set_connection_timeout(10);
    m_client.set_read_timeout(30);
  }

  // Posts one request; false on a transport failure or an "error" reply.
  bool Post(const std::string& path, const std::string& json, std::optional<wsnet::ReplyDict>& reply) {
    auto data = wsnet::RequestEnvelope::Encode(json, m_o.pass);
    auto res = m_client.Post(path, httplib::Params{{"data", *data}});
    if (!res || res->status != 200) {
      if (m_o.verbose)
        std::fprintf(stderr, "%s: %s\n", path.c_str(),
                     res ? std::to_string(res->status).c_str() : httplib::to_string(res.error()).c_str());
      return false;
    }
    reply = wsnet::ReplyDict::Parse(res->body);
    const bool ok = reply && reply->String("result") == "success";
    if (!ok && m_o.verbose) std::fprintf(stderr, "%s: %s\n", path.c_str(), res->body.c_str());
    return ok;
  }

  bool Login() {
    wsnet::JsonWriter w;
    w.Add("appId", m_o.appId).Add("deviceId", m_device).Add("version", "1.0").Add("channel", "bench");
    std::optional<wsnet::ReplyDict> reply;
    if (!Post("/login.php", w.ToString(), reply)) return false;
    m_sid = reply->String("sid").value_or("");
    return !m_sid.empty();
  }

  bool Event() {
    wsnet::JsonWriter w;
    w.Add("appId", m_o.appId).Add("deviceId", m_device).Add("sid", m_sid);
    w.Add("targetType", 100).Add("targetId", 1003).Add("targetExtra", 0).Add("finishCount", 1);
    std::optional<wsnet::ReplyDict> reply;
    return Post("/event.php", w.ToString(), reply);
  }

  bool Heartbeat() {
    wsnet::JsonWriter w;
    w.Add("appId", m_o.appId).Add("deviceId", m_device).Add("sid", m_sid);
    std::optional<wsnet::ReplyDict> reply;
    return Post("/heartbeat.php", w.ToString(), reply);
  }

 private:
  const Options& m_o;
  httplib::Client m_client;
  std::string m_device;
  std::string m_sid;
};

double Percentile(std::vector<double>& v, double p) {
  if (v.empty()) return 0;
  const auto k = static_cast<std::size_t>(p * static_cast<double>(v.size() - 1));
  std::nth_element(v.begin(), v.begin() + static_cast<long>(k), v.end());
  return v[k];
}

int Connect(const Options& o) {
  const int fd = ::socket(AF_INET, SOCK_STREAM, 0);
  sockaddr_in addr{};
  addr.sin_family = AF_INET;
  addr.sin_port = htons(static_cast<std::uint16_t>(o.port));
  ::inet_pton(AF_INET, o.host.c_str(), &addr.sin_addr);
  if (::connect(fd, reinterpret_cast<sockaddr*>(&addr), sizeof addr) != 0) {
    ::close(fd);
    return -1;
  }
  return fd;
}

int Run(const Options& o) {
  std::vector<int> held;
  for (int i = 0; i < o.hold; ++i) {
    const int fd = Connect(o);
    if (fd < 0) break;
    static constexpr char kPartial[] = "POST /event.php HTTP/1.1\r\nContent-Length: 1000\r\n";
    if (i % 2) (void)!::send(fd, kPartial, sizeof kPartial - 1, MSG_NOSIGNAL);
    held.push_back(fd);
  }
  if (o.hold > 0) std::printf("holding %zu idle and slow connections\n", held.size());
  std::atomic<bool> probing{o.hold > 0};
  std::vector<double> probeMicros;
  long probeFailures = 0;
  std::thread prober([&] {
    while (probing) {
      for (std::size_t i = 1; i < held.size(); i += 2) (void)!::send(held[i], "X", 1, MSG_NOSIGNAL);
      const auto t0 = Clock::now();
      httplib::Client probe(o.host, o.port);
      probe.set_read_timeout(30);
      auto res = probe.Get("/gettime.php");
      if (res && res->status == 200)
        probeMicros.push_back(std::chrono::duration<double, std::micro>(Clock::now() - t0).count());
      else
        ++probeFailures;
      std::this_thread::sleep_for(std::chrono::milliseconds(100));
    }
  });
  std::mutex mutex;
  std::map<std::string, Samples> all;
  std::atomic<bool> measuring{false}, stop{false};
  std::atomic<int> ready{0};
  std::vector<std::thread> threads;
  for (int i = 0; i < o.players; ++i) {
    threads.emplace_back([&, i] {
      Player p(o, i);
      std::map<std::string, Samples> mine;
      const auto timed = [&](const char* kind, auto&& call) {
        const auto t0 = Clock::now();
        const bool ok = call();
        const auto us = std::chrono::duration<double, std::micro>(Clock::now() - t0).count();
        auto& s = mine[kind];
        if (ok) {
          s.micros.push_back(us);
        } else {
          ++s.errors;
        }
        return ok;
      };
      if (!timed("login", [&] { return p.Login(); })) {
        ++ready;
        std::lock_guard lock(mutex);
        all["login"].errors += 1;
        return;
      }
      ++ready;
      while (!measuring && !stop) std::this_thread::sleep_for(std::chrono::milliseconds(1));
      mine.erase("login");
      int n = 0;
      while (!stop) {
        timed("event", [&] { return p.Event(); });
        if (++n % o.heartbeatEvery == 0) timed("heartbeat", [&] { return p.Heartbeat(); });
      }
      std::lock_guard lock(mutex);
      for (auto& [k, s] : mine) {
        auto& t = all[k];
        t.micros.insert(t.micros.end(), s.micros.begin(), s.micros.end());
        t.errors += s.errors;
      }
    });
  }
  while (ready < o.players) std::this_thread::sleep_for(std::chrono::milliseconds(5));
  const auto t0 = Clock::now();
  measuring = true;
  std::this_thread::sleep_for(std::chrono::seconds(o.seconds));
  stop = true;
  for (auto& t : threads) t.join();
  const double secs = std::chrono::duration<double>(Clock::now() - t0).count();

  std::printf("players %d, %.1f s\n", o.players, secs);
  long total = 0;
  for (auto& [kind, s] : all) {
    total += static_cast<long>(s.micros.size());
    std::printf("%-10s %8zu ok %6ld errors %9.0f req/s  p50 %7.2f ms  p99 %7.2f ms\n", kind.c_str(),
                s.micros.size(), s.errors, static_cast<double>(s.micros.size()) / secs,
                Percentile(s.micros, 0.50) / 1000.0, Percentile(s.micros, 0.99) / 1000.0);
  }
  std::printf("%-10s %8ld ok %23.0f req/s\n", "all", total, static_cast<double>(total) / secs);
  probing = false;
  prober.join();
  if (o.hold > 0) {
    std::printf("probe      %8zu ok %6ld failed  p50 %7.2f ms  p99 %7.2f ms  max %7.2f ms\n", probeMicros.size(),
                probeFailures, Percentile(probeMicros, 0.5) / 1000.0, Percentile(probeMicros, 0.99) / 1000.0,
                probeMicros.empty() ? 0.0 : *std::max_element(probeMicros.begin(), probeMicros.end()) / 1000.0);
  }
  for (int fd : held) ::close(fd);
  return 0;
}

}  // namespace

int main(int argc, char** argv) {
  Options o;
  for (int i = 1; i + 1 < argc; i += 2) {
    const std::string k = argv[i], v = argv[i + 1];
    if (k == "--host")
      o.host = v;
    else if (k == "--port")
      o.port = std::stoi(v);
    else if (k == "--pass")
      o.pass = v;
    else if (k == "--players")
      o.players = std::stoi(v);
    else if (k == "--seconds")
      o.seconds = std::stoi(v);
    else if (k == "--heartbeat-every")
      o.heartbeatEvery = std::max(1, std::stoi(v));
    else if (k == "--app")
      o.appId = v;
    else if (k == "--hold")
      o.hold = std::max(0, std::stoi(v));
    else if (k == "--verbose")
      o.verbose = v == "1";
  }
  if (o.pass.empty()) {
    std::fprintf(stderr, "usage: economy-loadgen --port PORT --pass PHRASE [--players N] [--seconds S]\n");
    return 2;
  }
  return Run(o);
}
