/*
 * Checks how JSON assets are found below a resource root. The fixture writes files into a
 * temporary directory and points the root at it, so its tests read only what they wrote. The last
 * test does without the fixture because it looks at the root outside such an override.
 */
#include <gtest/gtest.h>

#include <fstream>

#include "platform/resources/resources.h"
#include "platform/serialization/serialization_error.h"
#include "platform/temp_dir.h"

namespace {
class ResourcesTest : public testing::Test {
protected:
    void Write(const std::string& relative, const std::string& text) {
        // The parent folders come first because ofstream creates none. The temporary stream closes
        // at the end of its statement, so the text can be read back at once.
        std::filesystem::create_directories((dir / relative).parent_path());
        std::ofstream(dir / relative) << text;
    }
    TempDir dir;
    // Declared after dir: the directory exists before the root points to it, and the override ends
    // before dir is destroyed.
    ScopedResourceRoot root{dir.path()};
};

TEST_F(ResourcesTest, LoadsAnAssetByPathWithoutExtension) {
    Write("ItemsDemo/stone.json", R"({"id":"stone","maxValue":10})");
    EXPECT_EQ(Resources::Load("ItemsDemo/stone")->at("id"), "stone");
    EXPECT_FALSE(Resources::Load("ItemsDemo/missing"));
    EXPECT_FALSE(Resources::Load("ItemsDemo"));  // a folder is not an asset
}

TEST_F(ResourcesTest, LoadAllReturnsEveryAssetBelowAFolderInPathOrder) {
    Write("ItemsDemo/wood.json", R"({"id":"wood"})");
    Write("ItemsDemo/stone.json", R"({"id":"stone"})");
    Write("ItemsDemo/tools/pickaxe.json", R"({"id":"pickaxe"})");
    Write("ItemsDemo/readme.txt", "not an asset");
    Write("Other/fish.json", "{}");
    std::vector<std::string> paths;
    for (const ResourceAsset& a : Resources::LoadAll("ItemsDemo/")) paths.push_back(a.path);
    // Whole paths are compared, which puts tools/pickaxe between stone and wood.
    EXPECT_EQ(paths, (std::vector<std::string>{"ItemsDemo/stone", "ItemsDemo/tools/pickaxe", "ItemsDemo/wood"}));
    // An empty folder means the whole root: three assets in ItemsDemo and one in Other.
    EXPECT_EQ(Resources::LoadAll("").size(), 4u);
    EXPECT_TRUE(Resources::LoadAll("Nowhere").empty());
}

TEST_F(ResourcesTest, PathsLeavingTheRootAreRefused) {
    Write("inside.json", "{}");
    // The explicit length keeps the zero byte inside the last string. Cut at that byte it would
    // read "inside", which does exist.
    const std::string refused[] = {"", "/etc/passwd", "../outside", "ItemsDemo/../../outside", "..", "a\\..\\b",
                                   std::string("inside\0x", 8)};
    for (const std::string& path : refused) {
        EXPECT_THROW(Resources::Load(path), std::invalid_argument) << path;
        if (!path.empty()) {
            EXPECT_THROW(Resources::LoadAll(path), std::invalid_argument) << path;
        }
    }
}

TEST_F(ResourcesTest, InvalidJsonNamesTheFile) {
    Write("Broken/item.json", "{\"id\": ");
    try {
        Resources::LoadAll("Broken");
        ADD_FAILURE();
    } catch (const SerializationError& e) {
        EXPECT_NE(std::string(e.what()).find("item.json"), std::string::npos) << e.what();
    }
}

TEST(ResourcesRootTest, DefaultsToTheSourceTreeAssets) {
    EXPECT_EQ(Resources::Root(), std::filesystem::path(TIDEPAWS_SOURCE_DIR) / "assets");
    {
        ScopedResourceRoot other("/somewhere");
        EXPECT_EQ(Resources::Root(), "/somewhere");
    }
    EXPECT_EQ(Resources::Root(), std::filesystem::path(TIDEPAWS_SOURCE_DIR) / "assets");
}
}  // namespace
