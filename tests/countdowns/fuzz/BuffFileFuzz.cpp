// The countdown save file and the limits reply: any bytes load to a fresh or
// restored manager and change limits only with usable values, never crash.
#include <cstddef>
#include <cstdint>
#include <filesystem>
#include <fstream>
#include <nlohmann/json.hpp>
#include <string>

#include "countdowns/BonusBuffData.h"
#include "countdowns/BuffTimeMgr.h"
#include "countdowns/FunctionLimitData.h"
#include "countdowns/NTimerItem.h"
#include "core/Log.h"
#include "storage/UserDefault.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  // Done once per process: logging is silenced, and the save file goes to the temporary directory.
  static const bool once = [] {
    wslog::SetSink([](wslog::Level, std::string_view) {});
    UserDefault::UseMemoryStore();
    BuffTimeMgr::SetSaveDirectory(std::filesystem::temp_directory_path().string());
    return true;
  }();
  (void)once;
  const std::string text(reinterpret_cast<const char*>(data), size);
  // The unnamed stream is closed at the end of this statement, so the bytes are written before the
  // new manager can load them.
  std::ofstream(BuffTimeMgr::savePath(), std::ios::binary | std::ios::trunc) << text;
  BuffTimeMgr::ResetInstance();
  BuffTimeMgr& mgr = BuffTimeMgr::GetInstance();
  mgr.InitWorking(true);
  NTimerItem::Update(1.0);
  NTimerItem::DestroyAll();

  // With exceptions turned off, text that is no JSON gives a discarded value instead of throwing.
  nlohmann::json reply = nlohmann::json::parse(text, nullptr, false);
  if (!reply.is_discarded()) {
    FunctionLimitData::UpdateLimitedCond(reply);
    FunctionLimitData::UpdateLevelUpRedInterval(reply);
    (void)FunctionLimitData::GetLevelUpRedInterval();
    BonusBuffData bonus;
    bonus.Update(reply);
    // The limits are static, so they are put back to keep one input from affecting the next.
    FunctionLimitData::Reset();
  }
  return 0;
}
