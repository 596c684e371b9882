/*
 * Builds and parses RIFF WAVE data in memory. The writer emits one fixed layout of a format chunk
 * and a data chunk, while the parser accepts other chunks around them and stops at the first data
 * chunk.
 */
#include "data/wave_file.h"

#include <cstring>

#include "data/byte_reader.h"
#include "data/byte_writer.h"

namespace vh {

namespace {

constexpr uint16_t kPcm = 1;

bool IsTag(std::span<const uint8_t> bytes, const char* tag) {
  // The length test comes first so that memcmp never reads beyond a shorter span.
  return bytes.size() == 4 && std::memcmp(bytes.data(), tag, 4) == 0;
}

}  // namespace

std::vector<uint8_t> WriteWave16(std::span<const int16_t> samples, uint32_t rate,
                                 uint16_t channels) {
  const uint32_t data_bytes = static_cast<uint32_t>(samples.size() * 2);
  const uint16_t block = static_cast<uint16_t>(channels * 2);
  ByteWriter out;
  out.Field("RIFF", 4);
  // Counts everything after this field: 4 for "WAVE", 24 for the format chunk, 8 for the data
  // chunk's head. 100 samples give 36 + 200 = 236.
  out.U32(36 + data_bytes);
  out.Field("WAVEfmt ", 8);
  out.U32(16);
  out.U16(kPcm);
  out.U16(channels);
  out.U32(rate);
  out.U32(rate * block);
  out.U16(block);
  out.U16(16);
  out.Field("data", 4);
  out.U32(data_bytes);
  for (int16_t s : samples) out.I16(s);
  return out.Take();
}

std::optional<WaveData> ParseWave(std::span<const uint8_t> bytes) {
  ByteReader in(bytes);
  if (!IsTag(in.Take(4), "RIFF")) return std::nullopt;
  in.Skip(4);  // the RIFF size: the chunks themselves say how far they go
  if (!IsTag(in.Take(4), "WAVE")) return std::nullopt;
  std::optional<WaveFormat> format;
  while (in.Has(8)) {
    const std::span<const uint8_t> tag = in.Take(4);
    const uint32_t size = in.U32();
    if (IsTag(tag, "fmt ")) {
      // The fields read below take 2 + 2 + 4 + 6 + 2 = 16 bytes; a longer chunk is taken whole, so
      // its extra bytes are passed over.
      if (size < 16 || !in.Has(size)) return std::nullopt;
      ByteReader fmt(in.Take(size));
      if (fmt.U16() != kPcm) return std::nullopt;
      WaveFormat f;
      f.Channels = fmt.U16();
      f.Rate = fmt.U32();
      fmt.Skip(6);  // bytes per second and block alignment follow from the rest
      f.Bits = fmt.U16();
      if (f.Channels == 0 || f.Rate == 0 || f.Bits == 0) return std::nullopt;
      format = f;
      if (size & 1) in.Skip(1);
    } else if (IsTag(tag, "data")) {
      if (!format) return std::nullopt;
      const size_t present = size <= in.Remaining() ? size : in.Remaining();
      // Samples is a span and owns nothing, so the input bytes must outlive the result.
      return WaveData{*format, in.Take(present)};
    } else {
      if (!in.Has(size)) return std::nullopt;
      in.Skip(size + (size & 1));  // chunks are padded to even sizes
    }
  }
  return std::nullopt;
}

}  // namespace vh
