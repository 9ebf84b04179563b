#pragma once
// The economy server as the daily puzzle sees it: posts to one of the daily
// endpoints with the session's common fields and whole-number fields, and
// answers once, on the main thread, with the reply as JSON text, or with a
// message for the player when the request failed or was refused; `retry`
// tells a lost request (worth sending again) from a refusal.

#include <functional>
#include <optional>
#include <string>
#include <utility>
#include <vector>

namespace game {

class IDailyServer {
 public:
  using Fields = std::vector<std::pair<std::string, long long>>;
  using Done = std::function<void(std::optional<std::string> json, const std::string& failure, bool retry)>;

  virtual ~IDailyServer() = default;
  // False when there is no session to send with (offline, signed out).
  [[nodiscard]] virtual bool Ready() const = 0;
  // endpoint: "dailypuzzle.php", "dailystart.php", "dailysolve.php", "dailyranking.php".
  virtual void Post(const std::string& endpoint, const Fields& fields, Done done) = 0;
};

}  // namespace game
