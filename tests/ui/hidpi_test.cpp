// Pictures of the frame stay sharp on a screen scaled 2x: they are drawn
// with twice the pixels, not blown up from the 1x ones.
#include "main/Icons.h"

#include <QImage>
#include <QtMath>

#include <gtest/gtest.h>

using namespace nocturva;

TEST(HiDpiPictures, StatusPicturesHaveDevicePixelsForTheRatioAndTheSameLogicalSize)
{
    for (const qreal ratio : {1.0, 1.5, 2.0}) {
        for (const QPixmap &picture : {moonPicture(3, ratio), sunPicture(0, ratio)}) {
            EXPECT_EQ(picture.width(), qCeil(kStatusPictureSize * ratio)) << ratio;
            EXPECT_DOUBLE_EQ(picture.devicePixelRatio(), ratio);
            EXPECT_NEAR(picture.deviceIndependentSize().width(), kStatusPictureSize, 1.0) << ratio;
        }
    }
    // Finer, not enlarged: the 2x Moon has edge pixels no 2x2 block copy of
    // the 1x one would give.
    const QImage one = moonPicture(3, 1).toImage().convertToFormat(QImage::Format_ARGB32);
    const QImage two = moonPicture(3, 2).toImage().convertToFormat(QImage::Format_ARGB32);
    int differing = 0;
    for (int y = 0; y < two.height(); ++y)
        for (int x = 0; x < two.width(); ++x)
            differing += two.pixel(x, y) != one.pixel(x / 2, y / 2);
    EXPECT_GT(differing, 10);
}

TEST(HiDpiPictures, ToolBarButtonsAndTheProgramIconCarryA2xPicture)
{
    for (int id : commandsWithIcons()) {
        const QIcon icon = commandIcon(id);
        EXPECT_EQ(icon.pixmap(QSize(20, 20), 2.0).width(), 40) << id;
    }
    EXPECT_EQ(programIconImage(256).size(), QSize(256, 256));
    EXPECT_EQ(programIcon().pixmap(QSize(32, 32), 2.0).width(), 64);
}
