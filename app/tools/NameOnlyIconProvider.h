// File types by name only, for the program's file dialogs: the standard
// provider reads each file's first bytes, and a browsed device or pipe
// (/proc/kmsg, a FIFO) would block the program in that read.
#pragma once

#include <QFileIconProvider>
#include <QFileInfo>
#include <QString>

namespace nocturva {

class NameOnlyIconProvider : public QFileIconProvider {
public:
    using QFileIconProvider::icon;
    QIcon icon(const QFileInfo &info) const override
    {
        return icon(info.isDir() ? QAbstractFileIconProvider::Folder : QAbstractFileIconProvider::File);
    }
    QString type(const QFileInfo &info) const override
    {
        if (info.isDir())
            return QStringLiteral("フォルダー");
        return info.suffix().isEmpty() ? QStringLiteral("ファイル") : info.suffix().toUpper();
    }
};

}  // namespace nocturva
