#pragma once
#include <cstdint>
#include <span>

namespace vh {

class MemoryFileSource;

// The program's own panel pictures (panels\bottom.atz, panels\item.atz, panels\attrib.atz),
// stored in the client by the build: the panels have them wherever the client is installed and
// whatever data folder it plays on.
struct ProgramPicture {
  const char* name;  // in the client's Windows form
  std::span<const uint8_t> bytes;
};
std::span<const ProgramPicture> ProgramPictures();

// Puts every program picture into files under its name.
void AddProgramPictures(MemoryFileSource& files);

}  // namespace vh
