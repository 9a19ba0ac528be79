#include "tools/SiteListMessages.h"

#include "main/MessageBoxes.h"

namespace nocturva {
namespace {

const char *const kReadFailedCaption = "観測地データの読み込みに失敗しました";

void exclaim(QWidget *parent, const char *text, const QString &caption)
{
    MessageBoxes::show(parent, QString::fromUtf8(text), caption, MessageIcon::Exclamation);
}

}  // namespace

bool readSiteListShowingErrors(QWidget *parent, std::vector<ObservingSite> &sites,
                               std::optional<std::size_t> maxRows, bool refuseEmpty)
{
    SiteListRead read = readSiteList(kSiteListFile, maxRows);
    const QString readFailed = QString::fromUtf8(kReadFailedCaption);
    switch (read.error) {
    case SiteListError::CannotOpen:
        exclaim(parent, "ファイルが見つかりません．-  LOCATION.CSV", QStringLiteral("ファイルのオープンに失敗しました"));
        return false;
    case SiteListError::NameTooLong:
        exclaim(parent, "観測地名が長すぎます．", readFailed + QStringLiteral("."));
        return false;
    case SiteListError::TooManyRows:
        exclaim(parent, "データ数が多すぎます．", readFailed);
        return false;
    case SiteListError::None:
        break;
    }
    if (refuseEmpty && read.sites.empty()) {
        exclaim(parent, "観測地データが存在しません", readFailed);
        return false;
    }
    sites = std::move(read.sites);
    return true;
}

void showSiteListWriteFailure(QWidget *parent)
{
    exclaim(parent, "恐らくディスクの用意ができていません．-  LOCATION.CSV",
            QStringLiteral("ファイルのオープンに失敗しました"));
}

}  // namespace nocturva
