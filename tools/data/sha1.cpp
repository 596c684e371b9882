/*
 * Feeds bytes through a libcrypto digest context that the constructor readies and the destructor
 * frees. One object hashes one stream: Update as often as needed, then a single Finish or
 * FinishHex. A libcrypto failure aborts the program, so callers have no error to check.
 */
#include "sha1.h"

#include <openssl/evp.h>

#include <cstdio>
#include <cstdlib>

namespace vh::tool {

struct Sha1::Context {
  EVP_MD_CTX* md = nullptr;
};

namespace {

// A digest that cannot be set up means libcrypto itself is broken: nothing sensible to report.
void Require(bool ok, const char* what) {
  if (ok) return;
  std::fprintf(stderr, "varnholt-data: SHA-1 %s failed in libcrypto\n", what);
  std::abort();
}

}  // namespace

Sha1::Sha1() : context_(std::make_unique<Context>()) {
  context_->md = EVP_MD_CTX_new();
  Require(context_->md != nullptr, "set-up");
  Require(EVP_DigestInit_ex(context_->md, EVP_sha1(), nullptr) == 1, "set-up");
}

Sha1::~Sha1() {
  EVP_MD_CTX_free(context_->md);
}

void Sha1::Update(std::span<const uint8_t> bytes) {
  // An empty span may hold a null pointer, so it stops here; adding no bytes leaves the digest
  // unchanged.
  if (bytes.empty()) return;
  Require(EVP_DigestUpdate(context_->md, bytes.data(), bytes.size()) == 1, "update");
}

std::array<uint8_t, 20> Sha1::Finish() {
  std::array<uint8_t, 20> digest{};
  unsigned int size = 0;
  Require(EVP_DigestFinal_ex(context_->md, digest.data(), &size) == 1 && size == digest.size(),
          "finish");
  return digest;
}

std::string Sha1::FinishHex() {
  static constexpr char kHex[] = "0123456789abcdef";
  std::string hex;
  for (uint8_t b : Finish()) {
    // High half first: 0xA5 becomes "a5".
    hex += kHex[b >> 4];
    hex += kHex[b & 15];
  }
  return hex;
}

std::string Sha1Hex(std::span<const uint8_t> bytes) {
  Sha1 sha;
  sha.Update(bytes);
  return sha.FinishHex();
}

}  // namespace vh::tool
