/*
 * Runs the app with the parsed options, or prints the parser's message, to stdout for help and
 * stderr for errors, and returns its exit code.
 */
#include <iostream>
#include <string>
#include <vector>

#include "app/Application.h"
#include "app/CommandLine.h"

int main(int argc, char** argv) {
  const std::vector<std::string> args(argv + 1, argv + argc);
  CommandLineResult parsed = CommandLine::Parse(args, CommandLine::ProcessEnvironment(argv[0]));
  if (!parsed.options) {
    (parsed.exitCode == 0 ? std::cout : std::cerr) << parsed.message << (parsed.message.empty() ? "" : "\n");
    return parsed.exitCode;
  }
  Application app(std::move(*parsed.options));
  return app.Run();
}
