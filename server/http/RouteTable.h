#pragma once
// The route table of the envelope protocol and the one place that decodes
// requests, checks maintenance and sessions, runs the handler in its
// transaction and turns every fault into an "error" reply.

#include <map>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "server/http/Route.h"

namespace wsserver {

class Database;
class RateLimiter;

struct RoutedReply {
  int httpStatus = 200;
  std::string body;  // JSON
};

class RouteTable {
 public:
  RouteTable(Services& services, Database& db);
  ~RouteTable();

  void Add(Route route);
  // Counts an added route against the login or the paying limits.
  void SetRate(std::string_view path, RateClass rate);
  [[nodiscard]] bool Has(std::string_view path) const;
  // The route of a path, or null; one path served by two activities (the
  // rankings) chains the handler found here.
  [[nodiscard]] const Route* Find(std::string_view path) const;
  [[nodiscard]] std::vector<std::string> Paths() const;  // sorted
  // path as requested (repeated slashes are folded, a public URL's path prefix is dropped);
  // data is the form field "data".
  [[nodiscard]] RoutedReply Handle(std::string_view path, std::string_view data);
  // The same for a request from the client address (the per-address limits count it).
  [[nodiscard]] RoutedReply Handle(std::string_view path, std::string_view data, const std::string& address);

  // "/a//b.php" -> "/a/b.php"; the prefix path ("/api/") is removed when present.
  [[nodiscard]] static std::string NormalisePath(std::string_view path, std::string_view prefixPath);

 private:
  Services& m_services;
  Database& m_db;
  std::map<std::string, Route, std::less<>> m_routes;
  std::unique_ptr<RateLimiter> m_limiter;
};

}  // namespace wsserver
