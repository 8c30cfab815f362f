/*
 * Tests that only well-formed web addresses reach the desktop's opener program, and that it is
 * started without a shell. The fixture swaps the real launcher for one that records its arguments,
 * so no browser opens while addresses are accepted or refused. The last test bypasses the fixture
 * and starts real programs through the default launcher.
 */
#include <gtest/gtest.h>

#include <chrono>
#include <filesystem>
#include <string>
#include <thread>
#include <vector>

#include "LogCapture.h"
#include "TempDir.h"
#include "platform/net/UrlOpener.h"

namespace sj::test {
namespace {

class Opener : public ::testing::Test {
protected:
    void SetUp() override {
        // Returns the flag as it stands at call time, so a test can make the start fail after
        // set-up.
        UrlOpener::SetLauncher([this](const std::vector<std::string>& argv) {
            launched.push_back(argv);
            return launcherSucceeds;
        });
    }
    // The launcher refers to this fixture, so it must be removed before the fixture is destroyed.
    void TearDown() override { UrlOpener::SetLauncher({}); }
    std::vector<std::vector<std::string>> launched;
    bool launcherSucceeds = true;
};

TEST_F(Opener, HandsWebAddressesToTheDesktopOpenerAsOneArgument) {
    const std::string store = "https://play.example.com/store/apps/details?id=com.example.game&hl=en";
    for (const std::string& address : {store, std::string("http://example.com"),
                                       std::string("HTTPS://Example.com/a;b$(c)'d\"e")}) {
        launched.clear();
        EXPECT_TRUE(UrlOpener::Open(address)) << address;
        ASSERT_EQ(launched.size(), 1u);
        // The address must arrive unchanged as one element: quotes, semicolon, $(c) and the
        // upper-case scheme included.
        EXPECT_EQ(launched[0], (std::vector<std::string>{"xdg-open", address}));
    }
}

TEST_F(Opener, RefusesEverythingButHttpAndHttpsWithAnErrorLine) {
    // Besides other schemes, the list covers a missing slash or host, spaces and control bytes,
    // and text that only resembles an accepted scheme, such as "httpsx" or a leading dash that a
    // program could read as an option.
    const char* refused[] = {"",
                             "file:///etc/passwd",
                             "javascript:alert(1)",
                             "market://details?id=com.example.game",
                             "ftp://example.com/file",
                             "mailto:someone@example.com",
                             "example.com",
                             "http:/example.com",
                             "https://",
                             "http:///path",
                             " https://example.com",
                             "https://example.com/a b",
                             "https://example.com/\n--help",
                             "https://example.com/\x7f",
                             "-https://example.com",
                             "httpsx://example.com"};
    for (const char* address : refused) {
        // A new capture per address keeps the count of one error line tied to that address.
        LogCapture log;
        EXPECT_FALSE(UrlOpener::Open(address)) << address;
        ASSERT_EQ(log.errors.size(), 1u) << address;
        EXPECT_NE(log.errors[0].find("only http and https"), std::string::npos);
        EXPECT_EQ(log.errors[0].find('\n'), std::string::npos);  // control bytes are escaped
    }
    // Checked after the loop, so it covers the whole list: no refused address got as far as the
    // launcher.
    EXPECT_TRUE(launched.empty());
}

TEST_F(Opener, AFailedStartIsReportedNotTakenForSuccess) {
    launcherSucceeds = false;
    LogCapture log;
    // The address itself is valid, so false can only come from the launcher's result.
    EXPECT_FALSE(UrlOpener::Open("https://example.com"));
    ASSERT_EQ(log.errors.size(), 1u);
}

// The default starter runs the program directly: shell characters in an argument stay
// literal, so the file is made under exactly that name and nothing else runs.
TEST(OpenerLauncher, StartsTheProgramWithoutAShell) {
    TempDir dir;
    const std::string tricky = dir.file("a;touch injected $(touch sub)");
    ASSERT_TRUE(UrlOpener::launchDetached({"touch", tricky}));
    // The launch returns without waiting for the program to finish, so the file is polled for, up
    // to 500 times 10 ms, or 5 seconds.
    for (int i = 0; i < 500 && !std::filesystem::exists(tricky); ++i)
        std::this_thread::sleep_for(std::chrono::milliseconds(10));
    EXPECT_TRUE(std::filesystem::exists(tricky));
    int entries = 0;
    for (const auto& e : std::filesystem::directory_iterator(dir.path())) {
        (void)e;
        ++entries;
    }
    // Had the name been split at the semicolon or the spaces, other files would be here as well.
    EXPECT_EQ(entries, 1);
    // A shell would have run these in the working folder.
    EXPECT_FALSE(std::filesystem::remove("injected"));
    // remove returns false when there was nothing to delete, so it tests for the file and also
    // clears it away if one was made.
    EXPECT_FALSE(std::filesystem::remove("sub"));

    LogCapture log;
    // A program that cannot be found is reported by the call itself, with one error line, although
    // a started one runs detached.
    EXPECT_FALSE(UrlOpener::launchDetached({"no-such-program-for-snapjaw"}));
    EXPECT_EQ(log.errors.size(), 1u);
    // An empty argument list names no program and must fail as well.
    EXPECT_FALSE(UrlOpener::launchDetached({}));
}

}  // namespace
}  // namespace sj::test
