#pragma once
// Every saved key of the game, by name, so the screens that write a key and the ones
// that read it cannot drift apart. Keys are case-sensitive: `level` (highest level open
// in the kill-target flow) and `Level` (level chosen in the objective flow) are two
// different keys. Reading an absent key gives 0, 0.0 or an empty text.
//
// Not listed: the ownership key of each kill-target animal, which is the name of its
// entry in the animal selection list.
#include <concepts>
#include <optional>
#include <string>
#include <string_view>

#include "platform/store/SavedValue.h"

namespace sj::keys {

// Settings, shared by both flows (floats, 0.0 to 1.0).
inline constexpr char Sounds[] = "Sounds";
inline constexpr char Music[] = "Music";
// Steering (text): "direct" or "classic"; absent means direct for touch and gamepad,
// classic for the keyboard. Read and written by the platform's DirectSteering under the
// same name (DirectSteering::kSavedKey).
inline constexpr char SteeringScheme[] = "SteeringScheme";
// Graphics (text): "low", "medium", "high" or "auto"; absent means auto. Read by the
// window under the same name (kGraphicsQualityKey).
inline constexpr char GraphicsQuality[] = "GraphicsQuality";

// Objective flow (ints).
inline constexpr char TotalEarning[] = "TotalEarning";  // coin balance
inline constexpr char Player[] = "Player";              // player animal chosen for play
inline constexpr char Mode[] = "Mode";                  // game mode chosen: 0, 1 or 2
inline constexpr char Level[] = "Level";                // level chosen within the mode

// Kill-target flow (ints).
inline constexpr char Coins[] = "Coins";                  // coin balance
inline constexpr char Bike[] = "Bike";                    // animal chosen
inline constexpr char level[] = "level";                  // highest level open, 1 to 20
inline constexpr char levelselected[] = "levelselected";  // level chosen, 1 to 20

// Advertising layer.
inline constexpr char GameId[] = "GameId";        // text
inline constexpr char ConsentAd[] = "ConsentAd";  // int: 1 = consent given

// Words of the composite keys.
inline constexpr char UnlockedLevel[] = "UnlockedLevel";
inline constexpr char UnlockMode[] = "UnlockMode";
inline constexpr char Color[] = "Color";
inline constexpr char Materials[] = "Materials";

void appendKeyPart(std::string& key, std::string_view word);
void appendKeyPart(std::string& key, long long number);

// A composite key: words and integers joined with no separator, the integers in plain
// decimal without leading zeros: compositeKey("Player", 1, "Color", 3) == "Player1Color3".
template <class... Parts>
    requires((std::convertible_to<const Parts&, std::string_view> ||
              (std::integral<Parts> && !std::same_as<Parts, bool> && !std::same_as<Parts, char>)) &&
             ...)
std::string compositeKey(const Parts&... parts) {
    std::string key;
    (appendKeyPart(key, parts), ...);
    return key;
}

// "UnlockedLevel" + mode: highest level open (0-based) in that mode.
std::string unlockedLevelKey(int mode);
// "UnlockMode" + k: 1 = mode k is open in mode selection.
std::string unlockModeKey(int mode);
// "Player" + n: 1 = player animal n is owned.
std::string playerOwnedKey(int animal);
// "Player" + n + "Color" + m: 1 = skin m of animal n is owned.
std::string playerColorKey(int animal, int skin);
// "Materials" + n: the skin animal n wears.
std::string materialsKey(int animal);

// The type the game keeps under `key` (every key above, composite ones included), or
// nothing for a key it does not list. The store drops a loaded value of another type
// with a log line, rather than let it read as the default and be overwritten unseen.
std::optional<SavedType> declaredType(std::string_view key);

}  // namespace sj::keys
