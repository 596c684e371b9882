/*
 * Copies the bytes of each built-in picture into a memory file source under its own name.
 */
#include "app/program_pictures.h"

#include "data/memory_file_source.h"

namespace vh {

void AddProgramPictures(MemoryFileSource& files) {
  for (const ProgramPicture& picture : ProgramPictures()) {
    files.Put(picture.name, std::vector<uint8_t>(picture.bytes.begin(), picture.bytes.end()));
  }
}

}  // namespace vh
