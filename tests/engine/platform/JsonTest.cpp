/*
 * Pins the text form of saved JSON and how it is read back. Values go out through Json::Write and
 * return through Json::Parse or Json::Read, with vectors, quaternions and floats expected to come
 * back equal. Text that is malformed or of the wrong shape must give no value and a log line
 * naming its source.
 */
#include "engine/core/Runtime.h"
#include "engine/platform/GlmJson.h"
#include "engine/platform/Json.h"

#include <gtest/gtest.h>

#include <vector>

namespace engine {
namespace {

// The member names double as the JSON keys, so renaming one changes the stored form. The
// quaternion starts as the identity, since glm takes w first.
struct Record {
    glm::vec3 Position{};
    glm::quat Rotation{1.0f, 0.0f, 0.0f, 0.0f};
    int PoolTag = 0;
};
// Generates the conversion functions in this namespace, where argument-dependent lookup finds them
// for Record.
NLOHMANN_DEFINE_TYPE_NON_INTRUSIVE(Record, Position, Rotation, PoolTag)

TEST(JsonTest, VectorsAndQuaternionsHaveTheirStoredForm) {
    // The glm constructor order is w, x, y, z, while the stored order is x, y, z, w: the leading
    // 0.5 ends up last in the text.
    nlohmann::ordered_json document = {{"Position", glm::vec3(1.5f, 0.0f, -2.0f)},
                                       {"Rotation", glm::quat(0.5f, -0.5f, 0.25f, 1.0f)}};
    EXPECT_EQ(Json::Write(document),
              R"({"Position":{"x":1.5,"y":0.0,"z":-2.0},"Rotation":{"x":-0.5,"y":0.25,"z":1.0,"w":0.5}})");
}

TEST(JsonTest, VectorsAndQuaternionsReadBackToTheSameFloats) {
    const glm::vec3 position(1.239f, -0.1f, 3.4028235e38f);
    const glm::quat rotation(0.7071068f, 0.0f, -0.7071068f, 1e-7f);
    const std::string text = Json::Write(nlohmann::ordered_json{{"p", position}, {"r", rotation}});
    EXPECT_EQ(text, R"({"p":{"x":1.239,"y":-0.1,"z":3.4028235e+38},"r":{"x":0.0,"y":-0.7071068,"z":1e-07,"w":0.7071068}})");
    const std::optional<nlohmann::ordered_json> read = Json::Parse(text, "test");
    ASSERT_TRUE(read);
    EXPECT_EQ(read->at("p").get<glm::vec3>(), position);
    EXPECT_EQ(read->at("r").get<glm::quat>(), rotation);
}

TEST(JsonTest, CompactFloatsReadBackExactly) {
    // Includes the smallest subnormal, the smallest normal and the largest float. 16777217 cannot
    // be held by a float and is already 16777216 before it is written.
    for (float value : {0.1f, 1.239f, -0.5f, 16777217.0f, 1.4e-45f, 1.17549435e-38f, 3.4028235e38f, 0.3f, -7.0e-12f}) {
        const std::optional<float> read = Json::Read<float>(Json::Write(nlohmann::json(Json::Compact(value))), "float");
        EXPECT_EQ(read, value);
    }
    // Widened to double without Compact, 0.1f would be written as 0.10000000149011612.
    EXPECT_EQ(Json::Write(nlohmann::json(Json::Compact(0.1f))), "0.1");
}

TEST(JsonTest, ReadConvertsRecordsDefinedTheUsualWay) {
    const std::optional<std::vector<Record>> records = Json::Read<std::vector<Record>>(
        R"([{"Position":{"x":1,"y":2,"z":3},"Rotation":{"x":0,"y":0,"z":0,"w":1},"PoolTag":5}])", "records");
    ASSERT_TRUE(records);
    ASSERT_EQ(records->size(), 1u);
    EXPECT_EQ(records->front().Position, glm::vec3(1.0f, 2.0f, 3.0f));
    EXPECT_EQ(records->front().Rotation, glm::quat(1.0f, 0.0f, 0.0f, 0.0f));
    EXPECT_EQ(records->front().PoolTag, 5);
}

TEST(JsonTest, UnreadableTextIsLoggedWithItsSource) {
    Runtime runtime;
    struct Case {
        const char* text;
        const char* log;
    };
    // Text that breaks the syntax, such as an unclosed object or an invalid UTF-8 byte, gets the
    // parse message. Valid JSON without z, with a string for y, or with an array in place of the
    // object gets the other one.
    const Case cases[] = {
        {"", "could not parse ActiveDroppablesState"},
        {R"({"x":1,"y":2)", "could not parse ActiveDroppablesState"},
        {"\"\xFF\"", "could not parse ActiveDroppablesState"},
        {R"({"x":1,"y":2})", "ActiveDroppablesState does not hold what was expected"},
        {R"({"x":1,"y":"2","z":3})", "ActiveDroppablesState does not hold what was expected"},
        {"[1,2,3]", "ActiveDroppablesState does not hold what was expected"},
    };
    for (const Case& c : cases) {
        EXPECT_EQ(Json::Read<glm::vec3>(c.text, "ActiveDroppablesState"), std::nullopt) << c.text;
        EXPECT_TRUE(runtime.LogContains(c.log)) << c.text;
    }
}

TEST(JsonTest, WriteIsCompactKeepsMemberOrderAndSurvivesInvalidUtf8) {
    nlohmann::ordered_json document;
    document["Position"] = glm::vec3(0.0f);
    document["PoolTag"] = 3;
    // The library's default dump throws on invalid UTF-8. Here the bad byte must become U+FFFD,
    // the bytes EF BF BD, so that one broken name cannot stop a save.
    document["Name"] = "bad \xFF byte";
    EXPECT_EQ(Json::Write(document), "{\"Position\":{\"x\":0.0,\"y\":0.0,\"z\":0.0},\"PoolTag\":3,\"Name\":\"bad \xEF\xBF\xBD byte\"}");
}

}  // namespace
}  // namespace engine
