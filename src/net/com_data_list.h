#pragma once
#include "net/com_data.h"

#include <array>
#include <cstdint>

namespace vh {

inline constexpr int kSendSlots = 1000;
inline constexpr int kSendStoreSize = 12288;
// Offsets return to 0 once they reach this; a message starting below it may run on past it.
inline constexpr int kSendWrapOffset = 8192;
inline constexpr int kMaxQueuedMessage = kSendStoreSize - kSendWrapOffset;
// One batch of frame text: up to 4096 characters plus the frame that passed that mark.
inline constexpr int kBatchLimit = 4096;
inline constexpr int kPendingSize = kBatchLimit + 4098;

// The send queue of whole messages, each stored contiguously, plus the one block of frame text
// the socket did not take yet. Bounded: a message that does not fit is refused, never written
// over messages still waiting to be sent.
class TComDataList {
 public:
  // Empties the queue (offsets, slot numbers, the store and the lengths); Pending stays.
  void Clear();
  bool Empty() const { return read_index_ == write_index_; }
  // Messages waiting.
  int Count() const;
  // Whether a message of length bytes can be added now without touching unsent ones.
  bool HasRoom(int length) const;
  // Queues a copy of the message; false (nothing changed) for a length outside
  // 1..kMaxQueuedMessage or when there is no room.
  bool Add(int length, const uint8_t* bytes);
  // Takes the next message; false when empty. message.Data is zero after the message.
  bool Fetch(TComData& message);
  // Takes the next message without copying it: bytes stays valid until the next Add or Clear.
  bool FetchView(const uint8_t*& bytes, int& length);

  // The unsent block of frame text: its length (0 = none) and its bytes.
  int GetPending(const uint8_t*& bytes) const;
  // Replaces the block; length is cut to kPendingSize.
  void SetPending(int length, const uint8_t* bytes);
  void ClearPending() { pending_len_ = 0; }

  int32_t WriteOffset() const { return write_offset_; }
  int32_t ReadOffset() const { return read_offset_; }
  int32_t WriteIndex() const { return write_index_; }
  int32_t ReadIndex() const { return read_index_; }

 private:
  int32_t write_offset_ = 0;
  int32_t read_offset_ = 0;
  int32_t write_index_ = 0;
  int32_t read_index_ = 0;
  std::array<uint8_t, kSendStoreSize> store_{};
  std::array<uint16_t, kSendSlots> lengths_{};
  int32_t pending_len_ = 0;
  std::array<uint8_t, kPendingSize> pending_{};
};

}  // namespace vh
