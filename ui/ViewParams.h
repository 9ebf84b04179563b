#pragma once
// Parameters of a view: text-keyed, loosely typed values (numbers are read
// through their text form, like a server reply) plus actions.

#include <functional>
#include <map>
#include <optional>
#include <string>

class ViewParams {
 public:
  using Action = std::function<void()>;

  ViewParams& Set(const std::string& key, std::string value);
  ViewParams& Set(const std::string& key, const char* value) { return Set(key, std::string(value)); }
  ViewParams& Set(const std::string& key, long long value) { return Set(key, std::to_string(value)); }
  ViewParams& Set(const std::string& key, int value) { return Set(key, std::to_string(value)); }
  ViewParams& SetAction(const std::string& key, Action action);

  [[nodiscard]] bool Has(const std::string& key) const;
  [[nodiscard]] std::optional<std::string> String(const std::string& key) const;
  [[nodiscard]] std::optional<long long> Int(const std::string& key) const;
  [[nodiscard]] std::optional<double> Double(const std::string& key) const;
  // An empty action when absent.
  [[nodiscard]] Action GetAction(const std::string& key) const;
  [[nodiscard]] const std::map<std::string, std::string>& Values() const { return m_values; }

 private:
  std::map<std::string, std::string> m_values;
  std::map<std::string, Action> m_actions;
};
