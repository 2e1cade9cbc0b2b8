/*
 * Checks how a colour model turns three numbers into stored channels, four text forms and a dark
 * flag. A table of edge cases runs through one parameterised test, which builds a colour from each
 * row and compares every form with the row's literals. The expected strings are written out rather
 * than computed, so a change in rounding or in the order of floating-point steps shows up as a
 * mismatch. A separate test feeds the constructor extreme values directly.
 */
#include "core/color_converter.h"
#include "rgb_print.h"

#include <gtest/gtest.h>

#include <ostream>

namespace {

// Rows are filled by position, so a field added or moved here must be added or moved in every row
// of the table.
struct ColorCase {
    // Doubles, so that a row can hold fractions and values outside 0..255.
    double r, g, b;
    // The channels after clamping and truncation: 300, -5, 12.9 gives 255, 0, 12.
    Rgb stored;
    const char* hex;
    const char* rgb;
    const char* hsl;
    const char* cmyk;
    bool dark;
    const char* shows;
};

// GoogleTest finds this by argument-dependent lookup and prints the row's description on failure;
// without it the struct would appear as raw bytes.
std::ostream& operator<<(std::ostream& os, const ColorCase& c)
{
    return os << c.shows;
}

class ColorModelTable : public ::testing::TestWithParam<ColorCase> {};

TEST_P(ColorModelTable, FormsMatch)
{
    const ColorCase& c = GetParam();
    const ColorModel color = ColorModel::from_rgb(c.r, c.g, c.b);
    EXPECT_EQ(color.rgb_tuple(), c.stored);
    EXPECT_EQ(color.r, c.stored.r);
    EXPECT_EQ(color.g, c.stored.g);
    EXPECT_EQ(color.b, c.stored.b);
    EXPECT_EQ(color.hex_code(), c.hex);
    EXPECT_EQ(color.rgb_str(), c.rgb);
    EXPECT_EQ(color.hsl_str(), c.hsl);
    EXPECT_EQ(color.cmyk_str(), c.cmyk);
    // The limit itself counts as light: grey 140 is 0.549 and dark, grey 141 is 0.553 and not.
    EXPECT_EQ(color.is_dark(), c.dark);
}

INSTANTIATE_TEST_SUITE_P(EdgeCases, ColorModelTable, ::testing::Values(
    ColorCase{59, 130, 246, {59, 130, 246}, "#3B82F6", "rgb(59, 130, 246)", "hsl(217, 91%, 60%)", "cmyk(76%, 47%, 0%, 4%)", true, "typical colour"},
    ColorCase{0, 0, 0, {0, 0, 0}, "#000000", "rgb(0, 0, 0)", "hsl(0, 0%, 0%)", "cmyk(0%, 0%, 0%, 100%)", true, "black"},
    ColorCase{255, 255, 255, {255, 255, 255}, "#FFFFFF", "rgb(255, 255, 255)", "hsl(0, 0%, 100%)", "cmyk(0%, 0%, 0%, 0%)", false, "white"},
    ColorCase{128, 128, 128, {128, 128, 128}, "#808080", "rgb(128, 128, 128)", "hsl(0, 0%, 50%)", "cmyk(0%, 0%, 0%, 50%)", true, "mid grey"},
    ColorCase{300, -5, 12.9, {255, 0, 12}, "#FF000C", "rgb(255, 0, 12)", "hsl(357, 100%, 50%)", "cmyk(0%, 100%, 95%, 0%)", true, "clamp, truncate, negative hue wrapped"},
    ColorCase{12.9, -0.5, 255.99, {12, 0, 255}, "#0C00FF", "rgb(12, 0, 255)", "hsl(243, 100%, 50%)", "cmyk(95%, 100%, 0%, 0%)", true, "truncation toward zero"},
    ColorCase{255, 0, 1, {255, 0, 1}, "#FF0001", "rgb(255, 0, 1)", "hsl(0, 100%, 50%)", "cmyk(0%, 100%, 100%, 0%)", true, "hue 360 becomes 0"},
    ColorCase{0, 1, 8, {0, 1, 8}, "#000108", "rgb(0, 1, 8)", "hsl(232, 100%, 2%)", "cmyk(100%, 88%, 0%, 97%)", true, "hue 232.5 to even"},
    ColorCase{0, 3, 8, {0, 3, 8}, "#000308", "rgb(0, 3, 8)", "hsl(218, 100%, 2%)", "cmyk(100%, 63%, 0%, 97%)", true, "hue 217.5 to even, M 62.500000000000135 up"},
    ColorCase{3, 3, 13, {3, 3, 13}, "#03030D", "rgb(3, 3, 13)", "hsl(240, 62%, 3%)", "cmyk(77%, 77%, 0%, 95%)", true, "S 62.5 to even"},
    ColorCase{1, 1, 15, {1, 1, 15}, "#01010F", "rgb(1, 1, 15)", "hsl(240, 88%, 3%)", "cmyk(93%, 93%, 0%, 94%)", true, "S 87.5 to even"},
    ColorCase{24, 64, 64, {24, 64, 64}, "#184040", "rgb(24, 64, 64)", "hsl(180, 45%, 17%)", "cmyk(62%, 0%, 0%, 75%)", true, "C 62.5 to even"},
    ColorCase{8, 64, 64, {8, 64, 64}, "#084040", "rgb(8, 64, 64)", "hsl(180, 78%, 14%)", "cmyk(88%, 0%, 0%, 75%)", true, "C 87.5 to even"},
    ColorCase{0, 8, 3, {0, 8, 3}, "#000803", "rgb(0, 8, 3)", "hsl(142, 100%, 2%)", "cmyk(100%, 0%, 63%, 97%)", true, "hue 142.5 to even, Y 62.500000000000135 up"},
    ColorCase{200, 200, 50, {200, 200, 50}, "#C8C832", "rgb(200, 200, 50)", "hsl(60, 60%, 49%)", "cmyk(0%, 0%, 75%, 22%)", false, "red sector wins a tie with green"},
    ColorCase{1, 1, 1, {1, 1, 1}, "#010101", "rgb(1, 1, 1)", "hsl(0, 0%, 0%)", "cmyk(0%, 0%, 0%, 100%)", true, "computed K reaches 100"},
    ColorCase{140, 140, 140, {140, 140, 140}, "#8C8C8C", "rgb(140, 140, 140)", "hsl(0, 0%, 55%)", "cmyk(0%, 0%, 0%, 45%)", true, "darkness threshold, dark side"},
    ColorCase{141, 141, 141, {141, 141, 141}, "#8D8D8D", "rgb(141, 141, 141)", "hsl(0, 0%, 55%)", "cmyk(0%, 0%, 0%, 45%)", false, "darkness threshold, light side"},
    ColorCase{2, 208, 154, {2, 208, 154}, "#02D09A", "rgb(2, 208, 154)", "hsl(164, 98%, 41%)", "cmyk(99%, 0%, 26%, 18%)", false, "luminance exactly 0.55 is not dark"},
    ColorCase{16, 230, 4, {16, 230, 4}, "#10E604", "rgb(16, 230, 4)", "hsl(117, 97%, 46%)", "cmyk(93%, 0%, 98%, 10%)", true, "summation order at the threshold"},
    ColorCase{17, 199, 161, {17, 199, 161}, "#11C7A1", "rgb(17, 199, 161)", "hsl(167, 84%, 42%)", "cmyk(91%, 0%, 19%, 22%)", false, "products summed left to right reach 0.55"},
    ColorCase{24, 24, 246, {24, 24, 246}, "#1818F6", "rgb(24, 24, 246)", "hsl(240, 93%, 53%)", "cmyk(90%, 90%, 0%, 4%)", true, "S 92.500000000000014 from (2 - max) - min"}));

TEST(ColorModel, AnyFiniteNumberIsClampedNeverRejected)
{
    // 1e300 fits no int, and converting it would be undefined behaviour, so clamping has to come
    // before truncation.
    EXPECT_EQ(ColorModel(1e300, -1e300, 255.999999).rgb_tuple(), (Rgb{255, 0, 255}));
    EXPECT_EQ(ColorModel(-0.999, 0.999, -0.0).rgb_tuple(), (Rgb{0, 0, 0}));
}

} // namespace
