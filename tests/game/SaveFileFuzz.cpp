// Fuzz target: the save file reader must turn any bytes into a result or
// nothing, never crash, and whatever it accepts must write back and read
// again to the same data.

#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <string_view>

#include "game/save/SaveFile.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  const std::string_view text(reinterpret_cast<const char*>(data), size);
  const auto parsed = game::SaveFile::Parse(text);
  if (!parsed) return 0;
  const std::string written = game::SaveFile::ToJsonString(*parsed);
  const auto again = game::SaveFile::Parse(written);
  if (!again) std::abort();
  if (game::SaveFile::ToJsonString(*again) != written) std::abort();
  return 0;
}
