// The program's pictures, drawn in code: the 20 x 20 tool bar buttons (one
// per command that can sit on the tool bar), the status bar's Moon and Sun
// pictures and the program icon.
#pragma once

#include <QIcon>
#include <QImage>
#include <QPixmap>

#include <vector>

namespace nocturva {

// The button picture of a command, null when the command has none.
QIcon commandIcon(int commandId);
// The commands that have a button picture, in no particular order.
std::vector<int> commandsWithIcons();

// The tool bar separator picture, 20 x 8 (the customisation dialog's rows).
QPixmap separatorPicture();

inline constexpr int kMoonPictureCount = 16;
inline constexpr int kSunPictureCount = 3;
inline constexpr int kStatusPictureSize = 16;

// The Moon of the status bar: index 0..7 by phase (0 full, 2 last quarter,
// 4 new, 6 first quarter, odd ones between), plus 8 when the Moon is below
// the horizon (the same phase, darkened). Drawn for a screen of the given
// device pixel ratio (2 on a screen scaled 2x), so it stays sharp there.
QPixmap moonPicture(int index, qreal pixelRatio = 1);
// The Sun of the status bar: 0 above the horizon, 1 below it, 2 on it
// (twilight).
QPixmap sunPicture(int index, qreal pixelRatio = 1);

QIcon programIcon();
// The program icon as a size x size picture; needs no screen (the build
// writes the installed icons with it).
QImage programIconImage(int size);

}  // namespace nocturva
