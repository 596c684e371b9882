#pragma once
#include <array>
#include <cstddef>
#include <cstdint>
#include <span>
#include <string>

namespace vh::tool {

// SHA-1 of a byte stream, fed in pieces.
class Sha1 {
 public:
  Sha1();
  void Update(std::span<const uint8_t> bytes);
  // The 20-byte digest; the object is spent afterwards.
  std::array<uint8_t, 20> Finish();
  // Lower-case hexadecimal digest.
  std::string FinishHex();

 private:
  void Block(const uint8_t* block);

  std::array<uint32_t, 5> h_;
  std::array<uint8_t, 64> buffer_{};
  size_t buffered_ = 0;
  uint64_t length_ = 0;  // bytes fed so far
};

std::string Sha1Hex(std::span<const uint8_t> bytes);

}  // namespace vh::tool
