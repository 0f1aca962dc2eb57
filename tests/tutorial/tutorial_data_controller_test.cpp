/*
 * Checks how the tutorial's progress is read from and written to the stored settings: a JSON
 * object under one key, listing the finished nodes by name. A value that can't be used is logged
 * as an error, copied under a second key and treated as no progress, while the original stays
 * until a finished node overwrites it. The first test goes through the whole engine; the others
 * build a TutorialDataController directly, which reads the settings through the fixture's between
 * world.
 */
#include "tutorial/tutorial_probe.h"

#include "framework/save/stored_record.h"
#include "tutorial/engine/tutorial_data_controller.h"

using namespace tutorialtest;
using Snippets::Tutorial::TutorialDataController;

TEST_F(TutorialTest, ADamagedProgressValueIsKeptAsideAndTheTutorialStartsAfresh) {
    // Each with what the error says is wrong, and where.
    const char* damaged[][2] = {{"not json", "TutorialDataController: /: is not valid JSON ("},
                                {"", "TutorialDataController: /: is not valid JSON ("},
                                {"[\"A\"]", "TutorialDataController: /: must be an object"},
                                {R"({"CompletedNodes":"A"})", "TutorialDataController: /CompletedNodes: must be an array"},
                                {R"({"CompletedNodes":["A",1]})", "TutorialDataController: /CompletedNodes/1: must be a string"}};
    for (const auto& [text, why] : damaged) {
        SCOPED_TRACE(text);
        // Empties the store so that the copy checked below can't be left from the case before.
        // Launch does the same for the log and the trace.
        StoredSettings::DeleteAll();
        StoredSettings::SetString("TutorialDataController", text);
        Launch({{"A", 1}, {"B", 1}});

        EXPECT_TRUE(log.sink.Contains("\"TutorialDataController\" is damaged", LogLevel::Error));
        EXPECT_TRUE(log.sink.Contains(why, LogLevel::Error));
        EXPECT_TRUE(log.sink.Contains("kept under \"TutorialDataController.damaged\"", LogLevel::Error));
        EXPECT_EQ(StoredSettings::GetString("TutorialDataController.damaged"), text);
        EXPECT_EQ(trace, std::vector<std::string>{"A0.OnBegin"}) << "no finished nodes";
        EXPECT_EQ(Saved(), text) << "left alone until a node finishes";

        // Node A has a single step, so this one call finishes the node and writes a whole new
        // record over the damaged text, leaving the copy alone.
        Current().Finish();
        EXPECT_EQ(Saved(), R"({"CompletedNodes":["A"]})");
        EXPECT_EQ(StoredSettings::GetString("TutorialDataController.damaged"), text);
    }
}

TEST_F(TutorialTest, AValueStillDamagedWhenReadAgainIsToldOnce) {
    StoredSettings::SetString("TutorialDataController", "not json");
    // Each constructor reads the same damaged text, which gives two errors in the log but a single
    // entry in the world's list.
    TutorialDataController first, again;
    const Tolvar::DamagedRecords* damaged = between.FindContext<Tolvar::DamagedRecords>();
    ASSERT_NE(damaged, nullptr);
    ASSERT_EQ(damaged->found.size(), 1u);
    EXPECT_EQ(damaged->found[0].damagedKey, "TutorialDataController.damaged");
    EXPECT_EQ(log.sink.Count(LogLevel::Error), 2) << "the log says it each time";
}

TEST_F(TutorialTest, ProgressStoredAsAnIntIsKeptAsideAsItsDigits) {
    // The digits alone would parse as JSON; the complaint is about the kind of value in the store.
    StoredSettings::SetInt("TutorialDataController", 12);
    TutorialDataController controller;
    EXPECT_TRUE(controller.CompletedNodes().empty());
    EXPECT_TRUE(log.sink.Contains("(it is not stored as text)", LogLevel::Error));
    EXPECT_EQ(StoredSettings::GetString("TutorialDataController.damaged"), "12");
}

TEST_F(TutorialTest, ValuesOfTheRightShapeLoadWithoutComplaint) {
    struct Case {
        const char* text;
        std::vector<std::string> finished;
    };
    // A missing list counts as empty, an unknown field is ignored, spaces do no harm, and names
    // keep their stored order.
    const Case cases[] = {
        {R"({"CompletedNodes":[]})", {}},
        {R"({})", {}},
        {R"({"CompletedNodes":["B","A"],"Note":1})", {"B", "A"}},
        {R"( { "CompletedNodes" : [ "A" ] } )", {"A"}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.text);
        StoredSettings::DeleteAll();
        StoredSettings::SetString("TutorialDataController", c.text);
        TutorialDataController controller;
        EXPECT_EQ(controller.CompletedNodes(), c.finished);
        for (const std::string& key : c.finished) EXPECT_TRUE(controller.HasKey(key));
        EXPECT_FALSE(controller.HasKey("C"));
        // Nothing empties the log between these cases, so the zero covers all cases so far.
        EXPECT_EQ(log.sink.Count(LogLevel::Error), 0);
        EXPECT_FALSE(StoredSettings::HasKey("TutorialDataController.damaged"));
    }
}

TEST_F(TutorialTest, FinishedNodesAreSavedInOrderAndResetForgetsThemOnlyInMemory) {
    TutorialDataController controller;
    controller.CompleteNode("First \"one\"");
    controller.CompleteNode("B");
    EXPECT_EQ(Saved(), R"({"CompletedNodes":["First \"one\"","B"]})");
    EXPECT_TRUE(log.sink.Contains("Node with key: B completed", LogLevel::Info));
    controller.Reset();
    EXPECT_FALSE(controller.HasKey("B"));
    EXPECT_TRUE(controller.CompletedNodes().empty());
    EXPECT_EQ(Saved(), R"({"CompletedNodes":["First \"one\"","B"]})");
    // A new controller reads the store again and gets back what Reset dropped, with the escaped
    // quotes restored.
    EXPECT_EQ(TutorialDataController().CompletedNodes(), (std::vector<std::string>{"First \"one\"", "B"}));
}
