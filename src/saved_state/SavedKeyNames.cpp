/*
 * Writes the composite saved keys and recognises them again when a loaded value's type has to be
 * known. The builders at the end join words and numbers through appendKeyPart, and declaredType
 * takes the same shapes apart with isComposite. A new composite key therefore needs both its
 * builder and its pattern in declaredType.
 */
#include "saved_state/SavedKeyNames.h"

#include <initializer_list>

namespace sj::keys {
namespace {

// Whether `key` is `words`, each followed by an integer the way appendKeyPart writes it
// (decimal, an optional minus sign, no leading zeros): {"Player", "Color"} matches
// "Player1Color3" and not "Player1" nor "Player01Color3".
bool isComposite(std::string_view key, std::initializer_list<std::string_view> words) {
    // Each round eats one word and its number from the front: "Player1Color3" shrinks to
    // "1Color3", "Color3", "3" and then nothing.
    for (std::string_view word : words) {
        if (!key.starts_with(word)) return false;
        key.remove_prefix(word.size());
        std::size_t sign = key.starts_with('-') ? 1 : 0;
        std::size_t digits = 0;
        while (sign + digits < key.size() && key[sign + digits] >= '0' && key[sign + digits] <= '9') ++digits;
        // A word with no number fails, and so does "01", while a lone "0" passes because key
        // number 0 is written that way.
        if (digits == 0 || (digits > 1 && key[sign] == '0')) return false;
        key.remove_prefix(sign + digits);
    }
    // Left-over text is a mismatch: {"Player"} alone leaves "Color3" of "Player1Color3".
    return key.empty();
}

}  // namespace

void appendKeyPart(std::string& key, std::string_view word) { key += word; }
void appendKeyPart(std::string& key, long long number) { key += std::to_string(number); }

std::string unlockedLevelKey(int mode) { return compositeKey(UnlockedLevel, mode); }
std::string unlockModeKey(int mode) { return compositeKey(UnlockMode, mode); }
std::string playerOwnedKey(int animal) { return compositeKey(Player, animal); }
std::string playerColorKey(int animal, int skin) { return compositeKey(Player, animal, Color, skin); }
std::string materialsKey(int animal) { return compositeKey(Materials, animal); }

std::optional<SavedType> declaredType(std::string_view key) {
    for (std::string_view name : {Sounds, Music})
        if (key == name) return SavedType::Float;
    for (std::string_view name : {GameId, GraphicsQuality})
        if (key == name) return SavedType::Text;
    for (std::string_view name : {TotalEarning, Player, Mode, Level, Coins, Bike, level, levelselected, ConsentAd})
        if (key == name) return SavedType::Int;
    // The bare "Player" was matched by name above; these patterns need a number after each word.
    if (isComposite(key, {UnlockedLevel}) || isComposite(key, {UnlockMode}) || isComposite(key, {Player}) ||
        isComposite(key, {Player, Color}) || isComposite(key, {Materials}))
        return SavedType::Int;
    return std::nullopt;
}

}  // namespace sj::keys
