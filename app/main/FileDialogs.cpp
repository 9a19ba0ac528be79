#include "main/FileDialogs.h"

#include <QAbstractFileIconProvider>
#include <QFileDialog>
#include <QFileInfo>

namespace nocturva {
namespace {

// Folder and file icons by the file's status alone.
class StatusOnlyIconProvider : public QAbstractFileIconProvider {
public:
    QIcon icon(IconType type) const override { return QAbstractFileIconProvider::icon(type); }
    QIcon icon(const QFileInfo &info) const override
    {
        return QAbstractFileIconProvider::icon(info.isDir() ? Folder : File);
    }
    QString type(const QFileInfo &info) const override
    {
        return info.isDir() ? QStringLiteral("フォルダ") : QStringLiteral("ファイル");
    }
};

}  // namespace

void makeBrowsingSafe(QFileDialog &dialog)
{
    // One provider for every dialog, alive as long as the program.
    static StatusOnlyIconProvider provider;
    dialog.setOption(QFileDialog::DontUseNativeDialog);
    dialog.setIconProvider(&provider);
}

}  // namespace nocturva
