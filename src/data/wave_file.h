#pragma once
#include <cstdint>
#include <optional>
#include <span>
#include <vector>

namespace vh {

// RIFF WAVE files of PCM samples: the built-in sound effects and the music files.
struct WaveFormat {
  uint16_t Channels = 0;
  uint32_t Rate = 0;  // frames per second
  uint16_t Bits = 0;  // per sample
};

struct WaveData {
  WaveFormat Format;
  // The sample bytes as stored (interleaved when there are several channels).
  std::span<const uint8_t> Samples;
};

// A wave file of 16-bit samples (interleaved when channels > 1).
std::vector<uint8_t> WriteWave16(std::span<const int16_t> samples, uint32_t rate,
                                 uint16_t channels);

// The format and samples of a PCM wave file. Chunks are walked by their sizes; unknown chunks
// are skipped. Nothing when the file is not RIFF WAVE, has no "fmt " before its "data" chunk,
// is not PCM, has no channels or rate, or a chunk runs past the end (a data chunk that does is
// cut to the bytes present, as a file cut short while written).
std::optional<WaveData> ParseWave(std::span<const uint8_t> bytes);

}  // namespace vh
