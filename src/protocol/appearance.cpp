/*
 * Converts the appearance and visual-state records between message bytes and structs, one byte per
 * field. Reading takes the bytes in sequence from a ByteReader, while writing stores them at fixed
 * offsets, so a layout change must be made in both directions.
 */
#include "protocol/appearance.h"

#include "data/byte_reader.h"

namespace vh {

namespace {

ByteReader ReaderAt(std::span<const uint8_t> bytes, size_t offset) {
  ByteReader reader(bytes);
  reader.Skip(offset);  // past the end: every later read gives zeros
  return reader;
}

}  // namespace

TAppearance ReadAppearance(std::span<const uint8_t> bytes, size_t offset) {
  ByteReader reader = ReaderAt(bytes, offset);
  TAppearance look;
  look.SpriteKind = reader.U8();
  // Takes bytes 1..8 of the record; the order of these reads alone decides which byte each field
  // gets.
  for (uint8_t& part : look.Parts) part = reader.U8();
  look.SpriteNumber = reader.U8();
  look.ImageHigh = reader.U8();
  look.Tint = reader.U8();
  look.SpellSpan = reader.U8();
  return look;
}

TVisualState ReadVisualState(std::span<const uint8_t> bytes, size_t offset) {
  ByteReader reader = ReaderAt(bytes, offset);
  TVisualState visual;
  visual.LightClass = reader.U8();
  visual.Translucency = reader.U8();
  for (uint8_t& effect : visual.Effects) effect = reader.U8();
  visual.AnimationSet = reader.U8();
  visual.MoveMode = reader.U8();
  return visual;
}

// The caller provides room for kSize bytes at out.
void WriteAppearance(const TAppearance& look, uint8_t* out) {
  out[0] = look.SpriteKind;
  for (size_t i = 0; i < look.Parts.size(); ++i) out[1 + i] = look.Parts[i];
  out[9] = look.SpriteNumber;
  out[10] = look.ImageHigh;
  out[11] = look.Tint;
  out[12] = look.SpellSpan;
}

void WriteVisualState(const TVisualState& visual, uint8_t* out) {
  out[0] = visual.LightClass;
  out[1] = visual.Translucency;
  // Effects[4] lands at byte 6, leaving 7 and 8 for the last two fields.
  for (size_t i = 0; i < visual.Effects.size(); ++i) out[2 + i] = visual.Effects[i];
  out[7] = visual.AnimationSet;
  out[8] = visual.MoveMode;
}

}  // namespace vh
