// Talking to the residents, the guides' menus, buying from the merchant and selling to him.
#include "server/world/trade.h"

#include "protocol/request_messages.h"
#include "protocol/wire_io.h"
#include "server/world/spells.h"
#include "sound/builtin_effect_names.h"

namespace vh::server {

namespace {

constexpr uint16_t kTitleColour = ColourWord(31, 31, 0);
constexpr uint16_t kTextColour = ColourWord(31, 31, 31);
constexpr uint16_t kMenuMs = 15000;
constexpr int kMenuReach = 5;  // cells between the player and the guide for a choice to count
constexpr uint16_t kSoundCoins = kEffectCoins;
// The well of the town square, where the villager sends the player.
constexpr uint16_t kWellX = 30, kWellY = 29;

constexpr uint8_t kWares[] = {kLifeDrug,     kMagicDrug,  kBread, kLongSword,
                              kWoodenShield, kLeatherCap, 16,     kGoldRing};

// The villager's offers, by the position in the menu.
enum Offer { kHeal, kHistory, kWell, kField, kOfferCount };
constexpr uint16_t kOfferIcons[kOfferCount] = {1, 22, 21, 20};

}  // namespace

void Trade::OnTalk(Player& player, std::span<const uint8_t> message, uint32_t now) {
  Inhabitant* who = residents_.Find(Decode<NumberRequest>(message).Number);
  // Only somebody the player can see, and so click on, listens.
  if (who == nullptr || Distance(who->x, who->y, player.x, player.y) > Audience::kHearingRange) {
    return;
  }
  if (who->role == Role::kNpc) {
    residents_.Say(*who);
    if (Distance(who->x, who->y, player.x, player.y) <= 5) OpenMenu(player, *who, now);
  } else if (who->role == Role::kPerson || who->role == Role::kFighter) {
    residents_.Face(*who, player);
    residents_.Say(*who);
    who->next_act = now + 2000;
  }
}

void Trade::OpenMenu(Player& player, const Inhabitant& npc, uint32_t now) {
  std::vector<uint16_t> icons;
  std::string lines;
  std::string title;
  if (npc.name == "Merchant") {
    title = "Merchant's wares";
    for (uint8_t id : kWares) {
      const ItemKind* kind = FindItemKind(id);
      icons.push_back(kind->icon);
      lines += std::string(kind->name) + " for " + std::to_string(kind->price) + " gold,";
    }
  } else {
    title = npc.name;
    for (uint16_t icon : kOfferIcons) icons.push_back(icon);
    lines = "Heal my wounds,Tell me of Varnholt,Show me the well,Take me to the winter field,";
  }
  player.menu = npc.id;
  player.menu_until = now + kMenuMs;
  Send(player.conn, OverlayMenu(static_cast<int32_t>(npc.id), icons, kTitleColour, kTextColour,
                                kMenuMs, title, lines));
}

void Trade::Buy(Player& player, size_t ware) {
  const ItemKind* kind = FindItemKind(kWares[ware]);
  if (player.sheet.gold < kind->price) {
    Tell(player.conn, "The " + std::string(kind->name) + " costs " + std::to_string(kind->price) +
                          " gold; you have " + std::to_string(player.sheet.gold) + ".");
    return;
  }
  if (!belongings_.Give(player, Item{kind->id, true, 100})) {
    Tell(player.conn, "Your bag is full.");
    return;
  }
  belongings_.ChangeGold(player, -static_cast<int32_t>(kind->price));
  SoundAt(player.x, player.y, kSoundCoins);
}

void Trade::OnMenuChoice(Player& player, std::span<const uint8_t> message, uint32_t now) {
  // Only the menu this player was shown, while it is open and the guide is within reach.
  const auto request = Decode<MenuChoiceRequest>(message);
  const uint32_t menu = request.MenuId;
  const uint16_t choice = request.Selected;
  if (menu == 0 || menu != player.menu || !Due(player.menu_until, now)) return;
  const Inhabitant* npc = residents_.Find(menu);
  if (npc == nullptr || Distance(npc->x, npc->y, player.x, player.y) > kMenuReach) return;
  player.menu = 0;
  if (npc->name == "Merchant") {
    if (choice < std::size(kWares)) Buy(player, choice);
    return;
  }
  switch (choice) {
    case kHeal:
      player.sheet.life = player.sheet.MaxLife();
      Send(player.conn, Figure16(InType::kLife, static_cast<uint16_t>(player.sheet.life)));
      audience_.Watchers(player, ByteAction(Code(InType::kOneShotEffect), player.id, kHealBurst),
                         true);
      Tell(player.conn, npc->name + " heals your wounds.");
      break;
    case kHistory:
      Send(player.conn, TextAt1(InType::kScrollPage, "Scroll2.txt"));
      break;
    case kWell:
      Tell(player.conn, npc->name + ": The well is in the middle of the square; follow me.");
      Send(player.conn, FollowOrder(kWellX, kWellY));
      break;
    case kField:
      audience_.Portal(player.conn);
      break;
    default:
      break;
  }
}

bool Trade::NearMerchant(const Player& player) const {
  for (const Inhabitant& who : residents_.All()) {
    if (who.role == Role::kNpc && who.name == "Merchant" &&
        Distance(who.x, who.y, player.x, player.y) <= 3) {
      return true;
    }
  }
  return false;
}

void Trade::OnSell(Player& player, std::span<const uint8_t> message) {
  int slot = 0;
  Item* found = BagItem(player, message, slot);
  if (found == nullptr) return;
  Item& item = *found;
  const ItemKind* kind = FindItemKind(item.kind);
  if (!NearMerchant(player)) {
    Tell(player.conn, "Only the merchant buys things; go and see him by the square.");
    return;
  }
  const int32_t price = kind->price / 2 * item.wear / 100;
  Tell(player.conn, "The merchant buys the " + std::string(kind->name) + ".");
  item = Item{};
  belongings_.SendBagSlot(player, slot);
  belongings_.ChangeGold(player, std::max(price, 1));
  SoundAt(player.x, player.y, kSoundCoins);
}

}  // namespace vh::server
