// varnholt-data: shows what the game's readers see in its data files, prints a map's walk grid
// and writes string databases.
#include <iostream>
#include <string>
#include <vector>

#include "data_tool.h"

int main(int argc, char** argv) {
  std::vector<std::string> args(argv + 1, argv + argc);
  return vh::tool::RunDataTool(args, std::cin, std::cout, std::cerr);
}
