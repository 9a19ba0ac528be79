// The sky view's own commands: the display switches, the view directions,
// zoom, the time steps, the orbital-elements switch, the sidereal time box,
// the help contents and saving the picture.
#pragma once

#include <QString>

class QImage;

namespace nocturva {

class CommandSet;
class SkyContext;

void addViewCommands(CommandSet &commands, SkyContext &sky);

// Writes a picture as a BMP file, replacing the file only when the whole
// picture was written. Returns false when it could not.
bool saveBitmapFile(const QImage &picture, const QString &path);

}  // namespace nocturva
