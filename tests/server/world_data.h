#pragma once
#include <string>

namespace vh::server {

// The demo data set, generated once per build tree (under a lock, so that tests running in
// parallel share it) and again when the test program is newer than it. Empty when it could
// not be written; error then says why.
std::string WorldDataDir(std::string& error);

}  // namespace vh::server
