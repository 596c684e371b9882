// Addr.adr (the local demo server), Help.txt and the scroll pages, in code page 949 with
// CR LF line ends. A scroll line shows only what follows its second '&'.
#include <string>
#include <vector>

#include "kit/generators.h"
#include "kit/iconv_text.h"

namespace vh::kit {
namespace {

// Builds the bytes of one text file: the lines are converted from the UTF-8 of this source to code
// page 949 and ended with CR LF, the last one included. An empty list gives an empty file.
std::vector<uint8_t> Lines(const std::vector<std::string>& utf8_lines) {
  std::string out;
  for (const std::string& line : utf8_lines) {
    // A line that fails to convert becomes an empty one instead of stopping the run; its CR LF is
    // still written, so the lines after it keep their places.
    out += Utf8ToCp949(line).value_or(std::string());
    out += "\r\n";
  }
  return {out.begin(), out.end()};
}

// Every key of the client, Korean and English, one a line (the panel's font is proportional,
// so nothing is lined up in columns); the help page scrolls.
const std::vector<std::string> kHelp = {
    "바른홀트에 오신 것을 환영합니다.  Welcome to Varnholt, a small demo world.",
    "",
    "이동 / Walking: click on the ground, or the arrows, Home, End, PgUp, PgDn",
    "    (the first press turns, the next one walks)",
    "Space : 공격 / strike          , (comma) : 줍기 / pick up",
    "1-8 : 마법 고르기 / choose a spell; the right button casts it",
    "` : 생명 물약 / life potion          Shift+` : 마력 물약 / magic potion",
    "Shift : 끌기 / hold it to drag items and spells",
    "",
    "I : 소지품 / inventory          M : 마법서 / spell book",
    "A : 능력치 / attributes          B : 창고 / storage",
    "N : 게시판 / notice board          Z : 단추판 / button panel",
    "C : 길드 / guild          V : 접속자 / who is on line",
    "Q : 위치 / where am I          W : 시간 / time of day",
    "E : 상태 / life, mana and gold          Esc : 창 닫기 / close the panels",
    "F1 : 도움말 / this help          F5 : 대화 기록 / chat history",
    "",
    "대화 / Chat: Enter or any other key opens the line, Enter sends it, Esc closes it",
    "' : 대화 / chat          Shift+' : 마지막 귓속말 / whisper again          Ctrl+' : 답장 / "
    "reply",
    "Ctrl+Up, Ctrl+Down : 귓속말 상대 / the whisper targets",
    "귓속말 / Whisper: /이름 할말  /name text",
    "",
    "Alt+Enter : 전체 화면 / full screen or window",
    "Alt+S, PrintScreen : 화면 저장 / save the screen",
    "X : 최소화 / minimise          Alt+X : 끝내기 / quit",
    "",
    "즐거운 시간 되십시오!  Have a good time!",
};

const std::vector<std::string> kScroll1 = {
    "title&center&바른홀트 이야기",
    "title&center&The Tale of Varnholt",
    "",
    "옛날 옛적, 호수 곁에 작은 마을이 있었습니다.",
    "Long ago a small town stood beside a lake.",
    "마을 사람들은 우물가에 모여 이야기를 나누었습니다.",
    "The townsfolk met at the well to tell their tales.",
    "",
    "어느 날 숲에서 이상한 빛이 보였습니다...",
    "One day a strange light was seen in the woods...",
};

const std::vector<std::string> kScroll2 = {
    "note&left&공지 / Notice",
    "",
    "이 세계는 시험용으로 만들어졌습니다.",
    "This world was generated for testing and demonstration.",
    "모든 그림과 소리는 프로그램이 직접 그렸습니다.",
    "Every picture and sound was made by the generator itself.",
};

// The account pages of the log-on panel, local pages beside the data (UTF-8 HTML): what the
// demo server's accounts are and how to make and change one.
constexpr const char* kPageHead =
    "<!DOCTYPE html>\n<html lang=\"en\"><head><meta charset=\"utf-8\">"
    "<title>Varnholt: %TITLE%</title></head>\n<body style=\"font-family: sans-serif; "
    "max-width: 40em; margin: 2em auto;\">\n<h1>%TITLE%</h1>\n";
// Both account pages begin their body with this paragraph, so an edit here changes the two files.
constexpr const char* kAccountsText =
    "<p>The demo server (<code>varnholt-server --world</code>) keeps its accounts in its own "
    "database. <code>make demo</code> sets up the account <b>guest</b> with the password "
    "<b>varnholt</b> every time it starts.</p>\n";
constexpr const char* kNewAccountText =
    "<h2>A new account in the client</h2>\n<ol><li>Start the client again.</li>"
    "<li>In the log-on panel press the Up arrow until <i>New account</i> is lit.</li>"
    "<li>Click the ID field, type an ID of 2 to 10 letters or digits, press Enter, type a "
    "password of 4 to 10 characters and press Enter.</li><li>When the panel says \"ID is "
    "created.\", click the ID field again and log on with them.</li></ol>\n"
    "<h2>Or on the server's machine</h2>\n<pre>varnholt-server --set-password ID --db "
    "FILE</pre>\n<p>reads the password from standard input and makes the account when it "
    "does not exist.</p>\n";
constexpr const char* kChangePasswordText =
    "<p>The game has no password change of its own. On the server's machine run</p>\n"
    "<pre>varnholt-server --set-password ID --db FILE</pre>\n<p>with the server's database "
    "(<code>make demo</code> uses <code>build/server.db</code>) and type the new password; "
    "it takes effect at the next log-on.</p>\n";

// Joins head, body and closing tags into one HTML page. The bytes go out in UTF-8 as they stand,
// which matches the charset the head declares; converting them as Lines does would break that.
std::vector<uint8_t> Page(const std::string& title, const std::string& body) {
  std::string page = kPageHead;
  // kPageHead holds the mark twice, in the title element and in the heading. The search starts
  // again from the front after a replacement, and 7 is the length of the mark, so the loop ends
  // only if the title does not contain the mark itself. The body is added afterwards and is not
  // searched.
  for (size_t at; (at = page.find("%TITLE%")) != std::string::npos;) page.replace(at, 7, title);
  page += body + "</body></html>\n";
  return {page.begin(), page.end()};
}

}  // namespace

void WriteTexts(KitContext& kit) {
  // The two values are the paths under which the pages are written below; a page renamed in one
  // place must be renamed in the other.
  const std::string urls =
      "[URLini]\r\nStartURL=web\\new-account.html\r\nchangePassURL=web\\change-password.html\r\n";
  kit.out.PutData("URLini.ini", std::vector<uint8_t>(urls.begin(), urls.end()));
  kit.out.PutData("web\\new-account.html",
                  Page("A new account", std::string(kAccountsText) + kNewAccountText));
  kit.out.PutData("web\\change-password.html",
                  Page("Changing a password", std::string(kAccountsText) + kChangePasswordText));
  // Host and port in plain ASCII, which code page 949 encodes with the same bytes, so the text
  // needs no pass through Lines.
  const std::string addr = "127.0.0.1,2000\r\n";
  kit.out.PutData("Addr.adr", std::vector<uint8_t>(addr.begin(), addr.end()));
  kit.out.PutData("Help.txt", Lines(kHelp));
  kit.out.PutData("Scroll1.txt", Lines(kScroll1));
  kit.out.PutData("Scroll2.txt", Lines(kScroll2));
}

}  // namespace vh::kit
