/*
 * Parses CMake's graphviz output into edges between target names, and "target=folder" lines into a
 * map. Edges are collected by node id and named only after the whole text is read, so an edge may
 * come before the lines that label its nodes.
 */
#include "tests/architecture/DependencyGraph.h"

#include <regex>
#include <sstream>

namespace wsarch {

std::vector<Edge> ReadDotEdges(const std::string& dotText) {
  static const std::regex kNode(R"re(^\s*"([^"]+)"\s*\[\s*label\s*=\s*"([^"]+)")re");
  static const std::regex kEdge(R"re(^\s*"([^"]+)"\s*->\s*"([^"]+)")re");
  std::map<std::string, std::string> labels;
  std::vector<std::pair<std::string, std::string>> idEdges;
  std::istringstream in(dotText);
  std::string line;
  std::smatch m;
  while (std::getline(in, line)) {
    if (std::regex_search(line, m, kEdge)) {
      idEdges.emplace_back(m[1], m[2]);
    } else if (std::regex_search(line, m, kNode)) {
      std::string label = m[2];
      label = label.substr(0, label.find("\\n"));  // "ws_core\n(ws_log)": a target and its alias
      labels[m[1]] = label;
    }
  }
  std::vector<Edge> edges;
  for (const auto& [from, to] : idEdges) {
    const auto f = labels.find(from);
    const auto t = labels.find(to);
    // An edge is dropped when either of its ids has no label.
    if (f != labels.end() && t != labels.end()) edges.push_back({f->second, t->second});
  }
  return edges;
}

std::map<std::string, std::string> ReadTargetFolders(const std::string& text) {
  std::map<std::string, std::string> folders;
  std::istringstream in(text);
  std::string line;
  while (std::getline(in, line)) {
    const auto eq = line.find('=');
    // Split at the first '='; lines without one are skipped, and a repeated target keeps its last
    // folder.
    if (eq != std::string::npos) folders[line.substr(0, eq)] = line.substr(eq + 1);
  }
  return folders;
}

}  // namespace wsarch
