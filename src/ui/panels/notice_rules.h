#pragma once
#include "protocol/out_message.h"

#include <cstddef>
#include <cstdint>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace vh {

// The rules of the notice board that do not depend on its controls: how entry lines are
// built and merged into the list, how a post is checked and how its text is laid out. Texts
// are code page 949 bytes; every length is in bytes (a Korean character counts two).

// The two boards and their request types.
enum class NoticeBoard : uint8_t { kNotice = 0, kSysop = 1 };

// The requests of a board: list the page before an entry (0: the newest page), read an entry,
// post an entry (title and PostText).
OutMessage ListPageRequest(NoticeBoard board, uint16_t before_entry);
OutMessage ReadRequest(NoticeBoard board, uint16_t entry);
OutMessage PostRequest(NoticeBoard board, std::string_view title, std::string_view text);

// "number title": the line an entry of message 41 shows in the list.
std::string EntryLine(uint16_t number, std::string_view title);

// The number that starts a list line: the text before its first blank as a plain decimal
// integer; anything else counts as 0.
int32_t EntryNumberOf(std::string_view line);

// Where a new entry line goes in the list, or nullopt when a line exactly equal to it is
// already there. The list is kept in descending entry numbers: the line goes before the first
// line with a smaller number (after every line with the same or a greater one), so a page
// arriving newest first fills the list top down and newer entries go to the top, also when
// several new entries arrive in one page.
std::optional<size_t> EntryInsertPosition(const std::vector<std::string>& lines,
                                          std::string_view line);

// The text of a post: every line of the multi-line edit (the text between its CR LFs, an
// empty last line after a final CR LF included, as the edit shows it) followed by a single
// carriage return.
std::string PostText(const std::vector<std::string>& lines);

// A failed post check: the status text and the field that takes the focus.
struct PostRefusal {
  enum class Field : uint8_t { kTitle, kText };
  const char* text;
  Field focus;
};

inline constexpr size_t kMaxTitleBytes = 20;
inline constexpr size_t kMinPostBytes = 20;
inline constexpr size_t kMaxPostBytes = 1024;
// The title edit takes at most this many bytes.
inline constexpr size_t kTitleEditLimit = 40;

// The checks of a post in their order; nullopt when the post may go. post_text is PostText's
// result.
std::optional<PostRefusal> CheckPost(std::string_view title, std::string_view post_text);

}  // namespace vh
