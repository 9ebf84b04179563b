/*
 * Gates debug lines on the live client's isPrintLog switch and blanks session ids before a line
 * reaches the log. The three writers differ only in level, and each asks Enabled first, so masking
 * costs nothing while the log is off.
 */
#include "net/LogGame.h"

#include <algorithm>

#include "core/Log.h"
#include "net/RedPacketData.h"

namespace wsnet {

bool LogGame::Enabled() {
  const RedPacketData* client = RedPacketData::Instance();
  return client != nullptr && client->isPrintLog;
}

std::string LogGame::MaskSession(std::string_view line) {
  static constexpr std::string_view kKey = "\"sid\"";
  std::string out;
  out.reserve(line.size());
  std::size_t from = 0;
  for (std::size_t at = line.find(kKey); at != std::string_view::npos; at = line.find(kKey, from)) {
    std::size_t i = at + kKey.size();
    while (i < line.size() && (line[i] == ' ' || line[i] == ':')) ++i;
    // For "sid":null the key and its separators are copied unchanged and the search resumes behind
    // them.
    if (i >= line.size() || line[i] != '"') {  // not a text value: leave it
      out.append(line.substr(from, i - from));
      from = i;
      continue;
    }
    std::size_t end = i + 1;
    while (end < line.size() && line[end] != '"') end += line[end] == '\\' ? 2 : 1;
    out.append(line.substr(from, i + 1 - from));
    out.append("***");
    // A backslash skips two characters, so a line cut off right after one leaves end past the
    // text; the clamp keeps the final substr in range.
    from = std::min(end, line.size());
  }
  out.append(line.substr(from));
  return out;
}

void LogGame::Log(std::string_view line) {
  if (Enabled()) wslog::Write(wslog::Level::Info, MaskSession(line));
}

void LogGame::LogWarning(std::string_view line) {
  if (Enabled()) wslog::Write(wslog::Level::Warning, MaskSession(line));
}

void LogGame::LogError(std::string_view line) {
  if (Enabled()) wslog::Write(wslog::Level::Error, MaskSession(line));
}

}  // namespace wsnet
