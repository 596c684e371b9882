// vh-embed-pictures OUT.cpp [UNIFONT.hex]: writes the source file that stores the program's
// own panel pictures (panels\*.atz, drawn by the kit) in the client, with the table the client
// reads them from. Run by the build, so the client finds its pictures wherever it is installed.
#include <cstdio>
#include <string>
#include <vector>

#include "kit/kit.h"

int main(int argc, char** argv) {
  if (argc != 2 && argc != 3) {
    std::fprintf(stderr, "usage: vh-embed-pictures OUT.cpp [UNIFONT.hex]\n");
    return 2;
  }
  const std::string unifont = argc == 3 ? argv[2] : vh::kit::KitOptions{}.unifont_hex;
  std::vector<vh::kit::KitFile> files;
  std::string error;
  if (!vh::kit::GenerateProgramAssets(unifont, files, error)) {
    std::fprintf(stderr, "vh-embed-pictures: %s\n", error.c_str());
    return 1;
  }
  std::string text =
      "// Written by vh-embed-pictures from the kit's panel pictures; do not edit.\n"
      "#include \"app/program_pictures.h\"\n\nnamespace vh {\nnamespace {\n\n";
  for (size_t f = 0; f < files.size(); ++f) {
    text += "constexpr uint8_t kFile" + std::to_string(f) + "[] = {";
    const std::vector<uint8_t>& bytes = files[f].bytes;
    for (size_t i = 0; i < bytes.size(); ++i) {
      text += (i % 24 == 0 ? "\n    " : " ") + std::to_string(bytes[i]) + ",";
    }
    text += "\n};\n\n";
  }
  text += "constexpr ProgramPicture kPictures[] = {\n";
  for (size_t f = 0; f < files.size(); ++f) {
    std::string name;
    for (char c : files[f].name) name += c == '\\' ? std::string("\\\\") : std::string(1, c);
    text += "    {\"" + name + "\", kFile" + std::to_string(f) + "},\n";
  }
  text +=
      "};\n\n}  // namespace\n\nstd::span<const ProgramPicture> ProgramPictures() {\n"
      "  return kPictures;\n}\n\n}  // namespace vh\n";

  const std::string path = argv[1];
  const std::string temporary = path + ".part";
  std::FILE* out = std::fopen(temporary.c_str(), "wb");
  if (out == nullptr || std::fwrite(text.data(), 1, text.size(), out) != text.size() ||
      std::fclose(out) != 0 || std::rename(temporary.c_str(), path.c_str()) != 0) {
    std::perror(path.c_str());
    return 1;
  }
  return 0;
}
