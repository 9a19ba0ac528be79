// TWakuseiLocView: the solar-system position list ("太陽系天体位置の表示"),
// modal. List box 101 holds one line per body and per visible comet with its
// right ascension and declination of date, a snapshot of the sky state at
// the moment of opening; "Ok" (1) closes, help (9) opens its topic.
#pragma once

#include <QDialog>

class QListWidget;

namespace nocturva {

class Catalogue;

class TWakuseiLocView : public QDialog {
    Q_OBJECT
public:
    // The sky update must have run for the current instant.
    explicit TWakuseiLocView(const Catalogue &catalogue, QWidget *parent = nullptr);

signals:
    // The help button: VORU.HLP at a context number.
    void helpRequested(const QString &file, int context);

private:
    QListWidget *list_;
};

}  // namespace nocturva
