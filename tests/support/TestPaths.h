#pragma once
// Where the built programs and the source tree are, for end-to-end tests.

#include <string>

namespace wstest {

[[nodiscard]] std::string SourceDir();  // the repository root
[[nodiscard]] std::string BinaryDir();  // the build folder
// BinaryDir()/bin/<name> ("wordsearch", "economy-server").
[[nodiscard]] std::string ProgramPath(const std::string& name);

}  // namespace wstest
