// ad-network-standin --callback URL --app APP_ID --user DEVICE_ID [--place P] [--count N] [--time UNIX]
//
// Stands in for a rewarded-video network on machines without one: for each
// "finished" video it calls the economy server's callback the way a real
// network does, server to server, signed with the key both sides share. The
// key comes from WS_ECONOMY_AD_CALLBACK_KEY, never from the command line.
#include <unistd.h>

#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <httplib.h>
#include <string>

#include "server/endpoints/VideoCallback.h"

namespace {

int Usage() {
  std::fprintf(stderr,
               "usage: ad-network-standin --callback URL --app APP_ID --user DEVICE_ID [--place P] [--count N] "
               "[--time UNIX]\n  the signing key is read from WS_ECONOMY_AD_CALLBACK_KEY\n");
  return 2;
}

}  // namespace

int main(int argc, char** argv) {
  std::string url, app, user, place = "Task";
  long count = 1;
  long long at = 0;
  for (int i = 1; i + 1 < argc; i += 2) {
    const std::string arg = argv[i], value = argv[i + 1];
    if (arg == "--callback") url = value;
    else if (arg == "--app") app = value;
    else if (arg == "--user") user = value;
    else if (arg == "--place") place = value;
    else if (arg == "--count") count = std::strtol(value.c_str(), nullptr, 10);
    else if (arg == "--time") at = std::strtoll(value.c_str(), nullptr, 10);
    else return Usage();
  }
  if (argc % 2 == 0 || url.empty() || app.empty() || user.empty() || count < 1) return Usage();
  const char* key = std::getenv("WS_ECONOMY_AD_CALLBACK_KEY");
  if (!key || !*key) {
    std::fprintf(stderr, "ad-network-standin: WS_ECONOMY_AD_CALLBACK_KEY is not set\n");
    return 2;
  }
  const auto scheme = url.find("://");
  const auto slash = url.find('/', scheme == std::string::npos ? 0 : scheme + 3);
  if (scheme == std::string::npos || slash == std::string::npos) return Usage();
  httplib::Client client(url.substr(0, slash));
  client.set_connection_timeout(5);
  client.set_read_timeout(10);
  const std::string path = url.substr(slash);

  const auto now = std::chrono::duration_cast<std::chrono::seconds>(
                       std::chrono::system_clock::now().time_since_epoch())
                       .count();
  const std::string batch = std::to_string(::getpid()) + "-" + std::to_string(now);
  int failed = 0;
  for (long i = 0; i < count; ++i) {
    wsserver::VideoCallback::Params params = {{"app_id", app},
                                              {"user_id", user},
                                              {"place", place},
                                              {"trans_id", "standin-" + batch + "-" + std::to_string(i)},
                                              {"timestamp", std::to_string(at > 0 ? at : now)}};
    params["sign"] = wsserver::VideoCallback::Sign(key, params);
    httplib::Params query(params.begin(), params.end());
    auto res = client.Get(path, query, httplib::Headers{});
    const int status = res ? res->status : 0;
    std::printf("callback %s -> %d\n", params["trans_id"].c_str(), status);
    if (status != 200) ++failed;
  }
  return failed == 0 ? 0 : 1;
}
