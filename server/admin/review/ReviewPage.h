#pragma once
// The operator's payout review page on the admin listen address: a login
// form that takes the admin token once and keeps a server-side session in
// an HttpOnly, SameSite=Strict cookie; the queue of pending payouts with
// each player's history and review flags; approve and reject forms that
// carry the session's CSRF token. Every decision goes to the audit table.
//
//   GET  /admin/review              the queue (or the login form)
//   GET  /admin/review/review.js    the page's script
//   GET  /admin/review/review.css   the page's style
//   POST /admin/review/login        name, token
//   POST /admin/review/logout       csrf
//   POST /admin/review/decide       csrf, id, action=approve|reject, reason, kind
//
// Further kinds of payout (the scratch cash) join the page as their own
// sections through AddQueue; their forms carry the kind, a form without one
// decides a withdrawal of points.

#include <functional>
#include <string>
#include <utility>
#include <vector>

namespace wsserver {

class Database;
class ReviewQueue;
class ServerClock;
struct EconomyConfig;

struct PageRequest {
  std::string method;
  std::string path;
  std::function<std::string(const std::string&)> param;  // query or form field; empty when absent
  std::string cookie;                                    // the Cookie header
};

struct PageReply {
  int status = 200;
  std::string contentType = "text/html; charset=utf-8";
  std::string body;
  std::vector<std::pair<std::string, std::string>> headers;
};

class ReviewPage {
 public:
  ReviewPage(Database& db, const EconomyConfig& config, const ServerClock& clock, std::string token)
      : m_db(db), m_config(config), m_clock(clock), m_token(std::move(token)) {}

  [[nodiscard]] static bool Serves(const std::string& path);
  [[nodiscard]] PageReply Handle(const PageRequest& request);
  // Lists and decides queue's kind too; queue outlives the page.
  void AddQueue(ReviewQueue& queue) { m_queues.push_back(&queue); }

 private:
  PageReply Login(const PageRequest& request);
  PageReply Logout(const PageRequest& request);
  PageReply Decide(const PageRequest& request);
  PageReply Queue(const PageRequest& request);
  [[nodiscard]] ReviewQueue* QueueOf(const std::string& kind) const;

  Database& m_db;
  const EconomyConfig& m_config;
  const ServerClock& m_clock;
  std::string m_token;
  std::vector<ReviewQueue*> m_queues;
};

}  // namespace wsserver
