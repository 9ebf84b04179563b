#pragma once
// The economy server's route table on a real SQLite file, with one logged-in
// player and a configuration that offers every reward (level prizes, random
// red packets, one-yuan vouchers), for the request fuzz target.

#include <memory>
#include <string>
#include <vector>

#include "server/http/RouteTable.h"

namespace wsserver {
class Database;
class Switches;
class TaskBook;
class ServerClock;
struct EconomyConfig;
}  // namespace wsserver

namespace wstest {

class FuzzWorld {
 public:
  FuzzWorld();
  ~FuzzWorld();

  // Every route of the server and one that does not exist.
  [[nodiscard]] const std::vector<std::string>& Paths() const { return m_paths; }
  [[nodiscard]] const std::string& Sid() const { return m_sid; }
  // data: the form value; or, when json is set, JSON text enciphered here ("$SID" = the live session).
  [[nodiscard]] wsserver::RoutedReply Handle(const std::string& path, std::string data, bool json);

 private:
  std::unique_ptr<wsserver::EconomyConfig> m_config;
  std::unique_ptr<wsserver::ServerClock> m_clock;
  std::unique_ptr<wsserver::Database> m_db;
  std::unique_ptr<wsserver::Switches> m_switches;
  std::unique_ptr<wsserver::TaskBook> m_tasks;
  std::unique_ptr<wsserver::Services> m_services;
  std::unique_ptr<wsserver::RouteTable> m_routes;
  std::vector<std::string> m_paths;
  std::string m_sid;
};

}  // namespace wstest
