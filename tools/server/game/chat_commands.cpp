// Chat that is the host's and not one world's: whispers to a player anywhere, and the "@"
// commands.
#include <algorithm>

#include "protocol/request_messages.h"
#include "protocol/wire_io.h"
#include "server/game/game_host.h"
#include "server/log/outside_text.h"

namespace vh::server {

namespace {

constexpr uint16_t kWhisperColour = ColourWord(31, 22, 31);
constexpr size_t kMaxGuildBytes = 12;
constexpr size_t kMaxListed = 40;

// "@setguild Name" -> "@SETGUILD" (letters of the command only), "Name".
void SplitCommand(const std::string& text, std::string& command, std::string& rest) {
  const size_t blank = text.find(' ');
  command = text.substr(0, blank);
  rest = blank == std::string::npos ? std::string() : text.substr(blank + 1);
  for (char& c : command) {
    if (c >= 'a' && c <= 'z') c = static_cast<char>(c - 'a' + 'A');
  }
  while (!rest.empty() && rest.front() == ' ') rest.erase(rest.begin());
  while (!rest.empty() && rest.back() == ' ') rest.pop_back();
}

}  // namespace

GameHost::Visitor* GameHost::PlayerNamed(const std::string& name) {
  const auto it = online_.find(name);
  if (it == online_.end()) return nullptr;
  const auto v = visitors_.find(it->second);
  return v == visitors_.end() ? nullptr : &v->second;
}

void GameHost::OnChat(Visitor& v, std::span<const uint8_t> message, uint32_t now) {
  // Control bytes would reach the others' chat as they are: line breaks that forge lines,
  // terminal escapes in logs.
  const std::string text = WithoutControlBytes(Decode<TextRequest>(message).Text);
  if (text.empty()) return;
  if (!v.chat_gate.Take(now)) {
    Tell(v, "You speak too fast; wait a moment.");
    return;
  }
  if (text[0] == '/') {
    Whisper(v, text);
  } else if (text[0] == '@') {
    Command(v, text, now);
  } else {
    worlds_[v.world]->Receive(v.conn, message, now);
  }
}

void GameHost::Whisper(Visitor& from, const std::string& text) {
  // "/name text", or "/name=> text" as the client writes a reply to a whisper it got.
  const size_t blank = text.find(' ');
  std::string name = text.substr(1, blank == std::string::npos ? std::string::npos : blank - 1);
  if (name.size() >= 2 && name.compare(name.size() - 2, 2, "=>") == 0) name.resize(name.size() - 2);
  std::string words = blank == std::string::npos ? std::string() : text.substr(blank + 1);
  while (!words.empty() && words.front() == ' ') words.erase(words.begin());
  if (name.empty() || words.empty()) {
    Tell(from, "To whisper, write / and a name, a blank and the words.");
    return;
  }
  Visitor* to = PlayerNamed(name);
  if (to == nullptr) {
    Tell(from, name + " is not on line.");
    return;
  }
  if (!to->whispers) {
    Tell(from, name + " takes no whispers now.");
    return;
  }
  // The line the target sees starts with "name=>", which its chat keeps as the reply target.
  out_.Send(to->conn, ChatLine(from.account + "=> " + words, kWhisperColour, 0));
  if (to->conn != from.conn) {
    out_.Send(from.conn, ChatLine("To " + name + ": " + words, kWhisperColour, 0));
  }
}

void GameHost::UsersOnLine(const Visitor& v) {
  std::vector<std::string> names;
  for (const auto& [account, conn] : online_) names.push_back(account);
  std::string line = "On line (" + std::to_string(names.size()) + "):";
  for (size_t i = 0; i < names.size() && i < kMaxListed; ++i) line += " " + names[i];
  if (names.size() > kMaxListed) line += " ...";
  Tell(v, line);
}

void GameHost::Command(Visitor& v, const std::string& text, uint32_t now) {
  std::string command, rest;
  SplitCommand(text, command, rest);
  if (command == "@RANK") {
    // The character's own level; the rank is by time on line.
    size_t rank = 1;
    for (const auto& [conn, other] : visitors_) {
      if (other.stage == Visitor::Stage::kPlaying && other.since < v.since) ++rank;
    }
    const Player* player = worlds_[v.world]->FindPlayer(v.conn);
    const int level = player != nullptr ? player->sheet.level : 1;
    Tell(v, "Level " + std::to_string(level) + ". On line longest: place " + std::to_string(rank) +
                " of " + std::to_string(online_.size()) + ".");
  } else if (command == "@WHISPER") {
    v.whispers = !v.whispers;
    Tell(v, v.whispers ? "Whispers reach you again." : "Whispers no longer reach you.");
  } else if (command == "@CHATING") {
    v.chat = !v.chat;
    Tell(v, v.chat ? "You hear the others' chat again." : "You no longer hear the others' chat.");
  } else if (command == "@SETGUILD") {
    if (rest.empty()) {
      Tell(v, v.guild.empty() ? "You belong to no guild. @SETGUILD and a name joins one."
                              : "Your guild: " + v.guild + ". @SETGUILD and a name changes it.");
      return;
    }
    if (rest.size() > kMaxGuildBytes || rest.find(',') != std::string::npos) {
      Tell(v, "A guild name has at most 12 letters and no comma.");
      return;
    }
    v.guild = rest;
    accounts_.SetGuild(v.account, v.guild);
    Tell(v, "You now belong to the guild " + v.guild + ".");
  } else if (command == "@MOVE") {
    Portal(v.conn);
  } else if (command == "@MARKGUILD") {
    Tell(v, v.guild.empty() ? "You belong to no guild, so there is nothing to mark."
                            : "Guild " + v.guild + ": this server keeps no guild marks.");
  } else {
    Tell(v, "Unknown command " + command +
                ". Commands: @RANK @WHISPER @CHATING @SETGUILD "
                "@MARKGUILD.");
  }
  (void)now;
}

}  // namespace vh::server
