#pragma once
// Typed stored settings with defaults, shared by the whole game. One
// instance, created on first use by getInstance(). A boolean is kept as the
// integer 1 or 0, a double as a 32-bit float (precision is lost).
//
// Before the app calls Open(dataDir) the values live in memory only.

#include <cstdint>
#include <filesystem>
#include <memory>
#include <string>

namespace engine {
class SettingsStore;
}

class UserDefault {
 public:
  static UserDefault& getInstance();

  // Backs the shared instance with the store file in `dataDir` (written at
  // once if values were set before). Used by the app at start-up.
  static void Open(const std::filesystem::path& dataDir);
  // Replaces the backing store (tests).
  static void UseStore(std::unique_ptr<engine::SettingsStore> store);
  // Replaces the backing store with an empty in-memory one (tests).
  static void UseMemoryStore();
  // File name of the store inside the data folder.
  static constexpr const char* kFileName = "UserDefault.json";

  [[nodiscard]] bool getBoolForKey(const std::string& key);
  [[nodiscard]] bool getBoolForKey(const std::string& key, bool defaultValue);
  [[nodiscard]] int getIntegerForKey(const std::string& key);
  [[nodiscard]] int getIntegerForKey(const std::string& key, int defaultValue);
  [[nodiscard]] float getFloatForKey(const std::string& key);
  [[nodiscard]] float getFloatForKey(const std::string& key, float defaultValue);
  [[nodiscard]] double getDoubleForKey(const std::string& key);
  [[nodiscard]] double getDoubleForKey(const std::string& key, double defaultValue);
  [[nodiscard]] std::string getStringForKey(const std::string& key);
  [[nodiscard]] std::string getStringForKey(const std::string& key, const std::string& defaultValue);

  void setBoolForKey(const std::string& key, bool value);
  void setIntegerForKey(const std::string& key, int value);
  void setFloatForKey(const std::string& key, float value);
  void setDoubleForKey(const std::string& key, double value);
  void setStringForKey(const std::string& key, const std::string& value);

  void DeleteKey(const std::string& key);
  void DeleteAll();
  // Writes the store to disk now.
  void SaveAll();
  // Writes only when something changed; the app calls it once per frame.
  void SaveIfChanged();

  [[nodiscard]] bool HasKey(const std::string& key) const;

  UserDefault(const UserDefault&) = delete;
  UserDefault& operator=(const UserDefault&) = delete;
  ~UserDefault();

 private:
  UserDefault();
  std::unique_ptr<engine::SettingsStore> m_store;
};
