/*
 * Looks up the store afresh on each call, so a SetCurrent between two calls sends the second to
 * the new store.
 */
#include "platform/store/Prefs.h"

#include "platform/store/SavedKeys.h"

namespace sj {
namespace {

SavedKeys& store() {
    if (SavedKeys* current = SavedKeys::Current()) return *current;
    // Lives until the process exits. Values set here are not copied into a store made current
    // later, but read back once none is current again.
    static SavedKeys inMemory;
    return inMemory;
}

}  // namespace

int Prefs::GetInt(const std::string& key, int def) { return store().GetInt(key, def); }
void Prefs::SetInt(const std::string& key, int value) { store().SetInt(key, value); }
float Prefs::GetFloat(const std::string& key, float def) { return store().GetFloat(key, def); }
void Prefs::SetFloat(const std::string& key, float value) { store().SetFloat(key, value); }
std::string Prefs::GetString(const std::string& key, const std::string& def) {
    return store().GetString(key, def);
}
void Prefs::SetString(const std::string& key, std::string value) {
    store().SetString(key, std::move(value));
}
bool Prefs::HasKey(const std::string& key) { return store().HasKey(key); }

}  // namespace sj
