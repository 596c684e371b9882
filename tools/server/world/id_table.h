#pragma once
#include <cstddef>
#include <cstdint>
#include <utility>
#include <vector>

namespace vh::server {

// A table from nonzero 32-bit ids (connections, objects) to small values, in one flat array with
// linear probing. A look-up is a probe or two in memory that stays in the cache, where a
// node-based map costs a cache miss each: the sends look up a connection for every message, the
// sight of a step a hundred players.
template <typename Value>
class IdTable {
 public:
  const Value* Find(uint32_t id) const {
    if (count_ == 0 || id == 0) return nullptr;
    for (size_t i = Home(id);; i = (i + 1) & Mask()) {
      if (slots_[i].id == id) return &slots_[i].value;
      if (slots_[i].id == 0) return nullptr;
    }
  }
  Value* Find(uint32_t id) {
    return const_cast<Value*>(static_cast<const IdTable*>(this)->Find(id));
  }

  // Inserts the value, or replaces the one the id has; id 0 is not stored.
  void Put(uint32_t id, Value value) {
    if (id == 0) return;
    if ((count_ + 1) * 2 > slots_.size()) Grow();
    size_t i = Home(id);
    while (slots_[i].id != 0 && slots_[i].id != id) i = (i + 1) & Mask();
    if (slots_[i].id == 0) ++count_;
    slots_[i] = {id, std::move(value)};
  }

  void Erase(uint32_t id) {
    if (count_ == 0 || id == 0) return;
    size_t hole = Home(id);
    while (slots_[hole].id != id) {
      if (slots_[hole].id == 0) return;
      hole = (hole + 1) & Mask();
    }
    // Later entries of the run move back into the hole when their home is not between the
    // hole and them, so that no search stops early at it.
    for (size_t j = (hole + 1) & Mask(); slots_[j].id != 0; j = (j + 1) & Mask()) {
      const size_t home = Home(slots_[j].id);
      const bool stays = hole < j ? (home > hole && home <= j) : (home > hole || home <= j);
      if (stays) continue;
      slots_[hole] = std::move(slots_[j]);
      hole = j;
    }
    slots_[hole] = Slot{};
    --count_;
  }

  size_t Size() const { return count_; }
  void Clear() {
    for (Slot& s : slots_) s = Slot{};
    count_ = 0;
  }

 private:
  struct Slot {
    uint32_t id = 0;
    Value value{};
  };

  size_t Mask() const { return slots_.size() - 1; }
  size_t Home(uint32_t id) const {
    // Fibonacci hashing: consecutive ids spread over the table.
    return static_cast<size_t>(static_cast<uint32_t>(id * 2654435769u) >> (32 - bits_));
  }
  void Grow() {
    std::vector<Slot> old = std::move(slots_);
    bits_ = old.empty() ? 4 : bits_ + 1;
    slots_.assign(size_t{1} << bits_, Slot{});
    count_ = 0;
    for (Slot& s : old) {
      if (s.id != 0) Put(s.id, std::move(s.value));
    }
  }

  std::vector<Slot> slots_;
  size_t count_ = 0;
  int bits_ = 0;
};

}  // namespace vh::server
