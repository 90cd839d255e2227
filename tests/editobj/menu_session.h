// Running the property menus in-process on fixture levels: keys in, records and screen out.
#pragma once
#include <gtest/gtest.h>

#include <cstdint>
#include <functional>
#include <string>
#include <vector>

#include "base/settings.h"
#include "level/objects.h"
#include "support/level_fixture.h"
#include "support/typed_keys.h"

// One case of a table of menu sessions: keys on a selection, and what they do to the level.
struct MenuCase {
    const char* what;
    ObjectType mode;
    std::vector<int16_t> selection; // the current object first
    const char* keys;
    std::function<void(FixtureLevel&)> change; // what the keys do to the fixture
    int tones;
    int16_t levelChanged, geometryChanged;
};
inline void Nothing(FixtureLevel&) {}

// A menu case under the setting `game`.
struct GameMenuCase {
    const char* game;
    MenuCase menu;
};

// Each test starts in the 640x480 16-colour mode (colour numbers are the pixels) with a mouse
// whose pointer is shown, no input queued and no tones recorded. The wall texture and flat
// lists are freedoom2.wad's.
class PropertyMenus : public ::testing::Test {
  protected:
    static void SetUpTestSuite();
    static void TearDownTestSuite();
    void SetUp() override;
    void TearDown() override; // also checks that every HideMouse was matched by a ShowMouse
    // Between the cases of a table: the checks of TearDown, then a fresh start.
    void NextCase() {
        TearDown();
        SetUp();
    }

    // Queues the keys (words as for Type) and runs EditProperties at (0, 30) for the selection,
    // given head (the current object) first; expects every key to be used.
    void Edit(ObjectType mode, const std::vector<int16_t>& selection, const std::string& keys);
    // Runs the case on the fixture level and checks every record, the tones and both flags.
    void Check(const MenuCase& c, const FixtureLevel& fixture);
    // Check for each case under its game, with a fresh start between them; the setting is put
    // back afterwards.
    template <size_t N>
    void CheckUnderGames(const GameMenuCase (&cases)[N], const FixtureLevel& fixture) {
        const char* saved = settings.game;
        for (const GameMenuCase& c : cases) {
            settings.game = c.game;
            Check(c.menu, fixture);
            NextCase();
        }
        settings.game = saved;
    }
};

// Everything the menus may change: each array's bytes, the counts, the bounds and both change
// flags.
std::string LevelSnapshot();

// The 8-character texture field as a text.
std::string Name(const char (&field)[8]);
