// A pipe or a device where the saved keys should be: the game starts at once, never waits
// on the pipe or reads the device until memory runs out.
#include <sys/stat.h>

#include "StoreTestSupport.h"
#include "platform/store/SavedKeys.h"

namespace sj {
namespace {

using test::filesStartingWith;
using test::LogCapture;
using test::TempDir;

TEST(SavedKeysSpecialFile, APipeOrADeviceInPlaceOfTheFileIsSetAsideAtOnce) {
    struct Case {
        const char* what;
        void (*make)(const std::filesystem::path&);
    };
    const Case cases[] = {
        {"named pipe", [](const std::filesystem::path& f) { ASSERT_EQ(::mkfifo(f.c_str(), 0600), 0); }},
        {"link to /dev/zero", [](const std::filesystem::path& f) { std::filesystem::create_symlink("/dev/zero", f); }},
    };
    for (const Case& c : cases) {
        TempDir dir;
        const auto file = dir / "saved-keys.json";
        c.make(file);
        LogCapture log;
        {
            SavedKeys store(file);
            ASSERT_EQ(log.errors().size(), 1u) << c.what;
            EXPECT_NE(log.errors()[0].find("unreadable"), std::string::npos) << log.errors()[0];
            EXPECT_FALSE(store.HasKey("Coins"));
            store.SetInt("Coins", 50);
            store.EndFrame();
            store.Flush();
            EXPECT_EQ(store.succeededSaves(), 1u) << c.what;
        }
        EXPECT_EQ(filesStartingWith(dir.path(), "saved-keys.json.corrupt-").size(), 1u) << c.what;
        EXPECT_EQ(SavedKeys(file).GetInt("Coins"), 50) << c.what;
    }
}

}  // namespace
}  // namespace sj
