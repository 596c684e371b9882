#include "net/com_data_list.h"

#include <algorithm>
#include <cstring>

namespace vh {

void TComDataList::Clear() {
  write_offset_ = 0;
  read_offset_ = 0;
  write_index_ = 0;
  read_index_ = 0;
  store_.fill(0);
  lengths_.fill(0);
}

int TComDataList::Count() const {
  const int n = write_index_ - read_index_;
  return n < 0 ? n + kSendSlots : n;
}

bool TComDataList::HasRoom(int length) const {
  if (length < 1 || length > kMaxQueuedMessage) return false;
  if ((write_index_ + 1) % kSendSlots == read_index_) return false;
  if (Empty()) return true;
  // Unsent bytes run from read_offset_ up to write_offset_, possibly by way of the end of the
  // store and 0. Ahead of the reader everything up to the store's end is free; behind it only
  // the gap up to read_offset_ is. Equal offsets with messages waiting mean the store is full.
  if (write_offset_ > read_offset_) return true;
  if (write_offset_ == read_offset_) return false;
  return write_offset_ + length <= read_offset_;
}

bool TComDataList::Add(int length, const uint8_t* bytes) {
  if (!HasRoom(length)) return false;
  lengths_[write_index_] = static_cast<uint16_t>(length);
  std::memcpy(store_.data() + write_offset_, bytes, static_cast<size_t>(length));
  write_offset_ += length;
  if (write_offset_ >= kSendWrapOffset) write_offset_ = 0;
  write_index_ = (write_index_ + 1) % kSendSlots;
  return true;
}

bool TComDataList::FetchView(const uint8_t*& bytes, int& length) {
  if (Empty()) return false;
  length = lengths_[read_index_];
  bytes = store_.data() + read_offset_;
  read_offset_ += length;
  if (read_offset_ >= kSendWrapOffset) read_offset_ = 0;
  read_index_ = (read_index_ + 1) % kSendSlots;
  return true;
}

bool TComDataList::Fetch(TComData& message) {
  const uint8_t* bytes = nullptr;
  int length = 0;
  if (!FetchView(bytes, length)) return false;
  message.Len = length;
  std::memcpy(message.Data.data(), bytes, static_cast<size_t>(length));
  message.Data[length] = 0;
  return true;
}

int TComDataList::GetPending(const uint8_t*& bytes) const {
  bytes = pending_.data();
  return pending_len_;
}

void TComDataList::SetPending(int length, const uint8_t* bytes) {
  length = std::clamp(length, 0, kPendingSize);
  // The block may be a tail of the current one, so move rather than copy.
  if (length > 0) std::memmove(pending_.data(), bytes, static_cast<size_t>(length));
  pending_len_ = length;
}

}  // namespace vh
