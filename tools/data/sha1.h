#pragma once
#include <array>
#include <cstdint>
#include <memory>
#include <span>
#include <string>

namespace vh::tool {

// SHA-1 of a byte stream, fed in pieces; computed by libcrypto.
class Sha1 {
 public:
  Sha1();
  ~Sha1();
  Sha1(const Sha1&) = delete;
  Sha1& operator=(const Sha1&) = delete;

  void Update(std::span<const uint8_t> bytes);
  // The 20-byte digest; the object is spent afterwards.
  std::array<uint8_t, 20> Finish();
  // Lower-case hexadecimal digest.
  std::string FinishHex();

 private:
  struct Context;
  std::unique_ptr<Context> context_;
};

std::string Sha1Hex(std::span<const uint8_t> bytes);

}  // namespace vh::tool
