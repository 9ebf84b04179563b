#pragma once
// Text resources by path ("Config/LocalizeXML", "LocalizeEN", ...). By default
// they are read from the resources folder, trying the path as given and with
// ".xml" and ".txt" appended; the app may route them through the engine's
// resource loader instead.

#include <functional>
#include <optional>
#include <string>

class ResourceText {
 public:
  using Loader = std::function<std::optional<std::string>(const std::string& path)>;

  // An empty loader restores reading from the resources folder.
  static Loader SetLoader(Loader loader);
  static std::string SetRoot(std::string dir);  // = WS resources folder set by the app
  [[nodiscard]] static const std::string& Root();

  [[nodiscard]] static std::optional<std::string> Load(const std::string& path);
};
