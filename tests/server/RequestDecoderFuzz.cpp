// Fuzzes the request path of the economy server: the "data" field through
// hex, RC4 and JSON decoding into every handler the server registers, on a
// real SQLite file. Byte 0 picks the endpoint; with bit 0 of byte 1 set the
// rest is taken as the JSON text (enciphered here, so the handlers see it;
// "$SID" becomes the live session), else as the raw form value.
#include <cstdint>
#include <string>

#include "core/Log.h"
#include "net/envelope/ReplyDict.h"
#include "tests/server/FuzzWorld.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  static wstest::FuzzWorld* world = [] {
    wslog::SetSink([](wslog::Level, std::string_view) {});
    return new wstest::FuzzWorld();  // lives for the whole run
  }();
  if (size < 2) return 0;
  const auto& paths = world->Paths();
  const std::string& path = paths[data[0] % paths.size()];
  const std::string rest(reinterpret_cast<const char*>(data + 2), size - 2);
  const auto reply = world->Handle(path, rest, (data[1] & 1) != 0);
  // Every answer is a JSON object with a result.
  auto parsed = wsnet::ReplyDict::Parse(reply.body);
  if (!parsed || !parsed->Has("result")) __builtin_trap();
  return 0;
}
