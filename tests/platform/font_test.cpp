// The display font: every character the program writes has a glyph of its own.
#include <gtest/gtest.h>

#include <cstring>
#include <map>
#include <string>

#include "platform/font.h"

namespace {
// Turns a glyph into eight lines of '#' and '.', so that tests can compare whole characters and a
// failure prints a readable picture. A glyph is eight bytes, one for each row from the top, with
// the highest bit as the leftmost pixel. The tests use these pictures to find blank or repeated
// characters and to check the shapes of the special ones.
std::string Picture(uint8_t c) {
    std::string s;
    const uint8_t* g = FontGlyph(c);
    for (int r = 0; r < 8; r++) {
        for (int b = 0; b < 8; b++)
            s += (g[r] & (0x80 >> b)) ? '#' : '.';
        s += '\n';
    }
    return s;
}
} // namespace

TEST(Font, PrintableCharactersAreDistinctAndNotBlank) {
    std::map<std::string, int> seen;
    // Covers codes 33 to 126. The space is left out because it is meant to be blank, and is
    // checked separately below.
    for (int c = 33; c < 127; c++) {
        std::string p = Picture(uint8_t(c));
        EXPECT_NE(p, Picture(' ')) << "character " << char(c) << " is blank";
        // When the picture is already in the map, emplace adds nothing and returns the earlier
        // entry, so the message can name both characters.
        auto [it, fresh] = seen.emplace(p, c);
        EXPECT_TRUE(fresh) << char(c) << " looks like " << char(it->second);
    }
    EXPECT_EQ(Picture(' '), std::string(8, '.') + "\n" + std::string(8, '.') + "\n" +
                                std::string(8, '.') + "\n" + std::string(8, '.') + "\n" +
                                std::string(8, '.') + "\n" + std::string(8, '.') + "\n" +
                                std::string(8, '.') + "\n" + std::string(8, '.') + "\n");
}

TEST(Font, CheckMarkRisesToTheRight) {
    // 0xFB begins the ticked menu items: a short stroke down to the bottom left, a long one up.
    const uint8_t* g = FontGlyph(0xFB);
    // Bit 0x01 is the rightmost pixel, near the top, and 0x80 in row 4 the leftmost. The top and
    // bottom rows stay empty.
    EXPECT_TRUE(g[1] & 0x01) << Picture(0xFB);
    EXPECT_TRUE(g[4] & 0x80) << Picture(0xFB);
    EXPECT_FALSE(g[0] || g[7]) << Picture(0xFB);
    EXPECT_NE(Picture(0xFB), Picture('v'));
}

// The arms use row 3 and column 3, counted from 0, and run to the edge of the cell. Only then do
// neighbouring characters join into an unbroken frame.
TEST(Font, BoxDrawingArmsMeetInTheMiddle) {
    struct Case {
        uint8_t c;
        const char* picture;
    } cases[] = {
        {0xC4, "........\n........\n........\n########\n........\n........\n........\n........\n"},
        {0xB3, "...#....\n...#....\n...#....\n...#....\n...#....\n...#....\n...#....\n...#....\n"},
        {0xDA, "........\n........\n........\n...#####\n...#....\n...#....\n...#....\n...#....\n"},
    };
    for (const Case& c : cases)
        EXPECT_EQ(Picture(c.c), c.picture) << std::hex << int(c.c);
}
