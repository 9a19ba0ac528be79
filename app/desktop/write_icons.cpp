// Writes the program icon as the PNG sizes of the hicolor icon theme:
//   write_icons OUTDIR  ->  OUTDIR/NxN/apps/org.nocturva.Nocturva.png
// The picture is the one the program shows (programIconImage), so the
// installed icon and the window icon never drift apart.
#include "main/Icons.h"

#include <QDir>
#include <QGuiApplication>

#include <cstdio>
#include <cstdlib>

int main(int argc, char **argv)
{
    if (argc != 2) {
        std::fprintf(stderr, "usage: write_icons OUTDIR\n");
        return 2;
    }
    setenv("QT_QPA_PLATFORM", "offscreen", 1);
    QGuiApplication app(argc, argv);
    const QString out = QString::fromLocal8Bit(argv[1]);
    for (int size : {16, 22, 24, 32, 48, 64, 128, 256}) {
        const QString dir = QStringLiteral("%1/%2x%2/apps").arg(out).arg(size);
        if (!QDir().mkpath(dir) ||
            !nocturva::programIconImage(size).save(dir + QStringLiteral("/org.nocturva.Nocturva.png"), "PNG")) {
            std::fprintf(stderr, "write_icons: cannot write %s\n", qPrintable(dir));
            return 1;
        }
    }
    return 0;
}
