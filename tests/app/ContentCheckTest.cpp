// `snapjaw --check-content`: the shipped content passes, and a folder with one fault of
// every kind the check looks for has each of them named.
#include <gtest/gtest.h>

#include "ScratchFolderTest.h"

#include <sys/wait.h>
#include <unistd.h>

#include <algorithm>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <string>

namespace {

namespace fs = std::filesystem;

// Runs the built program as a separate process on content in the scratch folder and judges it from
// outside: status 0 with a summary on standard output for sound content, status 2 with the faults
// on standard error otherwise.
class ContentCheck : public sjtest::ScratchFolderTest {
protected:
    ContentCheck() : ScratchFolderTest("sj_content_check") {}

    // The time limit of 300 seconds turns a hanging check into a failed status instead of a
    // stalled test run.
    sjtest::CapturedRun run(const fs::path& content) {
        return sjtest::runCaptured(
            "timeout 300 " + std::string(SJ_SNAPJAW_BIN) + " --check-content --content " + content.string(), dir);
    }
    // Replaces a file that already exists, which the tests use to break or mend a folder in place.
    // The stream is a temporary, so the file is closed when the statement ends and is complete
    // before the program reads it.
    void write(const fs::path& file, const std::string& text) {
        fs::create_directories(file.parent_path());
        std::ofstream(file) << text;
    }
};

TEST_F(ContentCheck, TheShippedContentHasNoFault) {
    auto c = run(fs::path(SJ_SOURCE_DIR) / "content");
    EXPECT_EQ(c.status, 0) << c.err;
    EXPECT_EQ(c.err, "");
    EXPECT_NE(c.out.find("scenes"), std::string::npos) << c.out;
    EXPECT_NE(c.out.find("no fault"), std::string::npos) << c.out;
    // A single newline means that the whole report is one line.
    EXPECT_EQ(std::count(c.out.begin(), c.out.end(), '\n'), 1) << c.out;
}

TEST_F(ContentCheck, EveryFaultOfABrokenFolderIsNamedAndTheStatusIsTwo) {
    const fs::path content = dir / "content";
    // Gone is the one listed scene that gets no file; the other three are written below.
    write(content / "build.json", R"({ "scenes": ["Start", "Gone", "Odd", "Harbour"] })");
    write(content / "settings.json", R"({ "RateUsAddress": [1, 2] })");
    write(content / "assets.json", R"({ "textures": { "white": { "width": 1, "height": 1, "color": [1, 1, 1] } } })");
    write(content / "scenes/Start.json", R"({ "objects": [ { "template": "Thing" } ] })");
    write(content / "scenes/Odd.json", R"({ "objects": [ { "name": "Box", "components": [ { "class": "NoSuchClass" } ] } ] })");
    write(content / "templates/Thing.json", R"({ "objects": [ { "name": "Thing" } ] })");
    // No scene uses this template, yet its unknown key is expected among the faults, so templates
    // are checked whether or not a scene refers to them.
    write(content / "templates/Unused.json", R"({ "objects": [ { "name": "U", "colour": 3 } ] })");
    // A scene that walks people on a mesh, shipped without the baked mesh.
    write(content / "scenes/Harbour.json", R"({ "objects": [ { "name": "Ground", "components": [
        { "class": "NavMeshSurface", "bakedData": "Harbour" },
        { "class": "NavMeshSource", "boxes": [ { "center": [0, -0.5, 0], "size": [30, 1, 20] } ] } ] } ] })");

    auto c = run(content);
    EXPECT_EQ(c.status, 2);
    // Seven texts for five faults: settings, Gone, Odd and Unused give one each, the two Harbour
    // texts belong to a single fault, and the last text is the count.
    const std::string named[] = {
        "settings.json: setting \"RateUsAddress\" must be a text",
        "Gone.json",
        "Odd.json: Box: unknown class 'NoSuchClass'",
        "Unused.json: U: unknown key 'colour'",
        "Harbour.json: Ground: the baked navigation mesh is missing or stale (",
        "Harbour.navmesh: cannot be read",
        "snapjaw: 5 faults in ",
    };
    for (const std::string& n : named) EXPECT_NE(c.err.find(n), std::string::npos) << n << " in:\n" << c.err;
    EXPECT_EQ(c.out, "");

    // Mended, the same folder passes: the faults above were the only ones.
    write(content / "settings.json", R"({ "RateUsAddress": "https://example.org" })");
    // Odd.json and Harbour.json stay on disk with their faults, but leaving the build list takes
    // them out of the check. The unused template has to be deleted, as no list leaves it out.
    write(content / "build.json", R"({ "scenes": ["Start"] })");
    fs::remove(content / "templates/Unused.json");
    c = run(content);
    EXPECT_EQ(c.status, 0) << c.err;
    EXPECT_NE(c.out.find("1 scenes, 1 templates"), std::string::npos) << c.out;
}

TEST_F(ContentCheck, ABadAssetListOrBuildListIsAFault) {
    struct Case {
        const char* file;
        const char* text;
        const char* named;
    };
    const Case cases[] = {
        {"assets.json", R"({ "textures": { "white": { "width": "wide" } } })", "assets.json"},
        {"build.json", R"({ "scenes": "Start" })", "build.json: must hold"},
        {"build.json", R"({ "scenes": [] })", "build.json: the build list holds no scene"},
    };
    for (const Case& k : cases) {
        const fs::path content = dir / "c";
        // Without this the broken assets.json of the first case would still be there when the
        // build.json cases run.
        fs::remove_all(content);
        write(content / "build.json", R"({ "scenes": ["Start"] })");
        write(content / "scenes/Start.json", R"({ "objects": [ { "name": "A" } ] })");
        // Written last, so that a case about build.json overwrites the sound list from above.
        write(content / k.file, k.text);
        auto c = run(content);
        EXPECT_EQ(c.status, 2) << k.text;
        EXPECT_NE(c.err.find(k.named), std::string::npos) << k.text << " -> " << c.err;
    }
}

}  // namespace
