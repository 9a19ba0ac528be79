// The page arithmetic of a printout: magnification, footer scale, the two
// size coefficients with their automatic values and complaints, the symbol
// unit, and where the picture lands on the page.
#include "sky/PrintLayout.h"

#include <gtest/gtest.h>

#include <string>

using namespace nocturva;

namespace {

PrintSettings options(int option1, const std::string &value1, int option2, const std::string &value2)
{
    PrintSettings print;
    print.option1 = option1;
    print.option1Value = value1;
    print.option2 = option2;
    print.option2Value = value2;
    return print;
}

const PrintSettings kAutomatic = options(1, "1500", 1, "500");

TEST(PrintLayout, SymbolUnitAndFooterScaleFromThePageAndOptions)
{
    struct Case {
        const char *what;
        int pageWidth, screenWidth, level;
        PrintSettings print;
        int k, s, d, e, u;
        bool invalid1, invalid2;
    };
    const Case cases[] = {
        // (685 x 2 + 4800) div 1500 = 4: an A4 page at 600 dpi, the default zoom.
        {"automatic, level 7", 4800, 800, 7, kAutomatic, 6, 3, 1500, 685, 4, false, false},
        // The automatic symbols run from 7 at the narrowest view to 3 at the widest.
        {"automatic, level 0", 4800, 800, 0, kAutomatic, 6, 3, 1500, 685, 7, false, false},
        {"automatic, level 9", 4800, 800, 9, kAutomatic, 6, 3, 1500, 685, 3, false, false},
        // Manual values are used as they are; the automatic flag wins over a value.
        {"manual both", 4800, 800, 7, options(0, "1000", 0, "500"), 6, 3, 1000, 500, 5, false, false},
        {"automatic ignores values", 4800, 800, 7, options(1, "abc", 1, "0"), 6, 3, 1500, 685, 4, false, false},
        // A manual value that reads as 0 is complained about and replaced.
        {"(1) abc", 4800, 800, 7, options(0, "abc", 1, "500"), 6, 3, 1500, 685, 4, true, false},
        {"(2) empty", 4800, 800, 7, options(1, "1500", 0, ""), 6, 3, 1500, 685, 4, false, true},
        {"both invalid", 4800, 800, 7, options(0, "0", 0, "x1"), 6, 3, 1500, 685, 4, true, true},
        // A leading number is read as such ("12abc" is 12).
        {"leading number", 4800, 800, 7, options(0, "750px", 1, "500"), 6, 3, 750, 685, 8, false, false},
        // Level 9 with 2000 and 100: u = P div 100, very large symbols.
        {"level 9, 2000 and 100", 4800, 800, 9, options(0, "100", 0, "2000"), 6, 3, 100, 2000, 48, false, false},
        {"level 9, 2000 and 100, 6600", 6600, 1000, 9, options(0, "100", 0, "2000"), 6, 4, 100, 2000, 66, false,
         false},
        // k = P div W, s = P div 1500, truncated.
        {"k truncates", 4799, 800, 7, kAutomatic, 5, 3, 1500, 685, 4, false, false},
        {"s truncates", 2999, 1000, 7, kAutomatic, 2, 1, 1500, 428, 2, false, false},
        // Negative coefficients are the user's choice, but a unit below 1 is held at 1.
        {"negative d", 4800, 800, 7, options(0, "-1500", 1, "500"), 6, 3, -1500, 685, 1, false, false},
        // Below 1500 units the footer keeps its screen size instead of vanishing.
        {"small page", 1200, 600, 7, kAutomatic, 2, 1, 1500, 171, 1, false, false},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.what);
        const PrintLayout layout = layoutPrintPage(c.pageWidth, 20000, c.screenWidth, 600, c.level, c.print);
        EXPECT_EQ(layout.magnification, c.k);
        EXPECT_EQ(layout.width, c.k * c.screenWidth);
        EXPECT_EQ(layout.height, c.k * 600);
        EXPECT_EQ(layout.footerScale, c.s);
        EXPECT_EQ(layout.sizeCoefficient, c.d);
        EXPECT_EQ(layout.ratioCoefficient, c.e);
        EXPECT_EQ(layout.symbolUnit, c.u);
        EXPECT_EQ(layout.sizeOptionInvalid, c.invalid1);
        EXPECT_EQ(layout.ratioOptionInvalid, c.invalid2);
        EXPECT_FALSE(layout.scaledDown);
    }
}

TEST(PrintLayout, PageNarrowerThanTheWindowIsLaidOutAtWindowWidthAndShrunk)
{
    // 595 units (an A4 page at 72 dpi) under a 1024-pixel window: P div W is 0,
    // which would print nothing. The picture keeps the window's size and the
    // mapping shrinks it onto the page.
    const PrintLayout layout = layoutPrintPage(595, 842, 1024, 768, 7, kAutomatic);
    EXPECT_TRUE(layout.scaledDown);
    EXPECT_EQ(layout.magnification, 1);
    EXPECT_EQ(layout.width, 1024);
    EXPECT_EQ(layout.height, 768);
    EXPECT_EQ(layout.footerScale, 1);
    EXPECT_EQ(layout.ratioCoefficient, 1024 / 7);
    EXPECT_EQ(layout.symbolUnit, 1);
    EXPECT_EQ(layout.viewportWidth, 595);
    EXPECT_EQ(layout.viewportHeight, 595 * 768 / 1024);

    // A page exactly as wide as the window is not shrunk.
    EXPECT_FALSE(layoutPrintPage(1024, 842, 1024, 768, 7, kAutomatic).scaledDown);
}

TEST(PrintLayout, PictureMapsIsotropicallyOntoThePage)
{
    struct Case {
        int pageWidth, pageHeight, screenWidth, screenHeight;
        int viewportWidth, viewportHeight;
    };
    // Portrait page, landscape window: the width fills the page.
    // Landscape page, tall window: the height fills it.
    // k W below P (4799 = 5 x 800 + 799): the picture is magnified onto the whole width.
    for (const Case &c : {Case{4800, 6800, 800, 600, 4800, 3600}, Case{6800, 4800, 600, 800, 3600, 4800},
                          Case{4799, 6800, 800, 600, 4799, 3599}, Case{4800, 4800, 800, 800, 4800, 4800}}) {
        SCOPED_TRACE(testing::Message() << c.pageWidth << "x" << c.pageHeight << " " << c.screenWidth << "x"
                                        << c.screenHeight);
        const PrintLayout layout = layoutPrintPage(c.pageWidth, c.pageHeight, c.screenWidth, c.screenHeight, 7,
                                                   kAutomatic);
        EXPECT_EQ(layout.viewportWidth, c.viewportWidth);
        EXPECT_EQ(layout.viewportHeight, c.viewportHeight);
        // x and y are scaled alike (to a unit of the truncation).
        EXPECT_NEAR(double(layout.viewportWidth) / layout.width, double(layout.viewportHeight) / layout.height,
                    1.0 / layout.height);
    }
}

TEST(PrintLayout, NothingToPrintWithoutArea)
{
    for (const auto &[pw, ph, sw, sh] : {std::tuple{0, 6800, 800, 600}, std::tuple{4800, 0, 800, 600},
                                         std::tuple{4800, 6800, 0, 600}, std::tuple{4800, 6800, 800, -1}}) {
        const PrintLayout layout = layoutPrintPage(pw, ph, sw, sh, 7, kAutomatic);
        EXPECT_EQ(layout.width, 0);
        EXPECT_FALSE(layout.sizeOptionInvalid);
    }
}

TEST(PrintLayout, HugeOptionValuesDoNotOverflow)
{
    // e x 9 beyond 32 bits with d = 1: the unit is held at the page width.
    const PrintLayout layout = layoutPrintPage(4800, 6800, 800, 600, 0, options(0, "1", 0, "2147483647"));
    EXPECT_EQ(layout.symbolUnit, 4800);
}

}  // namespace
