#pragma once
// The app's settings: the JSON file given with --config plus what the
// command line sets (data folder, resources, server-list URL). Read by
// every subsystem at start-up through AppConfig::Instance(); written only
// by the app before the subsystems are created.
//
// Values are looked up by a dotted path ("net.serverListUrl"); a missing
// or mistyped value gives the caller's default. Pass phrases and keys are
// read from here and must never be logged.
//
// Sections of the file (see etc/client.dev.json):
//   "net":  serverListUrl, EncryptPWD, appId, version, channel ids, isPrintLog, httpTimeoutSeconds
//   "xml":  aesKey (the enciphered XML store)
//   "ads":  appKey, "standin" (the stand-in SDKs)
//   "wechat": "standin" (the WeChat stand-in: answer and test account, ads/wechat/StandinWechat.h)
//   "http": timeoutSeconds (default 30)

#include <nlohmann/json.hpp>
#include <string>
#include <string_view>

class AppConfig {
 public:
  static AppConfig& Instance();

  // Replaces the settings by the file's; false with the reason when the file
  // cannot be read or is not a JSON object (the settings stay as they were).
  [[nodiscard]] bool LoadFile(const std::string& path, std::string& error);
  [[nodiscard]] bool LoadText(std::string_view text, std::string& error);
  void Reset();

  [[nodiscard]] bool Has(std::string_view path) const;
  [[nodiscard]] std::string GetString(std::string_view path, std::string_view defaultValue = "") const;
  [[nodiscard]] double GetNumber(std::string_view path, double defaultValue = 0) const;
  [[nodiscard]] int GetInt(std::string_view path, int defaultValue = 0) const;
  [[nodiscard]] bool GetBool(std::string_view path, bool defaultValue = false) const;
  // A whole section (an empty object when missing or not an object).
  [[nodiscard]] const nlohmann::json& Section(std::string_view path) const;
  // Sets a value, creating the sections on the way.
  void Set(std::string_view path, nlohmann::json value);

  // Paths the app decided at start-up.
  [[nodiscard]] const std::string& DataDir() const { return m_dataDir; }
  void SetDataDir(std::string dir) { m_dataDir = std::move(dir); }
  [[nodiscard]] const std::string& ResourcesDir() const { return m_resourcesDir; }
  void SetResourcesDir(std::string dir) { m_resourcesDir = std::move(dir); }

  // Often used values.
  [[nodiscard]] std::string ServerListUrl() const { return GetString("net.serverListUrl"); }
  [[nodiscard]] std::string EncryptPWD() const { return GetString("net.EncryptPWD"); }
  [[nodiscard]] double HttpTimeoutSeconds() const { return GetNumber("http.timeoutSeconds", 30.0); }

 private:
  [[nodiscard]] const nlohmann::json* Lookup(std::string_view path) const;
  nlohmann::json m_root = nlohmann::json::object();
  std::string m_dataDir;
  std::string m_resourcesDir = "resources";
};
