#pragma once
// Reading the project's link graph: the .dot file `cmake --graphviz` writes
// and the target-to-folder list the build writes (target-folders.txt).

#include <map>
#include <string>
#include <utility>
#include <vector>

namespace wsarch {

struct Edge {
  std::string from;
  std::string to;
};

// The edges of a CMake graphviz file, by target name ("ws_game -> ws_core").
[[nodiscard]] std::vector<Edge> ReadDotEdges(const std::string& dotText);

// "target=folder" lines, folder relative to the source root.
[[nodiscard]] std::map<std::string, std::string> ReadTargetFolders(const std::string& text);

}  // namespace wsarch
