#pragma once
#include <string>
#include <string_view>
#include <vector>

namespace vh {

class FileSource;

inline constexpr const char* kHelpFileName = "Help.txt";

// The lines of a text file (code page 949 bytes kept as they are), split at LF with a CR
// before it dropped; a line break at the very end starts no further line.
std::vector<std::string> SplitTextLines(std::string_view text);

// The help page: the lines of Help.txt from the data folder. A missing, unreadable or empty
// file gives one line that names the file looked for, so the page never shows up empty
// without a word.
std::vector<std::string> ReadHelpLines(const FileSource& files,
                                       std::string_view name = kHelpFileName);

}  // namespace vh
