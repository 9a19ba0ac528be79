// SiteFields: the controls of one observing site that the site dialog and
// the list's record editor share: name 101; E/W 104/105 in "経度" with
// degrees 106 (spin 107, 0..180) and minutes 108 (spin 109, 0..59); N/S
// 111/112 in "緯度" with degrees 113 (spin 114, 0..90) and minutes 115
// (spin 116, 0..59); time zone 120 (spin 121, -13..13) in "タイムゾーン".
// The edits take any text up to 254 characters; what does not parse reads
// as 0 where the numbers are used.
#pragma once

#include "catalogue/ObservingSite.h"

#include <QObject>

class QButtonGroup;
class QDialog;
class QLayout;
class QLineEdit;
class QRadioButton;

namespace nocturva {

class SpinButtons;

class SiteFields : public QObject {
    Q_OBJECT
public:
    // Makes the controls as children of dialog.
    explicit SiteFields(QDialog *dialog);

    // The fields laid out, for the dialog's layout.
    QLayout *layout() const { return layout_; }

    // Spin ranges as above.
    void setRanges();
    // Data transfer: each radio button takes the state of its flag, so a
    // record with neither flag of a pair shows neither button checked.
    void fill(const ObservingSite &site);
    // The site dialog's filling: E when the east flag is 1, else W; S when
    // the south flag is 1, else N.
    void fillChecked(const ObservingSite &site);
    // The controls as a record (flags = radio states).
    ObservingSite site() const;

    // "世界地図から設定": runs the world map dialog (parent: the fields'
    // dialog, help through helpRequested) with the position of the fields;
    // on OK writes the chosen position back. Returns whether it was OK.
    bool chooseOnMap();

signals:
    // The user changed an edit or clicked a hemisphere (not while filling).
    void edited();
    void helpRequested(const QString &file, int context);

private:
    void setRadio(QRadioButton *button, bool checked);

    QDialog *dialog_;
    QLayout *layout_;
    QLineEdit *name_;
    QLineEdit *longitudeDegrees_;
    QLineEdit *longitudeMinutes_;
    QLineEdit *latitudeDegrees_;
    QLineEdit *latitudeMinutes_;
    QLineEdit *timeZone_;
    SpinButtons *spins_[5];
    QRadioButton *east_;
    QRadioButton *west_;
    QRadioButton *north_;
    QRadioButton *south_;
    QButtonGroup *eastWest_;
    QButtonGroup *northSouth_;
    bool filling_ = false;
};

}  // namespace nocturva
