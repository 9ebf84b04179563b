// Stored-settings files come from the disk and may be damaged: reading one
// must never crash, and a rejected one must say why and hand out nothing.
#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <string_view>

#include "engine/settings/SettingsStore.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  std::map<std::string, engine::SettingsStore::Value> values;
  std::string problem;
  const bool ok = engine::SettingsStore::Parse(std::string_view(reinterpret_cast<const char*>(data), size),
                                               values, problem);
  if (!ok && problem.empty()) std::abort();  // a rejection always says why
  if (!ok && !values.empty()) std::abort();  // nothing half-read is handed out
  return 0;
}
