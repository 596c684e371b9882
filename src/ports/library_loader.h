#pragma once
#include <string>

namespace vh {

// The tile and object libraries (message 53). Names come from the server and have passed the
// confinement check; read them with DataFolder::Origin::kServer.
class LibraryLoader {
 public:
  virtual ~LibraryLoader() = default;
  virtual void LoadTileLibrary(const std::string& file_name) = 0;
  virtual void LoadObjectLibrary(const std::string& file_name) = 0;
};

// Loads nothing.
class NullLibraryLoader : public LibraryLoader {
 public:
  void LoadTileLibrary(const std::string&) override {}
  void LoadObjectLibrary(const std::string&) override {}
};

}  // namespace vh
