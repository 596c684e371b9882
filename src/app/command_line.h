#pragma once
#include <optional>
#include <string>
#include <vector>

#include "app/settings.h"
#include "platform/display.h"

namespace vh {

// What the command line says. Options left out are nullopt: the settings file decides them.
struct CommandLine {
  std::optional<bool> fullscreen;  // --fullscreen / --window
  std::optional<int> scale;
  std::optional<Scaling> scaling;
  std::optional<std::string> data_dir;
  bool trace = false;
  std::string record_file;  // --record FILE
  bool verbose = false;
  bool help = false;
  bool version = false;
  // The one parameter that is not an option: the server address ("address,port").
  std::string server;
  // Set when the line could not be read; the text says why.
  std::string error;
};

// Reads the arguments after the program name with getopt_long: long options take their value
// as "--data=DIR" or "--data DIR", "--" ends the options, an unknown option, a missing or bad
// value and a second parameter are errors.
CommandLine ParseCommandLine(const std::vector<std::string>& args);
const char* UsageText();

// The settings with what the command line chose over them.
Settings WithCommandLine(Settings settings, const CommandLine& line);

}  // namespace vh
