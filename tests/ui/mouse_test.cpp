// The mouse layer: presence, confinement to the screen, optional result places.
#include "ui/mouse.h"

#include <gtest/gtest.h>

#include "base/settings.h"
#include "platform/display.h"
#include "platform/input.h"
#include "ui/graphics.h"

namespace {

// Checks the mouse functions against a driver that the tests can remove and put back. Each test
// starts with the driver present, default settings and graphics already entered. A test may take
// the driver away, so the teardown installs it again, and it leaves graphics before the display is
// reset.
class Mouse : public ::testing::Test {
  protected:
    void SetUp() override {
        ResetDisplay();
        SetMouseInstalled(true);
        settings = Settings{};
        graphics = GraphicsState{};
        settings.video = 0;
        // Whatever entering graphics prints is captured and dropped, which keeps it out of the
        // test log.
        testing::internal::CaptureStdout();
        EnterGraphics();
        testing::internal::GetCapturedStdout();
    }
    void TearDown() override {
        LeaveGraphics();
        SetMouseInstalled(true);
        ResetDisplay();
    }
};

} // namespace

TEST_F(Mouse, DetectFindsTheDriverAndLeavesThePointerHidden) {
    // Cleared first, so that a 1 afterwards can only come from DetectMouse.
    mouseAvailable = 0;
    DetectMouse();
    EXPECT_EQ(mouseAvailable, 1);
    EXPECT_FALSE(MousePointerVisible());
    ShowMouse();
    EXPECT_TRUE(MousePointerVisible());
    HideMouse();
    EXPECT_FALSE(MousePointerVisible());

    SetMouseInstalled(false);
    DetectMouse();
    EXPECT_EQ(mouseAvailable, 0);
    ShowMouse(); // the editor calls these regardless of the mouse
    HideMouse();
    int16_t x = 7, y = 8, b = 9;
    ReadMouse(&x, &y, &b);
    EXPECT_FALSE(MousePointerVisible());
}

TEST_F(Mouse, ReadMouseStoresOnlyIntoGivenPlaces) {
    DetectMouse();
    PlaceMouse(12, 34);
    PushMouse(12, 34, MOUSE_MIDDLE);
    int16_t x = -1, y = -1, b = -1;
    ReadMouse(&x, nullptr, nullptr);
    EXPECT_EQ(x, 12);
    ReadMouse(nullptr, &y, nullptr);
    EXPECT_EQ(y, 34);
    ReadMouse(nullptr, nullptr, &b);
    EXPECT_EQ(b, MOUSE_MIDDLE);
    ReadMouse(nullptr, nullptr, nullptr);
}

TEST_F(Mouse, ConfinedPointerStaysOnTheScreen) {
    DetectMouse();
    // Both ranges reach beyond the screen, so the clamping seen below is the work of
    // ConfineMouseToScreen: 700 becomes 639 and -5 becomes 0.
    MouseSetHorizontalLimits(-500, 5000); // as a driver may start out
    MouseSetVerticalLimits(-500, 5000);
    ConfineMouseToScreen();
    struct Case {
        int16_t x, y, wantX, wantY;
    } cases[] = {{-5, -5, 0, 0}, {700, 100, 639, 100}, {100, 480, 100, 479}, {639, 479, 639, 479}};
    for (const Case& c : cases) {
        PlaceMouse(c.x, c.y);
        int16_t x, y;
        ReadMouse(&x, &y, nullptr);
        EXPECT_EQ(x, c.wantX) << "placed at " << c.x << "," << c.y;
        EXPECT_EQ(y, c.wantY) << "placed at " << c.x << "," << c.y;
        // The same position again, now as an input event: the limits must hold for movement as
        // well as for direct placement.
        PushMouse(c.x, c.y, 0);
        ReadMouse(&x, &y, nullptr);
        EXPECT_EQ(x, c.wantX) << "moved to " << c.x << "," << c.y;
        EXPECT_EQ(y, c.wantY) << "moved to " << c.x << "," << c.y;
    }
}
