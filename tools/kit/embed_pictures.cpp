// vh-embed-pictures OUT.cpp [UNIFONT.hex]: writes the source file that stores the program's
// own panel pictures (panels\*.atz, drawn by the kit) in the client, with the table the client
// reads them from. Run by the build, so the client finds its pictures wherever it is installed.
#include <cstdio>
#include <string>
#include <vector>

#include "kit/embedded_source.h"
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
    text += vh::kit::ByteArray("kFile" + std::to_string(f), files[f].bytes);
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

  return vh::kit::WriteSourceFile(argv[1], text) ? 0 : 1;
}
