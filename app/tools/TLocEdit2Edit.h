// TLocEdit2Edit: the record editor of one row of the site list editor
// ("観測地の追加" or "観測地の編集"). The fields of the site dialog, the world
// map at 103 and a disabled "ファイルから読み込み" at 118; no apply button.
// The controls show the buffer as it is (a new row has no hemisphere
// checked) and OK copies them back. A name the list file could not hold as
// it is (empty, with a comma, beyond 63 bytes, or with characters outside
// Shift-JIS) is refused with a message and the dialog stays open, so that
// the list is never saved in a form it cannot read back.
#pragma once

#include "catalogue/ObservingSite.h"

#include <QDialog>

namespace nocturva {

class SiteFields;

class TLocEdit2Edit : public QDialog {
    Q_OBJECT
public:
    // buffer must outlive the dialog.
    TLocEdit2Edit(ObservingSite &buffer, const QString &title, QWidget *parent = nullptr);

    void accept() override;

signals:
    void helpRequested(const QString &file, int context);

private:
    ObservingSite &buffer_;
    SiteFields *fields_;
};

}  // namespace nocturva
