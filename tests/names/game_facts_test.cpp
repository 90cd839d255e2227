// The editor's Thing and LineDef types held against the game's own tables (game_facts/*.tsv,
// read from a faithful engine's source): every number the game knows and no other, the radii,
// the triggers and keys, and a few names in words.
#include <gtest/gtest.h>

#include <cstring>
#include <fstream>
#include <map>
#include <set>
#include <sstream>
#include <string>
#include <vector>

#include "names/names.h"
#include "names/things.h"

namespace {

// The rows of a fact table: tab-separated fields, '#' lines skipped.
std::vector<std::vector<std::string>> FactRows(const char* name) {
    std::ifstream in(std::string(MAV2_SOURCE_DIR) + "/tests/names/game_facts/" + name);
    EXPECT_TRUE(in) << name;
    std::vector<std::vector<std::string>> rows;
    std::string line;
    while (std::getline(in, line)) {
        if (line.empty() || line[0] == '#') continue;
        std::vector<std::string> fields;
        std::stringstream fieldsIn(line);
        std::string field;
        while (std::getline(fieldsIn, field, '\t'))
            fields.push_back(field);
        rows.push_back(fields);
    }
    return rows;
}

constexpr int16_t kStarts[] = {1, 2, 3, 4, 11}; // spawned by the game without a table row

std::set<int16_t> ThingsOfTheEditorsMenus() {
    std::set<int16_t> offered;
    for (int i = 0; i < thingClassCount; i++)
        offered.insert(thingClasses[i].types, thingClasses[i].types + thingClasses[i].count);
    return offered;
}

} // namespace

TEST(GameFacts, ThingTypesAreTheGamesWithItsRadii) {
    const auto rows = FactRows("things.tsv");
    ASSERT_EQ(rows.size(), 118u);
    std::set<int16_t> game(std::begin(kStarts), std::end(kStarts));
    for (const auto& row : rows) {
        const int16_t type = int16_t(std::stoi(row[0]));
        SCOPED_TRACE(row[0] + " " + row[1] + " " + row[2]);
        game.insert(type);
        EXPECT_TRUE(ThingTypeKnown(type));
        EXPECT_NE(std::string(ThingTypeLabel(type)).rfind("<UNKNOWN", 0), 0u)
            << ThingTypeLabel(type);
        EXPECT_EQ(ThingMapRadius(type), std::stoi(row[3]));
    }
    std::set<int16_t> known;
    for (int type = -32768; type <= 32767; type++)
        if (ThingTypeKnown(int16_t(type))) known.insert(int16_t(type));
    EXPECT_EQ(known, game);
    // The menus offer every type but the invisible dead Lost Soul (23), which is typed.
    std::set<int16_t> offered = ThingsOfTheEditorsMenus();
    offered.insert(23);
    EXPECT_EQ(offered, game);
}

// The name says what the game spawns: its sprite tells.
TEST(GameFacts, ThingNamesInWords) {
    std::map<int16_t, std::string> sprite;
    for (const auto& row : FactRows("things.tsv"))
        sprite[int16_t(std::stoi(row[0]))] = row[2];
    const struct {
        int16_t type;
        const char* sprite;
        const char* name;
    } cases[] = {
        {3004, "POSSA", "Zombieman"},       {9, "SPOSA", "Shotgun Guy"},
        {2023, "PSTRA", "Berserk Pack"},    {73, "HDB1A", "Victim, Guts Removed"},
        {77, "HDB5A", "Torso, Looking Up"}, {78, "HDB6A", "Torso, Brain Removed"},
        {81, "BRS1A", "Pool of Brains"},    {68, "BSPIA", "Arachnotron"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.type);
        EXPECT_EQ(sprite[c.type], c.sprite);
        EXPECT_STREQ(ThingTypeLabel(c.type), c.name);
    }
}

// Every LineDef number the game runs has a name that begins with its trigger (a "W" that ends
// the level reads "W-") and names its key; no other number has one.
TEST(GameFacts, LineDefTypesAreTheGamesWithTheirTriggers) {
    const auto rows = FactRows("linedefs.tsv");
    ASSERT_EQ(rows.size(), 139u);
    std::set<int16_t> game = {0};
    for (const auto& row : rows) {
        const int16_t type = int16_t(std::stoi(row[0]));
        SCOPED_TRACE(row[0] + " " + row[1] + " " + row[2]);
        game.insert(type);
        std::istringstream words(row[1]);
        std::string trigger, key;
        words >> trigger >> key;
        if (trigger == "W") trigger = "W-";
        const std::string full = LineDefTypeFull(type), brief = LineDefTypeBrief(type);
        EXPECT_EQ(full.substr(0, 3), trigger + " ") << full;
        EXPECT_EQ(brief.substr(0, 3), trigger + " ") << brief;
        for (const char* colour : {"Blue", "Red", "Yellow"}) {
            const bool named = full.find(std::string(colour) + " key") != std::string::npos;
            EXPECT_EQ(named, key == colour) << full;
        }
    }
    std::set<int16_t> named;
    for (int type = -32768; type <= 32767; type++)
        if (strcmp(LineDefTypeFull(int16_t(type)), "?? UNKNOWN ?") != 0)
            named.insert(int16_t(type));
    EXPECT_EQ(named, game);
}
