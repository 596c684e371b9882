#include "protocol/message_names.h"

#include <array>
#include <cstddef>

namespace vh {

namespace {

struct Named {
  int type;
  const char* name;
};

constexpr Named kInbound[] = {
    {0, "log-on answer"},
    {1, "log-on answer"},
    {2, "log-on answer"},
    {3, "log-on answer"},
    {4, "log-on answer"},
    {5, "log-on answer"},
    {6, "log-on answer"},
    {7, "log-on answer"},
    {8, "log-on answer"},
    {9, "log-on answer"},
    {10, "log-on answer"},
    {11, "log-on answer"},
    {13, "chat line"},
    {15, "character information"},
    {16, "life"},
    {17, "mana"},
    {18, "gold"},
    {19, "experience"},
    {20, "all figures"},
    {21, "equipment filled"},
    {22, "equipment emptied"},
    {23, "bag slot filled"},
    {24, "bag slot emptied"},
    {25, "spell slot filled"},
    {26, "spell slot emptied"},
    {27, "enter map"},
    {28, "place"},
    {29, "add object"},
    {30, "remove object"},
    {31, "step"},
    {32, "speech"},
    {33, "strike"},
    {34, "turn"},
    {35, "hit flash"},
    {37, "one-shot effect"},
    {38, "appearance change"},
    {39, "cast"},
    {40, "moving spell"},
    {41, "notice list entry"},
    {42, "notice text"},
    {43, "notice show"},
    {47, "notice show"},
    {49, "storage slot filled"},
    {50, "storage slot emptied"},
    {51, "send interval"},
    {52, "visual state"},
    {53, "library change"},
    {54, "scroll page"},
    {55, "sound effect"},
    {56, "music"},
    {57, "darkness level"},
    {58, "add npc"},
    {60, "animation"},
    {61, "add monster"},
    {62, "overlay menu"},
    {63, "delayed walk order"},
    {64, "sound effect"},
    {65, "free text lines"},
    {66, "server change"},
    {67, "darkness and sight"},
    {249, "bottom panel (ignored)"},
    {250, "bottom panel (ignored)"},
    {251, "bottom panel (ignored)"},
    {252, "address query"},
    {253, "network-state answer"},
    {255, "log-on answer (version)"},
};

constexpr Named kOutbound[] = {
    {1, "leave"},
    {2, "client version"},
    {3, "log on"},
    {4, "create account"},
    {10, "key V"},
    {20, "turn"},
    {21, "step"},
    {22, "chat"},
    {23, "strike"},
    {24, "cast at character"},
    {25, "cast untargeted"},
    {27, "cast at cell"},
    {29, "use item (kind 1)"},
    {30, "use item (kind 2)"},
    {31, "pick up"},
    {32, "drop item"},
    {34, "use item (kind 3)"},
    {35, "take off"},
    {36, "use item on object"},
    {37, "move item"},
    {38, "move spell"},
    {43, "menu choice"},
    {44, "raise strength"},
    {45, "raise magic"},
    {46, "raise speed"},
    {47, "raise vitality"},
    {48, "notice list page"},
    {49, "notice read"},
    {50, "notice post"},
    {51, "identify equipped"},
    {52, "network-state probe"},
    {53, "sell item"},
    {54, "entrust item"},
    {55, "identify item"},
    {56, "repair item"},
    {58, "take back stored"},
    {59, "key C"},
    {60, "repair all"},
    {61, "cast at pointer"},
    {62, "sysop list page"},
    {63, "sysop read"},
    {64, "sysop post"},
    {65, "button panel shown"},
    {66, "button panel hidden"},
    {67, "sound on"},
    {68, "sound off"},
    {69, "talk to npc"},
    {70, "key Q"},
    {71, "key W"},
    {72, "key E"},
    {73, "delete spell"},
    {254, "address answer"},
    {255, "machine number"},
};

template <size_t N>
constexpr std::array<const char*, 256> MakeTable(const Named (&named)[N]) {
  std::array<const char*, 256> table{};
  for (const char*& name : table) name = "unused";
  for (const Named& n : named) table[static_cast<size_t>(n.type)] = n.name;
  return table;
}

constexpr std::array<const char*, 256> kInboundNames = MakeTable(kInbound);
constexpr std::array<const char*, 256> kOutboundNames = MakeTable(kOutbound);

}  // namespace

const char* InboundName(uint8_t type) {
  return kInboundNames[type];
}

const char* OutboundName(uint8_t type) {
  return kOutboundNames[type];
}

}  // namespace vh
