#pragma once
#include "platform/data_folder.h"

#include <cstddef>
#include <cstdint>
#include <span>
#include <string>
#include <string_view>

namespace vh {

// Text operations shared by everything that reads or writes message texts. Texts are code page
// 949 bytes; every operation works on bytes.

struct SplitText {
  std::string head;
  std::string tail;
};

// Head = text before the first separator, tail = text after it; without the separator, head is
// the whole text and tail is empty.
SplitText SplitAt(std::string_view text, char separator);

// Copies the characters of text and one zero byte into a fixed field. A text that does not fit
// is cut so that the terminator still lies inside the field; a field of width 0 gets nothing.
void CopyToField(std::span<uint8_t> field, std::string_view text);

// Strict decimal: 0 for an empty text, more than 10 characters, a lone "-", any character but
// digits and a leading "-", or a value outside the signed 32-bit range.
int32_t TextToInt(std::string_view text);

// Size of a data-folder file in bytes, -1 when it does not exist.
int64_t FileSizeOf(const DataFolder& folder, std::string_view name,
                   DataFolder::Origin origin = DataFolder::Origin::kClient);

// The name shown for a character or ground item: the full text before its first ':' (before a
// carriage return that comes before that ':'); a text without ':' whole; one blank at its end
// removed.
std::string DisplayName(std::string_view full_text);

}  // namespace vh
