#pragma once
// Attribution and analytics stand-ins: every event is appended as one JSON
// line {"name", "params", "time"} to a file in the data folder, and the
// install channel is delivered after a delay of game time.

#include <fstream>
#include <optional>
#include <string>

#include "ads/IAttributionSdk.h"

class JsonLineFile {
 public:
  explicit JsonLineFile(std::string path);
  void Append(const std::string& name, const std::map<std::string, std::string>& parameters);
  [[nodiscard]] const std::string& Path() const { return m_path; }

 private:
  std::string m_path;
  std::ofstream m_out;
};

class StandinAttribution final : public IAttributionSdk {
 public:
  static constexpr const char* kFileName = "attribution.jsonl";
  StandinAttribution(const std::string& dataDir, double channelDelay, Conversion channel);

  void Init(const std::string& devKey, const std::string& appId, bool debug,
            std::function<void(const Conversion&)> onConversion) override;
  void TrackEvent(const std::string& name, const std::map<std::string, std::string>& parameters) override;
  void Update(double seconds);
  [[nodiscard]] const std::string& Path() const { return m_file.Path(); }

 private:
  JsonLineFile m_file;
  double m_left;
  Conversion m_channel;
  std::function<void(const Conversion&)> m_onConversion;
  bool m_delivered = false;
};

class StandinAnalytics final : public IAnalyticsSdk {
 public:
  static constexpr const char* kFileName = "analytics.jsonl";
  explicit StandinAnalytics(const std::string& dataDir);
  void Call(const std::string& method, const std::string& argument) override;

 private:
  JsonLineFile m_file;
};
