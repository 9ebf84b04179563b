/*
 * Records attribution and analytics events as JSON lines and hands over one configured install
 * channel after a delay. Both classes write through their own JsonLineFile, which appends and
 * flushes one record per call. The channel's delay runs only in Update and only once Init has
 * stored the callback.
 */
#include "ads/StandinAttribution.h"

#include <chrono>
#include <filesystem>
#include <nlohmann/json.hpp>

#include "core/Log.h"

// A failed directory creation is not reported by itself; it shows up as the open error below.
// Append mode keeps the lines of earlier runs.
JsonLineFile::JsonLineFile(std::string path) : m_path(std::move(path)) {
  std::error_code ec;
  const std::filesystem::path p(m_path);
  if (p.has_parent_path()) std::filesystem::create_directories(p.parent_path(), ec);
  m_out.open(m_path, std::ios::app | std::ios::binary);
  if (!m_out) wslog::Error("[JsonLineFile] Cannot open ", m_path);
}

void JsonLineFile::Append(const std::string& name, const std::map<std::string, std::string>& parameters) {
  // Without an open file, events are dropped silently; the constructor has already logged the
  // error.
  if (!m_out) return;
  const auto ms = std::chrono::duration_cast<std::chrono::milliseconds>(
                      std::chrono::system_clock::now().time_since_epoch())
                      .count();
  nlohmann::json line = {{"name", name}, {"params", parameters}, {"time", ms}};
  // Texts from the game are UTF-8; anything else is replaced, not thrown.
  m_out << line.dump(-1, ' ', false, nlohmann::json::error_handler_t::replace) << '\n';
  // Flushed per record, so lines already written do not wait in the stream's buffer if the process
  // dies.
  m_out.flush();
}

StandinAttribution::StandinAttribution(const std::string& dataDir, double channelDelay, Conversion channel)
    : m_file(dataDir + "/" + kFileName), m_left(channelDelay), m_channel(std::move(channel)) {}

void StandinAttribution::Init(const std::string&, const std::string& appId, bool,
                              std::function<void(const Conversion&)> onConversion) {
  m_onConversion = std::move(onConversion);
  wslog::Info("[StandinAttribution] Initialised for ", appId, ".");
  // A zero delay delivers the channel inside Init, so the callback has to be stored first.
  if (m_left <= 0) Update(0.0001);
}

void StandinAttribution::TrackEvent(const std::string& name,
                                    const std::map<std::string, std::string>& parameters) {
  m_file.Append(name, parameters);
}

void StandinAttribution::Update(double seconds) {
  if (m_delivered || !m_onConversion) return;
  m_left -= seconds;
  if (m_left > 0) return;
  // Set before the call, so a callback that reaches Update again cannot receive the channel twice.
  m_delivered = true;
  m_onConversion(m_channel);
}

StandinAnalytics::StandinAnalytics(const std::string& dataDir) : m_file(dataDir + "/" + kFileName) {}

void StandinAnalytics::Call(const std::string& method, const std::string& argument) {
  std::map<std::string, std::string> params;
  if (!argument.empty()) params["arg"] = argument;
  m_file.Append(method, params);
}
