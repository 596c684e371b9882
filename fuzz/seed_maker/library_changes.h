#pragma once
// Library changes (message 53) for the game-stream target: seeds and dictionary entries that
// name the data set's real tile and object libraries.
#include <cstdint>
#include <functional>
#include <string>
#include <vector>

namespace vh::seeds {

// The message as the server sends it: the type, the text's 16-bit length, the names.
std::vector<uint8_t> LibraryChange(const std::string& names);

// The server's messages up to the world being entered, then each library change followed by
// a few of the messages after it, so that frames are drawn after every change.
std::vector<std::vector<uint8_t>> WithLibraryChanges(
    const std::vector<std::vector<uint8_t>>& messages);

// Dictionary lines: each change as it stands in a message, and the library file names.
// escape writes bytes in the dictionary's "\xNN" form.
std::string LibraryChangeDictionary(
    const std::function<std::string(const std::vector<uint8_t>&)>& escape);

}  // namespace vh::seeds
