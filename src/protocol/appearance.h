#pragma once
#include <array>
#include <cstddef>
#include <cstdint>
#include <span>

namespace vh {

// The 13-byte appearance record of messages 27, 29, 38, 40, 58 and 61. What a byte means
// depends on the kind of object; the accessors below name the shared bytes.
struct TAppearance {
  static constexpr size_t kSize = 13;

  // Byte 0: sprite file family (0 composite body, 1 "m", 4 "e", 10 "n", 11 "o"); in message 29
  // also what is created (0/1 character, 2 ground item, 4 standing spell).
  uint8_t SpriteKind = 0;
  // Bytes 1..8: the eight part codes of a composite body.
  std::array<uint8_t, 8> Parts{};
  // Byte 9: sprite number of m, e, n and o sprites; low byte of a ground item's image.
  uint8_t SpriteNumber = 0;
  // Byte 10: high byte of a ground item's image number.
  uint8_t ImageHigh = 0;
  // Byte 11: tint of a character (0 none, 1 red, 2 green, 3 blue channel only).
  uint8_t Tint = 0;
  // Byte 12: half length of a standing spell line; side copies of a moving spell.
  uint8_t SpellSpan = 0;

  // Byte 2: animation an NPC or monster plays from creation on.
  uint8_t AnimationNumber() const { return Parts[1]; }
  // Bytes 2, 3, 4: launch, flight and impact effect libraries of a moving spell.
  uint8_t LaunchEffect() const { return Parts[1]; }
  uint8_t FlightEffect() const { return Parts[2]; }
  uint8_t ImpactEffect() const { return Parts[3]; }
  // Bytes 9..10: image number of a ground item in "Item.Atz".
  uint16_t ItemImage() const { return static_cast<uint16_t>(SpriteNumber | (ImageHigh << 8)); }

  bool operator==(const TAppearance&) const = default;
};

// The 9-byte visual state of messages 27, 29 and 52.
struct TVisualState {
  static constexpr size_t kSize = 9;

  uint8_t LightClass = 0;            // 0 none, 1..3 light stamp while the scene is dark
  uint8_t Translucency = 0;          // 0 normal, else lighten blend at this percent
  std::array<uint8_t, 5> Effects{};  // 0..3 looping auras, 4 follows the body frame; 0 none
  uint8_t AnimationSet = 0;          // number of the animation descriptor file
  uint8_t MoveMode = 0;              // 0 MOVE, 1 MOVE1, 2 MOVE2

  bool operator==(const TVisualState&) const = default;
};

// Reads a record at offset of bytes; bytes past the end read as zero.
TAppearance ReadAppearance(std::span<const uint8_t> bytes, size_t offset);
TVisualState ReadVisualState(std::span<const uint8_t> bytes, size_t offset);

// Writes the record's bytes (kSize of them) to out.
void WriteAppearance(const TAppearance& look, uint8_t* out);
void WriteVisualState(const TVisualState& visual, uint8_t* out);

}  // namespace vh
