// Keeping the characters in the database while they play: changes that a player is told of are
// stored before the telling leaves, walking every few seconds, in small transactions.
#include <algorithm>
#include <string>

#include "server/game/game_host.h"
#include "server/log/server_log.h"

namespace vh::server {

void GameHost::Store(const std::vector<Visitor*>& whose, bool all) {
  std::vector<std::pair<std::string, CharacterState>> states;
  std::vector<Visitor*> stored;
  for (Visitor* v : whose) {
    if (v->stage != Visitor::Stage::kPlaying) continue;
    CharacterState state = StateOf(*v);
    if (!all && state == v->stored) continue;
    states.emplace_back(v->account, std::move(state));
    stored.push_back(v);
  }
  if (states.empty()) return;
  if (accounts_.SaveCharacters(states) != Accounts::Result::kDone) {
    // Tried again at the next flush or save: what is stored stays as it was.
    Log(LogLevel::kError, "cannot store the characters: " + accounts_.LastError());
    return;
  }
  for (size_t i = 0; i < stored.size(); ++i) stored[i]->stored = std::move(states[i].second);
  // A whole save is an event of the log; the stores of each turn's changes are not.
  if (all)
    Log(LogLevel::kInfo, "saved " + std::to_string(states.size()) +
                             (states.size() == 1 ? " character" : " characters"));
}

void GameHost::SaveAll() {
  std::vector<Visitor*> whose;
  for (auto& [conn, v] : visitors_) whose.push_back(&v);
  Store(whose, true);
}

void GameHost::SaveChanged() {
  std::vector<Visitor*> whose;
  for (auto& [conn, v] : visitors_) whose.push_back(&v);
  Store(whose, false);
}

void GameHost::Flushing(uint32_t) {
  if (told_.empty()) return;
  std::sort(told_.begin(), told_.end());
  told_.erase(std::unique(told_.begin(), told_.end()), told_.end());
  std::vector<Visitor*> whose;
  for (const uint32_t conn : told_) {
    const auto it = visitors_.find(conn);
    if (it == visitors_.end() || it->second.stage != Visitor::Stage::kPlaying) continue;
    // Only a changed sheet is stored here; a step alone waits for the next save.
    if (worlds_[it->second.world]->FindPlayer(conn) == nullptr ||
        worlds_[it->second.world]->FindPlayer(conn)->sheet == it->second.stored.sheet) {
      continue;
    }
    whose.push_back(&it->second);
  }
  told_.clear();
  Store(whose, false);
}

}  // namespace vh::server
