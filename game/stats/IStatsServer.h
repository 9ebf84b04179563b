#pragma once
// The economy server as the statistics see it: posts to "savestats.php" or
// "getstats.php" with the session's common fields and text fields, and
// answers once, on the main thread, with the reply as JSON text, or with a
// message for the player when the request failed or was refused.

#include <functional>
#include <optional>
#include <string>
#include <utility>
#include <vector>

namespace game {

class IStatsServer {
 public:
  using Fields = std::vector<std::pair<std::string, std::string>>;
  using Done = std::function<void(std::optional<std::string> json, const std::string& failure)>;

  virtual ~IStatsServer() = default;
  // False when there is no session to send with (offline, signed out).
  [[nodiscard]] virtual bool Ready() const = 0;
  virtual void Post(const std::string& endpoint, const Fields& fields, Done done) = 0;
};

}  // namespace game
