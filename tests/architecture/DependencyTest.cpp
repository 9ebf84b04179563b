// The layering holds: no library links, and no folder includes, anything
// that sits above it; the server shares only core and the envelope.
#include <gtest/gtest.h>
#include <stdlib.h>

#include <filesystem>
#include <fstream>
#include <regex>
#include <set>
#include <sstream>
#include <string>
#include <vector>

#include "tests/architecture/DependencyGraph.h"
#include "tests/architecture/Layers.h"

namespace wsarch {
namespace {

namespace fs = std::filesystem;

const fs::path kSource = WS_SOURCE_DIR;

// A file that cannot be opened reads as empty text, so a missing graph shows up as an empty edge
// list.
std::string ReadAll(const fs::path& file) {
  std::ifstream in(file, std::ios::binary);
  std::ostringstream out;
  out << in.rdbuf();
  return out.str();
}

using EdgeSet = std::set<std::pair<std::string, std::string>>;  // (from unit, to unit)

// Every edge that is neither allowed nor a known exception, one line each.
std::vector<std::string> Offending(const std::map<std::pair<std::string, std::string>, std::string>& edges) {
  std::vector<std::string> out;
  // The example is one concrete edge behind the unit pair, kept so that a failure names a target
  // or a file.
  for (const auto& [units, example] : edges) {
    const auto why = Violation(units.first, units.second);
    if (why && !IsKnownException(units.first, units.second))
      out.push_back(units.first + " -> " + units.second + " (" + example + "): " + *why);
  }
  return out;
}

std::string Lines(const std::vector<std::string>& lines) {
  std::string text;
  for (const auto& l : lines) text += "\n  " + l;
  return text;
}

TEST(LayersTest, RulesTellDownwardFromUpward) {
  struct Case {
    const char* from;
    const char* to;
    bool allowed;
  };
  // Several pairs stand here in both directions, so a flipped rank comparison would show: engine
  // (1) may use core (0), core may not use engine. The server has no rank; it may use net/envelope
  // but not net, although both have rank 3.
  const Case cases[] = {
      {"engine", "core", true},
      {"core", "engine", false},
      {"storage", "config", true},  // one layer
      {"game", "net", true},
      {"net", "ui", false},
      {"ui", "engine", true},
      {"ads", "ui", true},
      {"ui", "ads", false},
      {"activities/sign", "ads", true},
      {"ads", "activities/buffs", false},
      {"activities/sign", "activities/rewards", false},  // another activity
      {"activities/sign", "app", false},
      {"app", "activities/sign", true},
      {"tools", "game", true},
      {"server", "core", true},
      {"server", "net/envelope", true},
      {"server", "net", false},
      {"server", "engine", false},
      {"net", "server", false},
      {"net", "net/envelope", true},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(std::string(c.from) + " -> " + c.to);
    EXPECT_EQ(!Violation(c.from, c.to).has_value(), c.allowed);
  }
}

TEST(LayersTest, UnitOfAPath) {
  // The longer unit wins: net/envelope/JsonWriter.h belongs to net/envelope, net/HttpHelper.h to
  // net. A bare file name or a folder outside the layer table has no unit.
  const std::pair<const char*, const char*> cases[] = {
      {"engine/ui/Button.h", "engine"},
      {"core/Event.h", "core"},
      {"activities/sign/SignData.h", "activities/sign"},
      {"net/envelope/JsonWriter.h", "net/envelope"},
      {"net/HttpHelper.h", "net"},
      {"server/db/Database.h", "server"},
      {"tests/support/TempDir.h", ""},
      {"Local.h", ""},
      {"nlohmann/json.hpp", ""},
  };
  for (const auto& [path, unit] : cases) EXPECT_EQ(UnitOf(path), unit) << path;
}

TEST(LayersTest, ReadsTheGraphvizFormatOfCMake) {
  const std::string dot = R"dot(digraph "wordsearch" {
node [ fontsize = "12" ];
    "node0" [ label = "ws_core", shape = octagon ];
    "node1" [ label = "ws_engine", shape = octagon ];
    "node2" [ label = "ws_log\n(alias)", shape = octagon ];
    "node1" -> "node0" [ style = dotted ] // ws_engine -> ws_core
    "node1" -> "node2" // ws_engine -> ws_log
    "legendNode0" -> "legendNode1" [ style = solid ];
})dot";
  const auto edges = ReadDotEdges(dot);
  // Three arrows but two edges: the legend ids have no label line here, so theirs is dropped.
  ASSERT_EQ(edges.size(), 2u);
  EXPECT_EQ(edges[0].from, "ws_engine");
  EXPECT_EQ(edges[0].to, "ws_core");
  EXPECT_EQ(edges[1].to, "ws_log");
}

// Configures the project afresh in this test's own folder with --graphviz.
class CMakeGraph : public ::testing::Test {
 protected:
  // Runs once for all tests of the suite and leaves the results in statics, since each test gets a
  // fixture object of its own. A failed configure is not reported here; each test checks s_status
  // first.
  static void SetUpTestSuite() {
    const fs::path dir = fs::temp_directory_path() / "graph";
    // Without this a deps.dot from an earlier run could be read after a failed configure.
    fs::remove_all(dir);
    fs::create_directories(dir);
    // CMake looks for this options file in the build folder. The temporary stream closes at the
    // end of the statement, so the file is complete before CMake starts.
    std::ofstream(dir / "CMakeGraphVizOptions.cmake") << "set(GRAPHVIZ_EXTERNAL_LIBS FALSE)\n"
                                                         "set(GRAPHVIZ_GENERATE_PER_TARGET FALSE)\n"
                                                         "set(GRAPHVIZ_GENERATE_DEPENDERS FALSE)\n";
    // Both output streams go to configure.log, which becomes the message when a test finds a
    // non-zero status.
    const std::string command = std::string("\"") + WS_CMAKE_COMMAND + "\" -S \"" + kSource.string() +
                                "\" -B \"" + dir.string() + "\" -DWS_BUILD_BENCH=OFF --graphviz=\"" +
                                (dir / "deps.dot").string() + "\" > \"" + (dir / "configure.log").string() +
                                "\" 2>&1";
    s_status = std::system(command.c_str());
    s_log = ReadAll(dir / "configure.log");
    s_edges = ReadDotEdges(ReadAll(dir / "deps.dot"));
    s_folders = ReadTargetFolders(ReadAll(dir / "target-folders.txt"));
  }
  static inline int s_status = -1;
  static inline std::string s_log;
  static inline std::vector<Edge> s_edges;
  static inline std::map<std::string, std::string> s_folders;
};

// The link graph by units; edges of targets not in the folder list go to `unknown`.
std::map<std::pair<std::string, std::string>, std::string> Units(
    const std::vector<Edge>& edges, const std::map<std::string, std::string>& folders,
    std::vector<std::string>& unknown) {
  std::map<std::pair<std::string, std::string>, std::string> units;
  for (const auto& e : edges) {
    const auto f = folders.find(e.from);
    const auto t = folders.find(e.to);
    if (f == folders.end() || t == folders.end()) {
      unknown.push_back(e.from + " -> " + e.to);
      continue;
    }
    // UnitOf() expects a file path, so a made-up file name is added: "activities/sign" alone has
    // no unit, "activities/sign/x" gives "activities/sign".
    const std::string from = UnitOf(f->second + "/x");
    const std::string to = UnitOf(t->second + "/x");
    if (from.empty() || to.empty()) continue;  // tests, benchmarks
    // emplace keeps the first edge of a unit pair and ignores later ones, so each pair is reported
    // once with one example.
    units.emplace(std::make_pair(from, to), e.from + " -> " + e.to);
  }
  return units;
}

TEST_F(CMakeGraph, NoLibraryLinksUpward) {
  ASSERT_EQ(s_status, 0) << s_log;
  // An empty graph would pass every check below.
  ASSERT_FALSE(s_edges.empty());
  std::vector<std::string> unknown;
  const auto units = Units(s_edges, s_folders, unknown);
  EXPECT_TRUE(unknown.empty()) << "targets not made by ws_library/ws_executable:" << Lines(unknown);
  const auto offending = Offending(units);
  EXPECT_TRUE(offending.empty()) << "links against the layering:" << Lines(offending);
}

// The picture in docs/ shows the same rules holding.
TEST_F(CMakeGraph, CommittedPictureHasNoUpwardEdge) {
  ASSERT_EQ(s_status, 0) << s_log;
  const auto edges = ReadDotEdges(ReadAll(kSource / "docs" / "dependencies.dot"));
  ASSERT_FALSE(edges.empty()) << "docs/dependencies.dot is missing (scripts/dependency-graph.sh)";
  std::vector<std::string> unknown;
  // Units() fills `unknown` here, so it must run before the check on the next line. The folders
  // are those of the fresh configure: a target only the committed picture knows has none and ends
  // up in `unknown`.
  const auto offending = Offending(Units(edges, s_folders, unknown));
  EXPECT_TRUE(unknown.empty()) << "docs/dependencies.dot shows targets the build no longer has "
                                  "(run scripts/dependency-graph.sh):"
                               << Lines(unknown);
  EXPECT_TRUE(offending.empty()) << "docs/dependencies.dot:" << Lines(offending);
}

// A header that only forwards to another (an old path kept while callers
// move) counts as the header it forwards to.
std::string Forwarded(const fs::path& header, const std::string& includePath) {
  static const std::regex kOnly(R"re(^\s*#pragma once\s*#include "([^"]+)"\s*$)re");
  std::smatch m;
  const std::string text = ReadAll(header);
  return std::regex_match(text, m, kOnly) ? std::string(m[1]) : includePath;
}

std::map<std::pair<std::string, std::string>, std::string> IncludeEdges() {
  // Quoted includes only; those in angle brackets are not looked at.
  static const std::regex kInclude(R"re(^\s*#\s*include\s*"([^"]+)")re");
  std::map<std::pair<std::string, std::string>, std::string> units;
  // Only these folders are scanned: a new top-level unit needs an entry here as well as in the
  // layer table.
  for (const char* top : {"core", "engine", "storage", "config", "game", "net", "ui", "ads", "activities",
                          "app", "tools", "server"}) {
    if (!fs::exists(kSource / top)) continue;
    for (const auto& entry : fs::recursive_directory_iterator(kSource / top)) {
      const auto ext = entry.path().extension();
      if (!entry.is_regular_file() || (ext != ".h" && ext != ".cpp")) continue;
      const std::string rel = fs::relative(entry.path(), kSource).generic_string();
      const std::string from = UnitOf(rel);
      if (from.empty()) continue;
      std::istringstream in(ReadAll(entry.path()));
      std::string line;
      std::smatch m;
      while (std::getline(in, line)) {
        if (!std::regex_search(line, m, kInclude)) continue;
        std::string included = m[1];
        // Paths are taken from the source root. One that is not found there stays as written, and
        // UnitOf() gives nothing for names such as Local.h, so no edge is made.
        if (fs::exists(kSource / included)) included = Forwarded(kSource / included, included);
        const std::string to = UnitOf(included);
        if (!to.empty()) units.emplace(std::make_pair(from, to), rel + " includes " + included);
      }
    }
  }
  return units;
}

TEST(IncludeScan, NoFolderIncludesAHigherOne) {
  const auto edges = IncludeEdges();
  ASSERT_FALSE(edges.empty());
  const auto offending = Offending(edges);
  EXPECT_TRUE(offending.empty()) << "includes against the layering:" << Lines(offending);
}

TEST_F(CMakeGraph, EveryKnownExceptionStillOccurs) {
  ASSERT_EQ(s_status, 0) << s_log;
  // Filled but not checked here; NoLibraryLinksUpward does that.
  std::vector<std::string> unknown;
  const auto links = Units(s_edges, s_folders, unknown);
  const auto includes = IncludeEdges();
  for (const auto& e : KnownExceptions()) {
    const auto key = std::make_pair(std::string(e.from), std::string(e.to));
    // An exception is still needed if either graph shows it, link or include, so its entry goes
    // only when both have lost it.
    EXPECT_TRUE(links.count(key) || includes.count(key))
        << e.from << " -> " << e.to << " no longer occurs: delete it from the known exceptions";
  }
}

}  // namespace
}  // namespace wsarch
