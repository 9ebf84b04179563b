/*
 * Turns the argument list into filled-in options, or into a message with an exit code. Arguments
 * are read left to right into one options object, and the first bad one ends the parse. Checks
 * that span several options, and the defaults for folders left unset, wait until the loop is done,
 * because only then is it known what was given. Environment variables and the program's own path
 * come in through the Environment argument, while folders are looked up on the real disk.
 */
#include "app/CommandLine.h"

#include <charconv>
#include <cstdlib>
#include <filesystem>
#include <map>

namespace {

namespace fs = std::filesystem;

// Succeeds only when the whole text is one number: from_chars stops at the first foreign
// character, so "30x" ends before `end` and is refused, as are a leading space or '+'. A number
// too large for T is reported in `ec`. `out` may already hold 30 after "30x" fails, so callers
// must not use it on false.
template <typename T>
bool ParseNumber(const std::string& text, T& out) {
  if (text.empty()) return false;
  const char* end = text.data() + text.size();
  auto [ptr, ec] = std::from_chars(text.data(), end, out);
  return ec == std::errc() && ptr == end;
}

// "720x1280": both sides from 16 to 4096.
bool ParseSize(const std::string& text, int& width, int& height) {
  // The split is at the first 'x', so "720x1280x2" leaves "1280x2" as the height, which is not a
  // number and fails.
  const auto x = text.find('x');
  if (x == std::string::npos) return false;
  int w = 0;
  int h = 0;
  if (!ParseNumber(text.substr(0, x), w) || !ParseNumber(text.substr(x + 1), h)) return false;
  if (w < 16 || h < 16 || w > 4096 || h > 4096) return false;
  // Written only once both sides have passed, so a refused text leaves the caller's size as it
  // was.
  width = w;
  height = h;
  return true;
}

// A variable that is set but empty counts as unset and the next choice is tried.
// XDG_DATA_HOME=/srv/d gives /srv/d/wordsearch.
std::string DefaultDataDir(const CommandLine::Environment& env) {
  if (auto xdg = env.getEnv("XDG_DATA_HOME"); xdg && !xdg->empty())
    return (fs::path(*xdg) / "wordsearch").string();
  if (auto home = env.getEnv("HOME"); home && !home->empty())
    return (fs::path(*home) / ".local" / "share" / "wordsearch").string();
  return (fs::temp_directory_path() / "wordsearch").string();
}

std::string DefaultResourcesDir(const CommandLine::Environment& env) {
  // With an error code, is_directory answers false for a path it cannot examine instead of
  // throwing.
  std::error_code ec;
  if (!env.builtInResourcesDir.empty() && fs::is_directory(env.builtInResourcesDir, ec))
    return env.builtInResourcesDir;
  const fs::path exeDir = fs::path(env.executablePath).parent_path();
  // For /opt/ws/bin/wordsearch these are /opt/ws/bin/resources, /opt/ws/resources and
  // /opt/ws/share/wordsearch/resources; the first that exists wins.
  for (const fs::path& candidate : {exeDir / "resources", exeDir / ".." / "resources",
                                    exeDir / ".." / "share" / "wordsearch" / "resources"}) {
    if (fs::is_directory(candidate, ec)) return candidate.lexically_normal().string();
  }
  // The last resort is not checked and is relative to the working directory.
  return "resources";
}

// Leaves `options` empty, which is how the caller knows not to start the app.
CommandLineResult Fail(const std::string& message) {
  CommandLineResult r;
  r.exitCode = CommandLine::kExitBadArguments;
  r.message = "wordsearch: " + message + "\nTry 'wordsearch --help'.";
  return r;
}

}  // namespace

std::string CommandLine::Usage() {
  return "Usage: wordsearch [options]\n"
         "  --data-dir DIR       private data folder (default $XDG_DATA_HOME/wordsearch\n"
         "                       or ~/.local/share/wordsearch)\n"
         "  --resources DIR      resources folder (default: the built-in one)\n"
         "  --config FILE        JSON settings (server list, pass phrases, ad stand-ins)\n"
         "  --server-list URL    server-list URL, overrides the config\n"
         "  --headless           no window: off-screen drawing, no sound, fixed time step\n"
         "  --fixed-step-ms N    every frame lasts N ms of game time (1..1000)\n"
         "  --frames N           quit after N frames\n"
         "  --automation PORT    open the automation port on 127.0.0.1 (0: any free port,\n"
         "                       printed as 'automation port N')\n"
         "  --screenshot PATH    write a PNG of the screen when quitting\n"
         "  --window-size WxH    window (or phone screen) size; the canvas follows its aspect\n"
         "  --safe-area T,R,B,L  the screen's edges a notch or the home indicator takes, in\n"
         "                       logical pixels; bars and buttons keep inside\n"
         "  --render-template T  draw only the view template T (\"Prefabs/UIReborn\") headless\n"
         "                       and write it to the PNG of --out, then quit\n"
         "  --out PATH           the PNG of --render-template\n"
         "  --size WxH           the screen of --render-template (default 720x1280)\n"
         "  --help               this text\n";
}

CommandLineResult CommandLine::Parse(const std::vector<std::string>& args, const Environment& env) {
  AppOptions o;
  enum class Kind { Flag, Text, Number };
  // The kind decides whether an argument takes a value. A name needs both an entry here and a
  // branch below that stores it; with the entry alone it would be accepted and have no effect.
  static const std::map<std::string, Kind> kOptions = {
      {"--data-dir", Kind::Text},   {"--resources", Kind::Text},
      {"--config", Kind::Text},     {"--server-list", Kind::Text},
      {"--headless", Kind::Flag},   {"--fixed-step-ms", Kind::Number},
      {"--frames", Kind::Number},   {"--automation", Kind::Number},
      {"--screenshot", Kind::Text}, {"--help", Kind::Flag},
      {"--window-size", Kind::Text}, {"--safe-area", Kind::Text},
      {"-h", Kind::Flag},           {"--render-template", Kind::Text},
      {"--out", Kind::Text},        {"--size", Kind::Text},
  };

  for (std::size_t i = 0; i < args.size(); ++i) {
    std::string name = args[i];
    std::optional<std::string> value;
    // Only names starting with "--" are split, and at the first '=', so "--config=a=b" has the
    // value "a=b", while "-h=1" stays whole and is unknown.
    if (auto eq = name.find('='); name.rfind("--", 0) == 0 && eq != std::string::npos) {
      value = name.substr(eq + 1);
      name = name.substr(0, eq);
    }
    auto it = kOptions.find(name);
    if (it == kOptions.end()) {
      if (name.rfind("-", 0) == 0) return Fail("unknown option '" + name + "'");
      return Fail("unexpected argument '" + name + "'");
    }
    if (it->second == Kind::Flag) {
      if (value) return Fail("option '" + name + "' takes no value");
      if (name == "--headless") o.headless = true;
      // Help is only noted here, so a bad argument after it still ends in an error.
      if (name == "--help" || name == "-h") o.help = true;
      continue;
    }
    if (!value) {
      if (i + 1 >= args.size()) return Fail("option '" + name + "' needs a value");
      // The next argument is taken whatever it looks like, so "--automation -1" reaches the port's
      // range check instead of being read as an option. The increment keeps the loop from seeing
      // it again.
      value = args[++i];
    }
    const std::string& v = *value;
    if (it->second == Kind::Text) {
      // Empty text has to be refused, since an empty folder or path after the loop means the
      // option was not given.
      if (v.empty()) return Fail("option '" + name + "' needs a non-empty value");
      if (name == "--data-dir") o.dataDir = v;
      if (name == "--resources") o.resourcesDir = v;
      if (name == "--config") o.configFile = v;
      if (name == "--server-list") o.serverListUrl = v;
      if (name == "--screenshot") o.screenshotPath = v;
      if (name == "--window-size") {
        const auto x = v.find('x');
        int w = 0, h = 0;
        // The short-circuit order matters: x + 1 is only used once an 'x' was found, and w and h
        // are compared only after both were parsed.
        if (x == std::string::npos || !ParseNumber(v.substr(0, x), w) || !ParseNumber(v.substr(x + 1), h) ||
            w < 100 || h < 100 || w > 10000 || h > 10000)
          return Fail("--window-size needs WIDTHxHEIGHT in pixels (100..10000), not '" + v + "'");
        o.windowWidth = w;
        o.windowHeight = h;
      }
      if (name == "--safe-area") {
        std::string error;
        const std::optional<engine::SafeArea> safe = engine::SafeArea::Parse(v, error);
        if (!safe) return Fail("--safe-area: " + error);
        o.safeArea = *safe;
      }
      if (name == "--render-template") o.renderTemplate = v;
      if (name == "--out") o.renderOut = v;
      // ParseSize writes straight into the options, but only on success.
      if (name == "--size" && !ParseSize(v, o.renderWidth, o.renderHeight))
        return Fail("--size needs WIDTHxHEIGHT from 16x16 to 4096x4096, not '" + v + "'");
      continue;
    }
    if (name == "--fixed-step-ms") {
      int ms = 0;
      if (!ParseNumber(v, ms) || ms < 1 || ms > 1000)
        return Fail("--fixed-step-ms needs a whole number of milliseconds from 1 to 1000, not '" + v + "'");
      o.fixedStepMs = ms;
    } else if (name == "--frames") {
      // from_chars accepts no minus sign for an unsigned type, so "-1" is refused rather than
      // wrapping to a huge count.
      std::uint64_t n = 0;
      if (!ParseNumber(v, n) || n < 1) return Fail("--frames needs a positive whole number, not '" + v + "'");
      o.frames = n;
    } else if (name == "--automation") {
      int port = -1;
      if (!ParseNumber(v, port) || port < 0 || port > 65535)
        return Fail("--automation needs a port from 0 to 65535, not '" + v + "'");
      o.automationPort = port;
    }
  }

  // Comes before the checks below, so --help works even beside a missing resources folder or a
  // lone --out.
  if (o.help) {
    CommandLineResult r;
    r.exitCode = 0;
    r.message = Usage();
    return r;
  }
  // The two sides differ exactly when one option was given without the other.
  if (o.renderTemplate.empty() != o.renderOut.empty())
    return Fail("--render-template and --out go together");
  std::error_code ec;
  // Has to run before the defaults are filled in: it judges only a folder the user named, and the
  // unchecked "resources" fallback would otherwise be reported as a bad argument.
  if (!o.resourcesDir.empty() && !fs::is_directory(o.resourcesDir, ec))
    return Fail("--resources: '" + o.resourcesDir + "' is not a folder");
  if (o.dataDir.empty()) o.dataDir = DefaultDataDir(env);
  if (o.resourcesDir.empty()) o.resourcesDir = DefaultResourcesDir(env);
  CommandLineResult r;
  r.options = std::move(o);
  return r;
}

CommandLine::Environment CommandLine::ProcessEnvironment(const char* argv0) {
  Environment env;
  // Keeps an unset variable (nullopt) apart from one set to an empty string.
  env.getEnv = [](const std::string& name) -> std::optional<std::string> {
    if (const char* v = std::getenv(name.c_str())) return std::string(v);
    return std::nullopt;
  };
  std::error_code ec;
  // On Linux this link names the running binary. argv[0] may be a bare "wordsearch" found through
  // PATH, which has no parent folder to search from, so it serves only when the link cannot be
  // read; a null argv[0] becomes an empty path.
  fs::path exe = fs::read_symlink("/proc/self/exe", ec);
  env.executablePath = ec ? std::string(argv0 ? argv0 : "") : exe.string();
#ifdef WS_BUILTIN_RESOURCES_DIR
  env.builtInResourcesDir = WS_BUILTIN_RESOURCES_DIR;
#endif
  return env;
}
