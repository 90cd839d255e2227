// The model's one way to the user: the console answerer of the batch tools and the text mode,
// and a model operation heard through the scripted answerer of the tests.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "base/user.h"
#include "level/level.h"
#include "objects/geometry.h"
#include "objects/selection.h"
#include "platform/speaker.h"
#include "support/level_fixture.h"
#include "support/scripted_user.h"

namespace {

class UserTest : public ::testing::Test {
  protected:
    void SetUp() override {
        SetUserAnswerer(nullptr);
        ClearSpeakerToneRecords();
    }
    void TearDown() override {
        StopScriptedUser();
        ClearLevel();
    }
};

} // namespace

// Batch tools never wait for a tone or a key: refusals and notices are printed, questions get
// the answer that changes nothing, status lines and progress show nothing.
TEST_F(UserTest, TheConsoleAnswererPrintsAndNeverWaits) {
    testing::internal::CaptureStdout();
    UserNotice("Warning: one", "two");
    UserRefuse("Refused", nullptr);
    const bool yes = UserConfirm(-1, -1, "Rebuild?", "really");
    UserStatus("Saving %d", 7);
    UserWarningTone();
    UserProgressScreen();
    UserProgressBox(0, "Rebuilding the NODES...");
    UserProgressMeter(0, 0.5f);
    UserBuildCounts(COUNTS_SEGS, BuildCounts{1, 2, 3, 4, 0.5f});
    EXPECT_EQ(testing::internal::GetCapturedStdout(),
              "Warning: one\ntwo\nRefused\nRebuild?\nreally\n");
    EXPECT_FALSE(yes);
    EXPECT_TRUE(SpeakerToneRecords().empty()) << "a tone was sounded";
}

// A refused operation tells the installed answerer: the tone, then the notice; nothing goes to
// the screen or the keyboard.
TEST_F(UserTest, AModelRefusalReachesTheAnswererAsToneAndNotice) {
    ScriptedUser& user = StartScriptedUser();
    FixtureLevel f;
    f.AddSector().AddVertex(0, 0).AddVertex(64, 0).AddVertex(128, 0).AddVertex(64, 64);
    f.Line(0, 1, 0, -1).Line(1, 2, 0, -1).Line(1, 3, 0, -1); // three LineDefs at Vertex 1
    SetUpLevel(f);
    SelectionList list = nullptr;
    SelectObject(&list, 1);
    DissolveVertexes(list);
    ClearSelection(&list);
    EXPECT_EQ(user.said, (std::vector<std::string>{
                             "tone",
                             "notice: Cannot delete Vertex #1 and join the LineDefs / The Vertex "
                             "must be the start of one LineDef and the end of another one",
                         }));
    EXPECT_EQ(level.vertexCount, 4);
}
