#include "saved_state/SavedKeyNames.h"

namespace sj::keys {

void appendKeyPart(std::string& key, std::string_view word) { key += word; }
void appendKeyPart(std::string& key, long long number) { key += std::to_string(number); }

std::string unlockedLevelKey(int mode) { return compositeKey(UnlockedLevel, mode); }
std::string unlockModeKey(int mode) { return compositeKey(UnlockMode, mode); }
std::string playerOwnedKey(int animal) { return compositeKey(Player, animal); }
std::string playerColorKey(int animal, int skin) { return compositeKey(Player, animal, Color, skin); }
std::string materialsKey(int animal) { return compositeKey(Materials, animal); }

}  // namespace sj::keys
