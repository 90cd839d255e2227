// The shared fixture builder writes the WAD layout the readers expect.
#include <gtest/gtest.h>

#include "support/wad_builder.h"

TEST(WadBuilder, LaysOutHeaderDataAndDirectory) {
    std::string bytes = WadBuilder{}.Add("MAP01").Add("THINGS", "0123456789").Bytes();
    ASSERT_EQ(bytes.size(), 12u + 10u + 32u);
    EXPECT_EQ(bytes.substr(0, 4), "PWAD");
    EXPECT_EQ(bytes.substr(4, 4), Le32(2));
    EXPECT_EQ(bytes.substr(8, 4), Le32(22));
    EXPECT_EQ(bytes.substr(22, 4), Le32(0)) << "a marker of size 0 has start 0";
    EXPECT_EQ(bytes.substr(38, 8), Le32(12) + Le32(10));
}
