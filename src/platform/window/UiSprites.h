#pragma once
// The game's UI pictures drawn as shapes, for sprite names that have no picture: an image
// whose sprite is named like "ui/coin", "HeartIcon" or "pause_button" gets a drawn coin,
// heart or pause sign. Names are matched by the words in them, case aside (see iconFor).
// Coins and hearts keep their own colours (tinted by the image colour); the plain signs
// (pause, play, home, ...) take the image colour.
#include <string_view>

#include "platform/core/Color.h"
#include "platform/core/Rect.h"

namespace sj {

class UiPainter;

enum class UiIcon {
    None, Coin, Heart, Pause, Play, Home, Restart, Close, Star, Lock, Clock, Info, Bite, Speed,
    Shield, Eye, Map, Sound, Music, Gear, Check, Plus, Disc, Ring
};

class UiSprites {
public:
    static UiIcon iconFor(std::string_view spriteName);
    // Round pictures (coins, knobs, rings...), whose radial fill sweeps a circle.
    static bool isRound(UiIcon icon);
    // Draws the icon in the square centred in `r`.
    static void draw(UiPainter& p, UiIcon icon, const Rect& r, const Color& tint);
};

}  // namespace sj
