// TLocEdit: "観測地の設定", the dialog of the current observing site. It opens
// with the current site, takes a site from the list (TLocationDlg, button
// 103) or from the world map (TLocMap, button 118), and applies with
// "更新" (150; the sky view is asked to recompute with UM_SKYUPDATE) or OK.
// After "更新" the OK button reads "閉じる" and cancel is disabled, the change
// being applied already; a later edit makes it OK again. Remembers its place
// in section LOCATION. Help: VORU.HLP context 55.
#pragma once

#include "catalogue/ObservingSite.h"
#include "tools/ToolWindow.h"

class QPushButton;

namespace nocturva {

struct LocationSettings;
class SiteFields;

class TLocEdit : public ToolWindow {
    Q_OBJECT
public:
    enum class State {
        Opening,  // nothing changed: update disabled, "OK", cancel enabled
        Changed,  // update enabled, "OK", cancel enabled
        Applied,  // update disabled, "閉じる", cancel disabled
    };

    // The current site and the profile must outlive the dialog; skyView
    // receives UM_SKYUPDATE.
    TLocEdit(Profile &profile, LocationSettings &current, QObject *skyView, QWidget *parent = nullptr);

    State state() const { return state_; }
    // The record the fields are filled from: the current site on opening,
    // then the row chosen in the list.
    const ObservingSite &displayCopy() const { return displayCopy_; }

    void accept() override;
    void reject() override;

    // Button 103: the list picker; on OK the fields show the chosen row.
    void chooseFromList();

signals:
    void helpRequested(const QString &file, int context);

protected:
    void showEvent(QShowEvent *event) override;

private:
    void setState(State state);
    void apply();

    LocationSettings &current_;
    QObject *skyView_;
    ObservingSite displayCopy_;
    SiteFields *fields_;
    QPushButton *update_;
    QPushButton *ok_;
    QPushButton *cancel_;
    State state_ = State::Opening;
};

}  // namespace nocturva
