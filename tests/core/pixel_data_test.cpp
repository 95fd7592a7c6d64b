#include "core/model/pixel_data.h"

#include <gtest/gtest.h>
TEST(PixelData, Blank) { mosalint::PixelData p(16, 16); EXPECT_EQ(p.revision(), 0); }
