// The notice boards as the players use them: pages of entries, one entry's text, and posts
// with the post rules checked again here.
#include "platform/clock.h"
#include "protocol/panel_messages.h"
#include "protocol/request_messages.h"
#include "protocol/wire_io.h"
#include "server/game/game_host.h"
#include "server/log/outside_text.h"

namespace vh::server {

namespace {

constexpr uint32_t kPostIntervalMs = 10000;

Message Entry41(uint16_t number, const std::string& title) {
  const OutMessage out = Encode(NoticeEntryMessage{InType::kNoticeListEntry, number, title});
  return Message(out.bytes().begin(), out.bytes().end());
}

}  // namespace

void GameHost::OnBoard(Visitor& v, std::span<const uint8_t> message, uint32_t now) {
  const OutType type = static_cast<OutType>(message[0]);
  const int board = (type == OutType::kSysopListPage || type == OutType::kSysopRead ||
                     type == OutType::kSysopPost)
                        ? 1
                        : 0;
  if (type == OutType::kNoticeListPage || type == OutType::kSysopListPage) {
    const std::vector<NoticeBoards::Entry> page =
        boards_.Page(board, Decode<IndexRequest>(message).Index);
    // An empty page still opens the panel.
    if (page.empty()) out_.Send(v.conn, Message{Code(InType::kNoticeShow), 0, 0});
    for (const NoticeBoards::Entry& e : page) out_.Send(v.conn, Entry41(e.number, e.title));
    return;
  }
  if (type == OutType::kNoticeRead || type == OutType::kSysopRead) {
    NoticeBoards::Entry e;
    if (!boards_.Read(board, Decode<IndexRequest>(message).Index, e)) {
      out_.Send(v.conn, TextAt1(InType::kNoticeText, "There is no such entry."));
      return;
    }
    out_.Send(v.conn,
              TextAt1(InType::kNoticeText, e.title + "\r" + "From " + e.author + "\r\r" + e.text));
    return;
  }
  // A post: the title field must hold its terminator (a title that fills the field has
  // none); the rules are the client's, in bytes.
  const auto post = Decode<PostRequest>(message);
  if (post.Title.size() >= PostRequest::kTitleWidth) return;
  const std::string& title = post.Title;
  // The title heads the entry's text, before the author's line: it must hold no line break.
  // The text keeps its line breaks and loses every other control byte.
  const std::string text = WithoutControlBytes(post.Text, true);
  if (title.empty() || HasControlBytes(title) || title.size() > NoticeBoards::kMaxTitleBytes ||
      text.size() < NoticeBoards::kMinTextBytes || text.size() > NoticeBoards::kMaxTextBytes) {
    Tell(v, "The message breaks the board's rules and is not posted.");
    return;
  }
  if (board == 0 && !v.is_operator) {
    Tell(v, "Only the operators post on the notice board; the Sysop board is open to all.");
    return;
  }
  if (Elapsed(now, v.next_post) < 0) {
    Tell(v, "One message every ten seconds, please.");
    return;
  }
  const uint16_t number = boards_.Post(board, v.account, title, text);
  if (number == 0) {
    Tell(v, "The board cannot take the message now.");
    return;
  }
  v.next_post = now + kPostIntervalMs;
  Tell(v, "Your message is number " + std::to_string(number) + ".");
}

}  // namespace vh::server
