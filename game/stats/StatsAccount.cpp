/*
 * Exchanges the player's figures with a server and keeps the last good answer in a small JSON
 * file, ready for the next start. Load runs in the constructor and settles the installation's id
 * before anything can be sent. After that, Sync copies the figures and Send posts them, with one
 * request in flight at a time and at most one set waiting behind it. A usable reply replaces the
 * others' figures and is saved; a failed or malformed one leaves them as they were.
 */
#include "game/stats/StatsAccount.h"

#include <filesystem>
#include <fstream>
#include <nlohmann/json.hpp>
#include <random>
#include <sstream>
#include <system_error>

#include "core/AtomicFile.h"
#include "core/Log.h"
#include "game/stats/IStatsServer.h"

namespace game {
namespace {
using Json = nlohmann::json;

// The result is "inst-" and 24 hex digits, 29 characters in all, which ValidSource must accept:
// Load treats a file whose id it refuses as unreadable.
std::string NewSource() {
  std::random_device device;
  std::mt19937_64 engine((static_cast<std::uint64_t>(device()) << 32) ^ device());
  static constexpr char kHex[] = "0123456789abcdef";
  std::string id = "inst-";
  for (int i = 0; i < 24; ++i) id += kHex[engine() % 16];
  return id;
}

bool ValidSource(const std::string& s) {
  if (s.size() < 8 || s.size() > 64) return false;
  // isalnum is undefined for negative values, which a plain char may hold for bytes above 127.
  for (unsigned char c : s)
    if (!std::isalnum(c) && c != '-' && c != '_') return false;
  return true;
}
}  // namespace

StatsAccount::StatsAccount(std::string path, IStatsServer* server, const std::string& knownSource)
    : m_path(std::move(path)), m_server(server) {
  Load(ValidSource(knownSource) ? knownSource : "");
}

StatsAccount::~StatsAccount() {
  *m_alive = false;
}

std::optional<PlayerStats> StatsAccount::ParseReply(const std::string& text, std::string& error) {
  const Json j = Json::parse(text, nullptr, false);
  if (j.is_discarded() || !j.is_object()) return error = "not a JSON object", std::nullopt;
  auto others = j.find("others");
  if (others == j.end() || !others->is_object()) return error = "no \"others\"", std::nullopt;
  // FromJson takes text, so the inner object is written out again to pass the same checks as a
  // statistics file.
  return PlayerStats::FromJson(others->dump(), error);
}

void StatsAccount::Load(const std::string& knownSource) {
  std::ifstream in(m_path, std::ios::binary);
  if (in) {
    std::stringstream text;
    text << in.rdbuf();
    // Closed before the rename below, which Windows can refuse while the file is open.
    in.close();
    const Json j = Json::parse(text.str(), nullptr, false);
    std::string error = "not a JSON object";
    if (j.is_object() && j.contains("source") && j["source"].is_string() && ValidSource(j["source"])) {
      m_source = j["source"].get<std::string>();
      if (!knownSource.empty() && knownSource != m_source) {
        // The statistics were recorded under the other id: the others' figures
        // kept here may hold them, so ask again.
        m_source = knownSource;
        // m_known is still false, so this rewrites the file with the id alone and drops the old
        // answer.
        Save();
        return;
      }
      if (j.contains("others") && j["others"].is_object()) {
        if (auto others = PlayerStats::FromJson(j["others"].dump(), error)) {
          m_others = *others;
          m_known = true;
          return;
        }
      } else {
        return;  // an id without an answer yet
      }
    }
    // Reached with no usable id or with malformed others. In the second case m_source is already
    // set, so the new file keeps the id.
    std::error_code ec;
    std::filesystem::rename(m_path, m_path + ".bad", ec);
    wslog::Error("[StatsAccount] The account file ", m_path, " is unreadable (", error, "); kept as ", m_path,
                 ".bad.");
  }
  // The first start: this installation's id, kept from now on (the statistics
  // file keeps it too, so a lost account file does not count them twice).
  if (m_source.empty()) m_source = knownSource.empty() ? NewSource() : knownSource;
  Save();
}

void StatsAccount::Save() const {
  Json j = {{"version", 1}, {"source", m_source}};
  if (m_known) j["others"] = Json::parse(m_others.ToJson());
  const auto written = core::WriteFileAtomically(m_path, j.dump(1));
  if (!written) wslog::Error("[StatsAccount] Cannot write ", m_path, ": ", written.Error());
}

void StatsAccount::Sync(const PlayerStats& own, std::function<void()> changed) {
  if (changed) m_changed = std::move(changed);
  if (m_server == nullptr) return;
  if (m_inFlight) {
    // A newer set overwrites the waiting one; nothing is lost, because the figures are running
    // totals.
    m_queued = own;
    return;
  }
  m_sending = own;
  Send();
}

void StatsAccount::Send() {
  if (!m_server->Ready()) {
    m_failure = "offline";
    return;
  }
  // Set before Post, so that a reply arriving inside the call would still clear it afterwards.
  m_inFlight = true;
  const bool nothingYet = m_sending == PlayerStats{};
  IStatsServer::Fields fields{{"source", m_source}};
  if (!nothingYet) fields.emplace_back("stats", m_sending.ToJson());
  std::weak_ptr<bool> alive = m_alive;
  m_server->Post(nothingYet ? "getstats.php" : "savestats.php", fields,
                 [this, alive](std::optional<std::string> json, const std::string& failure) {
                   // The weak pointer expires with this object, so a late reply returns before
                   // touching any member.
                   if (alive.expired()) return;
                   m_inFlight = false;
                   if (!json) {
                     m_failure = failure.empty() ? "failed" : failure;
                     wslog::Warning("[StatsAccount] The account's statistics were not answered: ", m_failure);
                   } else {
                     std::string error;
                     if (auto others = ParseReply(*json, error)) {
                       m_others = *others;
                       m_known = true;
                       m_failure.clear();
                       Save();
                     } else {
                       m_failure = error;
                       wslog::Error("[StatsAccount] Malformed statistics reply (", error, ").");
                     }
                   }
                   if (m_queued) {
                     // The queue is emptied before Send, so the same set is not sent again after
                     // the next reply.
                     m_sending = *std::exchange(m_queued, std::nullopt);
                     Send();
                   }
                   // Runs after a failure too, and after a queued set has gone out, so Busy may be
                   // true again by now.
                   if (m_changed) m_changed();
                 });
}

}  // namespace game
