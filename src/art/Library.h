// The library names of the files in assets/. The host loads all of them at start-up, so that a
// missing one is found at once and not on some later screen.
#pragma once

#include <array>
#include <string_view>

namespace vesk {

namespace sounds {

inline constexpr std::string_view serenity_gameplay = "Serenity_gameplay";  // the music
inline constexpr std::string_view move = "Move";                            // a button's click
inline constexpr std::string_view new_level = "New_level";                  // a level is solved
inline constexpr std::string_view nesnebirak = "Nesnebirak";                // a piece is picked up
inline constexpr std::string_view fresh = "Fresh";                          // a pack is locked

inline constexpr std::array kEffects{move, new_level, nesnebirak, fresh};

}  // namespace sounds

inline constexpr auto kIcons = std::to_array<std::string_view>(
    {"Arrow_back", "Arrow_next", "Backtolevelpage", "Game_button", "Giris", "Hand", "Hand_outline",
     "Info_button", "Padlock", "Rate", "Refresh", "Ring", "Share", "Sound_off", "Sound_on", "Stick",
     "Tema", "Tile", "home"});

}  // namespace vesk
