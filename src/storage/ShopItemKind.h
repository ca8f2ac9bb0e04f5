#pragma once

namespace beatclimb {

// What a shop item unlocks: a colour theme or a character style.
enum class ShopItemKind { Theme, CharacterStyle };

}  // namespace beatclimb
