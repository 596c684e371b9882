// Keeping the characters in the database while they play: changes that a player is told of are
// stored before the telling leaves, walking every few seconds, in small transactions.
#include <algorithm>
#include <cstdio>

#include "server/game/game_host.h"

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
    std::fprintf(stderr, "varnholt-server: cannot store the characters: %s\n",
                 accounts_.LastError().c_str());
    return;
  }
  for (size_t i = 0; i < stored.size(); ++i) stored[i]->stored = std::move(states[i].second);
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
