#pragma once
#include "protocol/appearance.h"
#include "protocol/message_types.h"
#include "protocol/object_id.h"

#include <array>
#include <cstdint>
#include <string>

// Records of the server's messages that the main window, the object manager, the scene, the
// overlay menu and sound take. Each names its fields once, in wire order (wire_io.h reads and
// writes them); offsets count from the type byte. Records that serve several types keep the
// type they came with.
namespace vh {

// 13: a line for the chat list.
struct ChatLineMessage {
  InType Type = InType::kChatLine;
  uint16_t Colour = 0;      // colour word of the text
  uint16_t Background = 0;  // colour word behind it
  std::string Line;

  template <class Io>
  void Fields(Io& io) {
    io.U16(Colour);
    io.U16(Background);
    io.WordString(Line);
  }
};

// 27: the player enters a map.
struct EnterMapMessage {
  InType Type = InType::kEnterMap;
  uint8_t Darkness = 0;
  ObjectId PlayerId = 0;
  uint16_t Dir = 0;
  uint16_t X = 0;
  uint16_t Y = 0;
  TAppearance Look;
  TVisualState Visual;
  uint8_t SightMode = 0;
  // Map file name, map title and further fields, separated by ",".
  std::string MapText;

  template <class Io>
  void Fields(Io& io) {
    io.U8(Darkness);
    io.U32(PlayerId);
    io.Skip(4);
    io.U16(Dir);
    io.U16(X);
    io.U16(Y);
    io.Record(Look);
    io.Record(Visual);
    io.U8(SightMode);
    io.WordString(MapText);
  }
};

// 28 (place on a cell) and 31 (step from the cell).
struct CellActionMessage {
  InType Type = InType::kPlace;
  ObjectId Id = 0;
  uint16_t Dir = 0;
  uint16_t X = 0;
  uint16_t Y = 0;

  template <class Io>
  void Fields(Io& io) {
    io.U32(Id);
    io.U16(Dir);
    io.U16(X);
    io.U16(Y);
  }
};

// 32: an object speaks.
struct SpeechMessage {
  InType Type = InType::kSpeech;
  ObjectId Id = 0;
  std::string Text;

  template <class Io>
  void Fields(Io& io) {
    io.U32(Id);
    io.Skip(1);
    io.WordString(Text);
  }
};

// 33 (strike), 34 (turn) and 39 (cast) toward a direction.
struct DirActionMessage {
  InType Type = InType::kTurn;
  ObjectId Id = 0;
  uint16_t Dir = 0;

  template <class Io>
  void Fields(Io& io) {
    io.U32(Id);
    io.U16(Dir);
  }
};

// 35 (hit flash level), 37 (one-shot effect number) and 60 (animation number).
struct ByteActionMessage {
  InType Type = InType::kHitFlash;
  ObjectId Id = 0;
  uint8_t Value = 0;

  template <class Io>
  void Fields(Io& io) {
    io.U32(Id);
    io.U8(Value);
  }
};

// 38: a new look with its full text.
struct AppearanceChangeMessage {
  InType Type = InType::kAppearanceChange;
  ObjectId Id = 0;
  TAppearance Look;
  std::string FullText;

  template <class Io>
  void Fields(Io& io) {
    io.U32(Id);
    io.Record(Look);
    io.WordString(FullText);
  }
};

// 52: a new visual state.
struct VisualStateMessage {
  InType Type = InType::kVisualState;
  ObjectId Id = 0;
  TVisualState Visual;

  template <class Io>
  void Fields(Io& io) {
    io.U32(Id);
    io.Record(Visual);
  }
};

// The object id that the messages about one object carry first (28..35, 37..40, 52, 58, 60,
// 61): enough to tell which object a message is about.
struct ObjectHeader {
  InType Type = InType::kRemoveObject;
  ObjectId Id = 0;

  template <class Io>
  void Fields(Io& io) {
    io.U32(Id);
  }
};

// 29: a character, a ground item or a standing spell (by Look.SpriteKind).
struct AddObjectMessage {
  InType Type = InType::kAddObject;
  ObjectId Id = 0;
  uint16_t Dir = 0;  // for a standing spell the direction of its line
  uint16_t X = 0;
  uint16_t Y = 0;
  TAppearance Look;
  TVisualState Visual;
  std::string FullText;  // name and further text

  template <class Io>
  void Fields(Io& io) {
    io.U32(Id);
    io.U16(Dir);
    io.U16(X);
    io.U16(Y);
    io.Record(Look);
    io.Record(Visual);
    io.WordString(FullText);
  }
};

// 30: an object leaves.
struct RemoveObjectMessage {
  InType Type = InType::kRemoveObject;
  ObjectId Id = 0;

  template <class Io>
  void Fields(Io& io) {
    io.U32(Id);
  }
};

// 40: a spell flies from its caster to a cell.
struct MovingSpellMessage {
  InType Type = InType::kMovingSpell;
  ObjectId Caster = 0;
  uint16_t TargetX = 0;
  uint16_t TargetY = 0;
  TAppearance Look;
  uint8_t Pattern = 0;
  uint8_t Speed = 0;
  uint8_t TrailLength = 0;
  uint8_t TrailFade = 0;

  template <class Io>
  void Fields(Io& io) {
    io.U32(Caster);
    io.U16(TargetX);
    io.U16(TargetY);
    io.Record(Look);
    io.U8(Pattern);
    io.U8(Speed);
    io.U8(TrailLength);
    io.U8(TrailFade);
  }
};

// 58 (NPC) and 61 (monster).
struct AddCreatureMessage {
  InType Type = InType::kAddNpc;
  ObjectId Id = 0;
  uint16_t Dir = 0;
  uint16_t X = 0;
  uint16_t Y = 0;
  TAppearance Look;
  uint16_t FrameDelay = 0;  // milliseconds
  std::array<uint8_t, 20> AnimationTable{};
  std::string Name;  // used as it comes

  template <class Io>
  void Fields(Io& io) {
    io.U32(Id);
    io.U16(Dir);
    io.U16(X);
    io.U16(Y);
    io.Record(Look);
    io.U16(FrameDelay);
    io.Bytes(AnimationTable);
    io.WordString(Name);
  }
};

// 51: least time between two flushes of the send queue.
struct SendIntervalMessage {
  InType Type = InType::kSendInterval;
  uint16_t Milliseconds = 0;

  template <class Io>
  void Fields(Io& io) {
    io.U16(Milliseconds);
  }
};

// 53 (tile and object library names, separated by ","), 54 (scroll page file) and 66 (server
// address): one word string after the type.
struct TextMessage {
  InType Type = InType::kLibraryChange;
  std::string Text;

  template <class Io>
  void Fields(Io& io) {
    io.WordString(Text);
  }
};

// 55: a built-in sound; the bytes before the number are not read.
struct SoundEffectMessage {
  InType Type = InType::kSoundEffect;
  uint16_t Number = 0;

  template <class Io>
  void Fields(Io& io) {
    io.Skip(5);
    io.U16(Number);
  }
};

// 57 (darkness level) and 64 (built-in sound number): one 16-bit value after the type.
struct ValueMessage {
  InType Type = InType::kDarknessLevel;
  uint16_t Value = 0;

  template <class Io>
  void Fields(Io& io) {
    io.U16(Value);
  }
};

// 56: the music to stream, by number.
struct MusicMessage {
  InType Type = InType::kMusic;
  uint16_t Number = 0;

  template <class Io>
  void Fields(Io& io) {
    io.Skip(5);
    io.U16(Number);
  }
};

// 67: darkness level and sight mode.
struct DarknessAndSightMessage {
  InType Type = InType::kDarknessAndSight;
  uint8_t Darkness = 0;
  uint8_t SightMode = 0;

  template <class Io>
  void Fields(Io& io) {
    io.U8(Darkness);
    io.U8(SightMode);
  }
};

// 63: walk to the cell a while later.
struct FollowOrderMessage {
  InType Type = InType::kFollowOrder;
  uint16_t X = 0;
  uint16_t Y = 0;

  template <class Io>
  void Fields(Io& io) {
    io.U16(X);
    io.U16(Y);
  }
};

// 62: the overlay menu opens.
struct MenuMessage {
  static constexpr size_t kMaxIcons = 16;
  static constexpr size_t kTitleWidth = 32;

  InType Type = InType::kOverlayMenu;
  int32_t MenuId = 0;
  uint8_t IconCount = 0;  // the menu shows at most kMaxIcons
  uint16_t TitleColor = 0;
  uint16_t TextColor = 0;
  uint16_t Duration = 0;  // milliseconds
  std::array<uint16_t, kMaxIcons> Icons{};
  std::string Title;
  // Description lines separated by ",".
  std::string Description;

  template <class Io>
  void Fields(Io& io) {
    io.I32(MenuId);
    io.U8(IconCount);
    io.U16(TitleColor);
    io.U16(TextColor);
    io.U16(Duration);
    io.U16s(Icons);
    io.Field(Title, kTitleWidth);
    io.WordString(Description);
  }
};

}  // namespace vh
