// economy-envelope --pass PHRASE JSON: prints the form value "data" the game
// would send for the JSON request (scripted tests drive the server with curl).
#include <cstdio>
#include <string>

#include "net/envelope/RequestEnvelope.h"

int main(int argc, char** argv) {
  if (argc != 4 || std::string(argv[1]) != "--pass") {
    std::fprintf(stderr, "usage: economy-envelope --pass PHRASE JSON\n");
    return 2;
  }
  const auto data = wsnet::RequestEnvelope::Encode(argv[3], argv[2]);
  if (!data) {
    std::fprintf(stderr, "economy-envelope: not a JSON object\n");
    return 1;
  }
  std::printf("%s\n", data->c_str());
  return 0;
}
