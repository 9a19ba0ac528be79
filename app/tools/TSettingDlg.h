// TSettingDlg: the display settings dialog ("画面表示の設定"), modal. One
// control for each field of the SETTING record (check boxes, the limiting
// magnitude with its spin, the constellation that star names are limited
// to, the centre mark group). A switch that another one makes meaningless is
// disabled but keeps its check and is still written back. Section SETTING
// keeps its place.
#pragma once

#include "tools/ApplyDialog.h"

#include <map>
#include <vector>

class QCheckBox;
class QComboBox;
class QGroupBox;
class QLineEdit;

namespace nocturva {

struct SkyModel;
struct ViewSettings;

class TSettingDlg : public ApplyDialog {
    Q_OBJECT
public:
    // The model (its SETTING record, catalogue and the sky view's name
    // limit) must outlive the dialog; skyView receives UM_SKYUPDATE.
    TSettingDlg(Profile &profile, SkyModel &model, QObject *skyView, QWidget *parent = nullptr);

protected:
    void transfer() override;

private:
    QCheckBox *box(int controlId);
    QLineEdit *numberEdit(int controlId, int widthChars);
    QGroupBox *group(const QString &title);
    void buildLayout();
    void load();
    // The switches as the controls stand now.
    ViewSettings checkedState() const;
    void applyDependencies();

    SkyModel &model_;
    std::map<int, QCheckBox *> boxes_;
    std::map<int, QLineEdit *> edits_;
    QComboBox *nameLimit_ = nullptr;
    // Captions and units that are enabled with their control.
    std::map<int, std::vector<QWidget *>> companions_;
};

}  // namespace nocturva
