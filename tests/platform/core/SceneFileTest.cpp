/*
 * Loads scene text through SceneFileLoader and checks either the objects that result or the
 * wording of the errors. The load() helper reads into a separate ObjectTree and hands it to the
 * engine only when no error came back, so a failed load leaves the engine's object count alone.
 * Further tests cover JSON parsing through DataValue, templates read from a directory, and the
 * naming of copies made with Instantiate.
 */
#include <gtest/gtest.h>

#include <fstream>

#include "TestComponents.h"
#include "platform/core/DataValue.h"
#include "platform/core/ObjectCloner.h"
#include "platform/core/SceneFileLoader.h"

namespace sj::test {
namespace {

class SceneFiles : public ::testing::Test {
protected:
    void SetUp() override { registerTestClasses(); }
    // Returns the loader's messages, empty on success. On failure the half-read tree is dropped
    // with the local variable and never adopted.
    std::vector<std::string> load(const std::string& text) {
        ObjectTree tree;
        auto errors = SceneFileLoader(engine).loadText(text, "scene.json", tree);
        if (errors.empty()) engine.adopt(std::move(tree));
        return errors;
    }
    Engine engine;
};

// Messages start with the file name and then the path of the object, so an error in child B of A
// reads "A/B". An entry with only a template is named after that template, as with "Ghost".
TEST_F(SceneFiles, ABadFileIsRejectedWholeWithFileObjectAndReason) {
    struct Case {
        const char* text;
        const char* message;
    };
    const Case cases[] = {
        {R"({"objects": [{"name": "A", "components": [{"class": "Nope"}]}]})",
         "scene.json: A: unknown class 'Nope'"},
        {R"({"objects": [{"name": "A", "children": [{"name": "B", "components": [{"class": "Recorder", "lable": "x"}]}]}]})",
         "scene.json: A/B: Recorder: unknown field 'lable'"},
        {R"({"objects": [{"name": "A", "components": [{"class": "Recorder", "label": 3}]}]})",
         "scene.json: A: Recorder.label: expected a text, found an integer"},
        {R"({"objects": [{"name": "A", "components": [{"class": "Recorder", "other": "A/Missing"}]}]})",
         "scene.json: A: Recorder.other: no object at path 'A/Missing'"},
        {R"({"objects": [{"name": "A", "position": [1, 2]}]})",
         "scene.json: A: 'position': expected a list of 3 numbers"},
        {R"({"objects": [{"name": "A", "colour": 1}]})", "scene.json: A: unknown key 'colour'"},
        {R"({"objects": [{"name": "A"}, {"template": "Ghost"}]})", "scene.json: Ghost: no template 'Ghost'"},
        {R"({"objects": [{"name": "A",}]})", "scene.json: malformed JSON"},
    };
    for (const Case& c : cases) {
        // A good object is adopted first on each pass, so the count compared below is never 0 and
        // would also reveal objects lost through the bad file.
        auto errors = load(std::string(R"({"objects": [{"name": "Keep"}]})"));
        ASSERT_TRUE(errors.empty());
        size_t before = engine.objectCount();
        errors = load(c.text);
        ASSERT_FALSE(errors.empty()) << c.text;
        // A substring is enough, since the malformed JSON message goes on with details that the
        // table leaves out.
        EXPECT_NE(errors.front().find(c.message), std::string::npos) << errors.front();
        EXPECT_EQ(engine.objectCount(), before) << "nothing of a bad file is kept";
    }
}

TEST_F(SceneFiles, NumbersBeyondADoubleAndDeepNestingAreRefusedNamingTheLine) {
    // Puts n copies of open before inner and n of close after it, so nested("[", "", "]", 2) gives
    // "[[]]".
    auto nested = [](const std::string& open, const std::string& inner, const std::string& close, int n) {
        std::string text;
        for (int i = 0; i < n; ++i) text += open;
        text += inner;
        for (int i = 0; i < n; ++i) text += close;
        return text;
    };
    struct Case {
        std::string text;
        const char* message;
    };
    // The column is that of the offending token. In the third case the record, the "objects" list
    // and the object use 3 levels and the first inner bracket stands at column 35. The 126th
    // bracket, at column 160, opens level 129 and is the first one beyond 128. In the last case
    // each repeat adds two levels, a record and its "children" list.
    const Case cases[] = {
        {R"({"objects": [{"name": "A", "position": [1e400, 0, 0]}]})",
         "scene.json: malformed JSON: line 1, column 41: number overflow parsing '1e400'"},
        {"{\"objects\": [{\"name\": \"A\",\n \"layer\": -1e999}]}",
         "scene.json: malformed JSON: line 2, column 11: number overflow parsing '-1e999'"},
        {R"({"objects": [{"name": "A", "tag": )" + nested("[", "", "]", 14000) + "}]}",
         "scene.json: malformed JSON: line 1, column 160: lists and records nest deeper than 128 levels"},
        {R"({"objects": [)" + nested(R"({"name": "A", "children": [)", R"({"name": "B"})", "]}", 7200) + "]}",
         "nest deeper than 128 levels"},
    };
    for (const Case& c : cases) {
        auto errors = load(c.text);
        // Exactly one error: reading stops at the first fault in the text, unlike faults in
        // well-formed content, which are collected. The printed text is cut to 80 characters
        // because these inputs are very long.
        ASSERT_EQ(errors.size(), 1u) << c.text.substr(0, 80);
        EXPECT_NE(errors.front().find(c.message), std::string::npos) << errors.front();
        EXPECT_EQ(engine.objectCount(), 0u);
    }
    // The limit itself is no error: a file may nest exactly that deep.
    const int inside = DataValue::kMaxJsonDepth - 3;  // the record, "objects" and the object
    // 125 brackets and the 3 outer levels make 128. The parser accepts that, so the complaint
    // comes from the later check of the field's type; one bracket more and the parser itself
    // refuses.
    auto errors = load(R"({"objects": [{"name": "A", "tag": )" + nested("[", "", "]", inside) + "}]}");
    ASSERT_EQ(errors.size(), 1u);
    EXPECT_NE(errors.front().find("'tag': expected a text, found a list"), std::string::npos) << errors.front();
    errors = load(R"({"objects": [{"name": "A", "tag": )" + nested("[", "", "]", inside + 1) + "}]}");
    ASSERT_EQ(errors.size(), 1u);
    EXPECT_NE(errors.front().find("nest deeper"), std::string::npos) << errors.front();
}

TEST_F(SceneFiles, JsonNumbersKeepTheirKindAndRepeatedKeysTakeTheLastValue) {
    std::string error;
    // The first number is 2^64 - 1, too large for a signed 64-bit integer, so it has to become a
    // Float. The second is the smallest such integer and stays exact. 1e-320 is below the normal
    // range of a double but still representable, so it must not be refused or become 0.
    DataValue v = DataValue::parseJson(R"({"big": 18446744073709551615, "small": -9223372036854775808,
        "tiny": 1e-320, "b": 1, "a": 2, "b": 3})", error);
    ASSERT_TRUE(error.empty()) << error;
    ASSERT_TRUE(v.find("big")->kind() == DataValue::Kind::Float) << "never wrapped round to -1";
    EXPECT_DOUBLE_EQ(v.find("big")->asNumber(), 18446744073709551615.0);
    EXPECT_EQ(v.find("small")->asInt(), INT64_MIN);
    EXPECT_GT(v.find("tiny")->asNumber(), 0);
    // Six entries with "b" given twice leave five members, in the order big, small, tiny, b, a.
    // The value of "b" is the later 3.
    ASSERT_EQ(v.members().size(), 5u);
    EXPECT_EQ(v.members()[3].first, "b") << "a repeated key keeps its first place";
    EXPECT_EQ(v.find("b")->asInt(), 3);
}

TEST_F(SceneFiles, AClassListedTwiceOnOneObjectIsRefused) {
    // Both entries carry lists of references waiting to be bound when the file is read; the
    // second, longer list would take new storage from under the first one's references.
    auto errors = load(R"({"objects": [{"name": "A", "components": [
        {"class": "Recorder", "others": ["A"]},
        {"class": "Recorder", "others": ["A/B", "A", "A/B"]}],
        "children": [{"name": "B"}]}]})");
    ASSERT_EQ(errors.size(), 1u);
    EXPECT_EQ(errors.front(),
              "scene.json: A: class 'Recorder' is listed twice; an object has one component of each class");
    EXPECT_EQ(engine.objectCount(), 0u);

    // Once, the list is bound in order.
    errors = load(R"({"objects": [{"name": "A", "components": [{"class": "Recorder", "others": ["A/B", "A"]}],
        "children": [{"name": "B"}]}]})");
    ASSERT_TRUE(errors.empty()) << errors.front();
    auto* r = engine.find("A")->GetComponent<Recorder>();
    ASSERT_EQ(r->others.size(), 2u);
    // "A/B" names a child that appears later in the text than the reference to it, so references
    // can only be bound once the whole tree has been read.
    EXPECT_EQ(r->others[0].get(), engine.find("A/B"));
    EXPECT_EQ(r->others[1].get(), engine.find("A"));
}

TEST_F(SceneFiles, ATemplateNameTooLongForAPathIsNoTemplate) {
    engine.templates().setDirectory(std::filesystem::temp_directory_path());
    // Common file systems limit a file name to 255 characters, so looking this one up can fail
    // with an error of its own instead of a plain "not found". Both have to end in the usual
    // message.
    const std::string name(300, 'x');
    auto errors = load(R"({"objects": [{"template": ")" + name + R"("}]})");
    ASSERT_EQ(errors.size(), 1u);
    EXPECT_NE(errors.front().find("no template '" + name + "'"), std::string::npos);
}

TEST_F(SceneFiles, ReportsEveryErrorOfTheFile) {
    auto errors = load(R"({"objects": [{"name": "A", "components": [{"class": "Nope"},
        {"class": "Recorder", "x": 1}]}]})");
    // The unknown class does not end the reading: the unknown field of the next component is
    // reported as well.
    EXPECT_EQ(errors.size(), 2u);
}

TEST_F(SceneFiles, ReadsTransformTagsAndActiveFlags) {
    auto errors = load(R"({"objects": [{"name": "A", "tag": "Player", "layer": 3,
        "position": [1, 2, 3], "rotation": [0, 90, 0], "scale": [2, 2, 2],
        "children": [{"name": "B", "active": false}]}]})");
    ASSERT_TRUE(errors.empty()) << errors.front();
    GameObject* a = engine.find("A");
    ASSERT_TRUE(a);
    EXPECT_EQ(a->tag, "Player");
    EXPECT_EQ(a->layer, 3);
    EXPECT_FLOAT_EQ(a->transform().position().y, 2);
    // The angle is converted to a quaternion and back, hence a tolerance instead of an exact
    // match.
    EXPECT_NEAR(a->transform().eulerAngles().y, 90, 1e-3);
    EXPECT_FALSE(engine.find("A/B")->activeInHierarchy());
}

TEST_F(SceneFiles, TemplatesAreCopiedWithInnerReferencesMovedToTheCopy) {
    std::filesystem::path dir = std::filesystem::temp_directory_path() / "sj_templates_test";
    std::filesystem::create_directories(dir);
    // The reference is written as a path inside the template. In the copy W1 it has to lead to
    // W1/Head, not to the template's own Head.
    std::ofstream(dir / "Walker.json") << R"({"objects": [{"name": "Walker", "tag": "Human",
        "components": [{"class": "Recorder", "label": "w", "other": "Walker/Head"}],
        "children": [{"name": "Head"}]}]})";
    engine.templates().setDirectory(dir);
    // The first entry makes a copy and overrides its name and position, while the tag still comes
    // from the template. The "@Walker" reference makes no copy: it yields the template object
    // itself, which stays outside the scene.
    auto errors = load(R"({"objects": [
        {"template": "Walker", "name": "W1", "position": [5, 0, 0]},
        {"name": "Spawner", "components": [{"class": "Recorder", "other": "@Walker"}]}]})");
    ASSERT_TRUE(errors.empty()) << errors.front();
    GameObject* w1 = engine.find("W1");
    ASSERT_TRUE(w1);
    EXPECT_EQ(w1->tag, "Human");
    EXPECT_EQ(w1->GetComponent<Recorder>()->other.get(), engine.find("W1/Head"));

    GameObject* original = engine.find("Spawner")->GetComponent<Recorder>()->other.get();
    ASSERT_TRUE(original);
    EXPECT_FALSE(original->inScene());
    // A copy made at run time follows the same rule as one made by a scene file: it becomes active
    // in the scene, and its inner reference points to its own Head.
    GameObject* copy = Instantiate(*original, Vector3{0, 0, 9}, Quaternion::identity());
    EXPECT_TRUE(copy->activeInHierarchy());
    EXPECT_EQ(copy->GetComponent<Recorder>()->other.get(), copy->transform().Find("Head") ? &copy->transform().Find("Head")->gameObject() : nullptr);
    EXPECT_FLOAT_EQ(copy->transform().position().z, 9);
    std::filesystem::remove_all(dir);
}

// Copies are named so a path reaches each one: the first keeps the name, later ones
// among the same siblings take the lowest free number; the copy's insides keep theirs.
TEST_F(SceneFiles, CopiesOfATemplateGetNamesOfTheirOwnAmongTheirSiblings) {
    GameObject* original = engine.createObject("Human");
    engine.createObject("Head", &original->transform());
    original->SetActive(false);
    GameObject* crowd = engine.createObject("Crowd");
    std::vector<std::string> names;
    // The original is a root and not a child of Crowd, so the plain name is still free there for
    // the first copy.
    for (int i = 0; i < 3; ++i) names.push_back(Instantiate(*original, &crowd->transform())->name);
    EXPECT_EQ(names, (std::vector<std::string>{"Human", "Human (1)", "Human (2)"}));
    EXPECT_NE(engine.find("Crowd/Human (2)/Head"), nullptr);
    // Among the scene's roots the original itself is a sibling.
    EXPECT_EQ(Instantiate(*original)->name, "Human (1)");
    // A removed copy frees its name for the next one.
    Destroy(engine.find("Crowd/Human (1)"));
    // The removal has to be carried out by a frame before the name counts as free. "Human (2)"
    // still exists, so the next copy fills the gap at 1 instead of taking 3.
    engine.frame(0.02);
    EXPECT_EQ(Instantiate(*original, &crowd->transform())->name, "Human (1)");
}

}  // namespace
}  // namespace sj::test
