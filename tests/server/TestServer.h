#pragma once
// An economy server in the test process on a fresh database (a temporary
// SQLite file, or a new database on the throwaway PostgreSQL cluster), with
// a clock the test moves, and a client that enciphers requests as the game does.

#include <atomic>
#include <cstdint>
#include <memory>
#include <nlohmann/json.hpp>
#include <optional>
#include <string>

#include "net/envelope/JsonWriter.h"
#include "net/envelope/ReplyDict.h"
#include "server/EconomyServer.h"

namespace wstest {

enum class Backend { Sqlite, Postgres };

std::string BackendName(Backend b);

// The configuration the protocol tests are written against.
nlohmann::ordered_json TestConfigJson();
inline constexpr const char* kTestPass = "TestPassPhrase1";
inline constexpr const char* kTestToken = "test-admin-token-0123456789";
inline constexpr const char* kAppId = "com.test.wordsearch";

// A fresh, empty database URL for the backend; an empty text with error set when none can be made.
std::string FreshDatabaseUrl(Backend backend, std::string& error);
// The URL of the PostgreSQL cluster the test command started; empty with error set when there is none.
std::string PostgresClusterUrl(std::string& error);

struct HttpReply {
  int status = 0;  // 0 = transport failure
  std::string body;
};

class TestServer {
 public:
  // Starts a server; check Ok() (and Error()) before use.
  explicit TestServer(Backend backend, nlohmann::ordered_json config = TestConfigJson());
  // A second server process on another server's database.
  TestServer(const std::string& databaseUrl, nlohmann::ordered_json config);
  ~TestServer();

  [[nodiscard]] bool Ok() const { return m_server != nullptr; }
  [[nodiscard]] const std::string& Error() const { return m_error; }
  [[nodiscard]] int Port() const { return m_server->Port(); }
  [[nodiscard]] const std::string& DatabaseUrl() const { return m_dbUrl; }

  std::atomic<std::int64_t> now{1797984000};  // 2026-12-23 08:00:00 in the server's UTC+8 day
  void Advance(std::int64_t seconds) { now += seconds; }

  // Posts the enciphered JSON; the reply parsed (none when not a JSON object).
  std::optional<wsnet::ReplyDict> Post(const std::string& path, const wsnet::JsonWriter& body);
  // Posts a raw form "data" value.
  HttpReply PostData(const std::string& path, const std::string& data);
  HttpReply Get(const std::string& path);
  // Admin interface; token empty = no Authorization header.
  HttpReply Admin(const std::string& method, const std::string& path, const std::string& body = "",
                  const std::string& token = kTestToken);
  nlohmann::json AdminJson(const std::string& method, const std::string& path, const std::string& body = "");

  // Logs the device in and returns its sid (empty on failure).
  std::string Login(const std::string& deviceId, wsnet::ReplyDict* reply = nullptr);
  // {"appId","deviceId","sid"} as every newer request starts.
  static wsnet::JsonWriter Common(const std::string& deviceId, const std::string& sid);

 private:
  std::string m_error;
  std::string m_dbUrl;
  std::unique_ptr<wsserver::EconomyServer> m_server;
};

}  // namespace wstest
