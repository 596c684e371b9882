#pragma once
#include <iosfwd>
#include <string>
#include <vector>

namespace vh::tool {

// The data inspector: `varnholt-data <command> ...` with the arguments after the program name.
// Returns the exit status: 0 done, 1 a file was refused or could not be read or written,
// 2 a usage error.
int RunDataTool(const std::vector<std::string>& args, std::istream& in, std::ostream& out,
                std::ostream& err);

}  // namespace vh::tool
