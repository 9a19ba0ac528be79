// TColEdit: the colour customisation dialog ("色のカスタマイズ"), modal. The
// user picks one of the 18 drawing items, sees its colour in the sample and
// changes it with the colour dialog. The dialog works on its own copy of the
// user colours (palette entries 60 to 79): "更新" and OK write the copy to
// the sky's palette and to the COLOR settings; cancel leaves the sky's
// colours as they were. Section COLOR keeps its place.
#pragma once

#include "catalogue/Settings.h"
#include "render/SkyPalette.h"
#include "tools/ApplyDialog.h"

#include <array>

class QColor;
class QComboBox;

namespace nocturva {

class TSample;

class TColEdit : public ApplyDialog {
    Q_OBJECT
public:
    static constexpr int kItemCount = 18;

    // The palette and the COLOR record must outlive the dialog; skyView
    // receives UM_SKYUPDATE.
    TColEdit(Profile &profile, SkyPalette &palette, ColorSettings &colors, QObject *skyView,
             QWidget *parent = nullptr);
    ~TColEdit() override;

    // The palette entry of an item of the list: 60 + its index.
    static int paletteEntryOf(int item) { return SkyPalette::kFirstUser + item; }

    // The colour now chosen for the selected item (what the sample shows).
    QColor sampleColor() const;

    // For a new run of the program (tests): the item last chosen and the
    // colour dialog's custom colours start afresh.
    static void resetForNewRun();

protected:
    void transfer() override;

private:
    void showSample();
    void customize();

    SkyPalette &palette_;
    ColorSettings &colors_;
    // The user colours as edited: entries 60..79.
    std::array<RgbValue, ColorSettings::kCount> local_{};
    QComboBox *items_;
    TSample *sample_;
};

}  // namespace nocturva
