/*
 * Finds or makes the folder of generated game data that the world tests load, and returns its
 * path. The freshness check and the generation both run under one exclusive file lock, so a second
 * test program waits and then finds the finished set.
 */
#include "world_data.h"

#include <fcntl.h>
#include <sys/file.h>
#include <unistd.h>

#include <cstdlib>
#include <filesystem>

#include "kit/kit.h"

namespace vh::server {

namespace fs = std::filesystem;

std::string WorldDataDir(std::string& error) {
  std::error_code ec;
  // Under the build tree: VH_BINARY_DIR, else the folder of the test program.
  const fs::path self = fs::read_symlink("/proc/self/exe", ec);
  const char* binary = std::getenv("VH_BINARY_DIR");
  const fs::path tree = binary != nullptr && *binary != '\0' ? fs::path(binary)
                        : !self.empty()                      ? self.parent_path()
                                                             : fs::temp_directory_path();
  const fs::path root = tree / "server-world-data";
  fs::create_directories(root, ec);
  const int lock = open((root / "lock").c_str(), O_CREAT | O_RDWR | O_CLOEXEC, 0644);
  if (lock < 0) {
    error = "cannot open the lock in " + root.string();
    return {};
  }
  flock(lock, LOCK_EX);
  const fs::path done = root / "done";
  bool fresh = fs::exists(done);
  // A set older than the running test program counts as stale. The done marker is written only
  // after the generator has succeeded, so a first run that broke off halfway is not taken for a
  // finished one.
  if (fresh && !self.empty()) fresh = fs::last_write_time(done) >= fs::last_write_time(self, ec);
  std::string result;
  if (!fresh) {
    fs::remove_all(root / "data", ec);
    fs::remove(done, ec);
    kit::KitOptions options;
    options.out_dir = (root / "data").string();
    options.assets_dir = (root / "assets").string();
    kit::KitReport report;
    if (kit::GenerateDataSet(options, report, error)) {
      const int marker = open(done.c_str(), O_CREAT | O_WRONLY | O_TRUNC | O_CLOEXEC, 0644);
      if (marker >= 0) close(marker);
      fresh = true;
    }
  }
  if (fresh) result = (root / "data").string();
  flock(lock, LOCK_UN);
  close(lock);
  return result;
}

}  // namespace vh::server
