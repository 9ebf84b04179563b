#pragma once
// Build settings of the server client, filled from the app's configuration.

#include <string>

namespace wsnet {

struct RedPacketSettings {
  std::string serverListUrl;       // absolute URL of ".../usercenter/getserverlist.php"
  std::string officialChannelId;   // channel id of the server-list request, official builds
  std::string testChannelId;       // ... and test builds
  bool isOfficial = false;         // = false: use testChannelId
  bool isPrintLog = false;         // = false: the debug log (LogGame) is silent
  std::string EncryptPWD;          // RC4 pass phrase shared with the server; never logged
  std::string appId;               // the application's package identifier
  std::string version = "1.0";     // the application's version text
  std::string dataDir;             // where the device id is kept; empty: memory only
  std::string deviceId;            // fixed device id (tests, tools); empty: generated once and kept
  double httpTimeoutSeconds = 30;  // a transfer that takes longer ends as "error"
};

}  // namespace wsnet
