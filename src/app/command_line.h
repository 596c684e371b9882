#pragma once
#include <string>
#include <vector>

namespace vh {

struct CommandLine {
  bool window = false;
  std::string data_dir = ".";
  bool trace = false;
  bool verbose = false;
  bool help = false;
  bool version = false;
  // The first parameter that is not an option: the server address ("address,port").
  std::string server;
  // Set when the line could not be read; the text says why.
  std::string error;
};

CommandLine ParseCommandLine(const std::vector<std::string>& args);
const char* UsageText();

}  // namespace vh
