// Level-prize replies are outside input: no text may crash the handlers
// or the data holder.

#include <cstddef>
#include <cstdint>
#include <string>

#include "activities/redpacket/LevelRedData.h"
#include "tests/net/support/FakeClient.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  static wsnet::test::FakeClient net;
  static const bool loggedIn = (net.LogIn(), true);
  (void)loggedIn;
  const std::string text(reinterpret_cast<const char*>(data), size);
  LevelRedData& holder = LevelRedData::Instance();
  holder.OnLevelPrizeData(text);
  holder.OnClaimLevelPrize(text);
  net.transport.Clear();
  net.client->_isSendLogin = false;
  if (holder._LevelRedData.size() > 64) holder.Clear();
  return 0;
}
