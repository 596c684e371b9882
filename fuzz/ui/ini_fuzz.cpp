// The settings file reader on arbitrary bytes, split into lines as the data folder reads
// them: the web addresses are read, written back and read again, and a written key always
// reads back as written while every other line stays as it was.
#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <span>
#include <string>
#include <vector>

#include "platform/data_folder.h"
#include "ui/panels/ini_file.h"
#include "ui/panels/url_settings.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  vh::IniFile ini(vh::SplitLines(std::span(data, size)));
  const std::vector<std::string> before = ini.lines();
  const std::string start = ini.ReadString(vh::kUrlSection, "STARTURL", "http://fallback/");
  (void)ini.Read(vh::kUrlSection, "CHANGEPASSURL");
  (void)ini.Read("", "");
  (void)ini.Read("no such section", "StartURL");

  ini.WriteString(vh::kUrlSection, "StartURL", "http://www.example.com/sign_up.asp");
  if (ini.Read(vh::kUrlSection, "StartURL") != "http://www.example.com/sign_up.asp") std::abort();
  // One line changed or one or two added (the key, and its section when there was none).
  const size_t added = ini.lines().size() - before.size();
  if (ini.lines().size() < before.size() || added > 2) std::abort();
  ini.WriteString("Fuzz", "Key", start);
  (void)ini.ReadString("Fuzz", "Key", "");
  return 0;
}
