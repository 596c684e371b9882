#pragma once
#include <cstdint>
#include <span>
#include <string>
#include <vector>

namespace vh {

// PNG pictures through libpng: 8 bits a channel, RGB or RGBA, rows top to bottom, no padding
// between rows.
enum class PngChannels { kRgb = 3, kRgba = 4 };

// The PNG file form of the pixels; empty when they do not fill width x height or libpng fails.
std::vector<uint8_t> EncodePng(int width, int height, PngChannels channels,
                               std::span<const uint8_t> pixels);

// Writes the PNG to path (replacing it). False, with the reason in error, when it cannot.
bool WritePngFile(const std::string& path, int width, int height, PngChannels channels,
                  std::span<const uint8_t> pixels, std::string& error);

// RGB bytes of 16-bit 5-5-5 pixels (red in bits 10-14), each channel widened to 8 bits as the
// window shows it (Widen5To8: c * 8).
std::vector<uint8_t> Rgb555ToRgb(std::span<const uint16_t> pixels);

}  // namespace vh
