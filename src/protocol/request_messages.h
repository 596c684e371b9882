#pragma once
#include "protocol/message_types.h"
#include "protocol/object_id.h"

#include <cstdint>
#include <string>

// Records of the client's requests, the layouts the builders of outbound.h write and the server
// reads. Each names its fields once, in wire order (wire_io.h); records that serve several
// types keep the type they came with.
namespace vh {

// 3 (log on) and 4 (create an account): two zero-terminated fields.
struct AccountRequest {
  static constexpr size_t kFieldWidth = 32;

  OutType Type = OutType::kLogOn;
  std::string Id;
  std::string Password;

  template <class Io>
  void Fields(Io& io) {
    io.Field(Id, kFieldWidth);
    io.Field(Password, kFieldWidth);
  }
};

// The requests of three bytes: the type and one 16-bit value (a slot, an equipment place, an
// entry number, the client version, a key code; 0 for the commands without an argument).
struct IndexRequest {
  OutType Type = OutType::kLeave;
  uint16_t Index = 0;

  template <class Io>
  void Fields(Io& io) {
    io.U16(Index);
  }
};

// 20 (turn) and 23 (strike) toward a direction.
struct DirRequest {
  OutType Type = OutType::kTurn;
  uint16_t Dir = 0;

  template <class Io>
  void Fields(Io& io) {
    io.U16(Dir);
  }
};

// 21: a step in a direction from the cell the character stands on.
struct StepRequest {
  OutType Type = OutType::kStep;
  uint16_t Dir = 0;
  uint16_t X = 0;
  uint16_t Y = 0;

  template <class Io>
  void Fields(Io& io) {
    io.U16(Dir);
    io.U16(X);
    io.U16(Y);
  }
};

// 22 (chat text or command) and 254 (the address the socket is set to): one word string.
struct TextRequest {
  OutType Type = OutType::kChat;
  std::string Text;

  template <class Io>
  void Fields(Io& io) {
    io.WordString(Text);
  }
};

// 24 (along a line at a character) and 61 (at the object under the pointer).
struct CastRequest {
  OutType Type = OutType::kCastAtCharacter;
  uint16_t Slot = 0;
  ObjectId Target = 0;
  uint16_t X = 0;
  uint16_t Y = 0;

  template <class Io>
  void Fields(Io& io) {
    io.U16(Slot);
    io.U32(Target);
    io.U16(X);
    io.U16(Y);
  }
};

// 27: a spell cast at a cell.
struct CastAtCellRequest {
  OutType Type = OutType::kCastAtCell;
  uint16_t Slot = 0;
  uint16_t X = 0;
  uint16_t Y = 0;

  template <class Io>
  void Fields(Io& io) {
    io.U16(Slot);
    io.U16(X);
    io.U16(Y);
  }
};

// 36: a bag item used on an object.
struct UseItemOnRequest {
  OutType Type = OutType::kUseItemOn;
  uint16_t Slot = 0;
  ObjectId Target = 0;

  template <class Io>
  void Fields(Io& io) {
    io.U16(Slot);
    io.U32(Target);
  }
};

// 37 (bag item) and 38 (spell) moved to another slot.
struct MoveRequest {
  OutType Type = OutType::kMoveItem;
  uint16_t From = 0;
  uint16_t To = 0;

  template <class Io>
  void Fields(Io& io) {
    io.U16(From);
    io.U16(To);
  }
};

// 43: an entry of the overlay menu chosen.
struct MenuChoiceRequest {
  OutType Type = OutType::kMenuChoice;
  uint32_t MenuId = 0;
  uint16_t Selected = 0;
  std::string Title;

  template <class Io>
  void Fields(Io& io) {
    io.U32(MenuId);
    io.U16(Selected);
    io.WordString(Title);
  }
};

// 50 (notice board) and 64 (operators' board): a post.
struct PostRequest {
  static constexpr size_t kTitleWidth = 32;

  OutType Type = OutType::kNoticePost;
  std::string Title;
  std::string Text;

  template <class Io>
  void Fields(Io& io) {
    io.Field(Title, kTitleWidth);
    io.WordString(Text);
  }
};

// 69 (talk to an NPC) and 255 (the machine number): one 32-bit value.
struct NumberRequest {
  OutType Type = OutType::kTalkToNpc;
  uint32_t Number = 0;

  template <class Io>
  void Fields(Io& io) {
    io.U32(Number);
  }
};

}  // namespace vh
