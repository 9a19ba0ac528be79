// TStarEdit: the sky editor ("星空エディタ"), a modeless tool window beside
// the sky view. It opens or starts a user line drawing (.ULP), lists its
// figures by their point counts (104), sets the drawing mode 編集 118 /
// 直線 113 / 軌跡 114, the options 接続 105 and 塗潰 116 and the drawing
// colour (palette entry 80, sample 107, "変更" 115), deletes the selected
// figure ("削除" 102), centres the view on it ("画面中心" 103 or a double
// click), and saves the drawing when it is closed ("閉じる" 1). The strokes
// are drawn with the mouse on the sky view (SkyEditInteraction), which calls
// the figure operations here. Section STAREDIT.
#pragma once

#include "catalogue/LineDrawingFile.h"
#include "sky/SkyEditFigures.h"
#include "tools/ToolWindow.h"

#include <QColor>
#include <QPoint>
#include <QString>

#include <functional>
#include <memory>
#include <span>

class QCheckBox;
class QCloseEvent;
class QFrame;
class QLineEdit;
class QListWidget;
class QPushButton;
class QRadioButton;

namespace nocturva {

class CommandSet;
class SkyContext;
class SkyEditInteraction;

class TStarEdit : public ToolWindow {
    Q_OBJECT
public:
    // The sky view must outlive the editor.
    explicit TStarEdit(SkyContext &sky, QWidget *parent = nullptr);
    ~TStarEdit() override;

    // The opening steps: 直線 and 接続 set, the question whether to edit an
    // existing file, the file, its figures. Call once, before show().
    void open();
    // Closing: asks to save a modified drawing and saves it. Returns false
    // when the editor stays open (cancelled, or the drawing could not be
    // saved); otherwise the figures leave the sky and the window closes.
    bool requestClose();

    // ---- For the mouse on the sky view ----
    const FigureList &figureList() const { return list_; }
    LineHit hitLines(const QPoint &at) const;
    void addLines(std::span<const LinePoint> stroke);
    void setLines(int index, std::span<const LinePoint> points);
    void delLines(int index);
    void select(int index);
    bool editMode() const;
    bool joinChecked() const;
    bool fillChecked() const;
    // 1 trace, 2 straight: the last drawing mode chosen.
    int modeValue() const { return modeValue_; }
    SkyEditInteraction &interaction() { return *interaction_; }

    // The file the drawing is saved to (initially "無題.ULP").
    const QString &filePath() const { return path_; }

    // For tests: file and colour dialogs answered without a person. The
    // file chooser gets whether it saves and the initial name, and returns
    // the chosen path ("" for cancel); the colour chooser returns an invalid
    // colour for cancel.
    using FileChooser = std::function<QString(bool save, const QString &initial)>;
    using ColorChooser = std::function<QColor(const QColor &initial)>;
    static void setFileChooser(FileChooser chooser);
    static void setColorChooser(ColorChooser chooser);

    void reject() override;

protected:
    void closeEvent(QCloseEvent *event) override;

private:
    void buildControls();
    void loadFile(const QString &path);
    bool saveTo(const QString &path);
    QString chooseFile(bool save, const QString &initial);
    // Copies the figures, the selection and the modes to the sky view.
    void syncView();
    void postSkyUpdate();
    void postEditSelect();
    // The list rows, the title and the buttons from the figure list.
    void refresh();
    void modeChanged();
    void rowChosen(int row);
    void deleteSelected();
    void centreOnSelected();
    void chooseColor();
    void showSampleColor();

    SkyContext &sky_;
    FigureList list_;
    LineDrawingHeader header_;
    QString path_;
    int modeValue_ = kStraightMode;
    bool closing_ = false;
    std::unique_ptr<SkyEditInteraction> interaction_;

    QListWidget *figures_ = nullptr;
    QRadioButton *editRadio_ = nullptr;
    QRadioButton *straightRadio_ = nullptr;
    QRadioButton *traceRadio_ = nullptr;
    QCheckBox *join_ = nullptr;
    QCheckBox *fill_ = nullptr;
    QFrame *sample_ = nullptr;
    QLineEdit *joinEdit_ = nullptr;
    QPushButton *delete_ = nullptr;
    QPushButton *centre_ = nullptr;
};

// THaikeiED: the background editor, an empty dialog with OK, cancel and
// help; it has no function yet.
class THaikeiED : public QDialog {
    Q_OBJECT
public:
    explicit THaikeiED(QWidget *parent = nullptr);
};

// Registers 星空エディタ (show or close the editor, checked while shown),
// 背景エディタ, and the context menu's 頂点の削除 and 線分の削除.
void addSkyEditorCommands(CommandSet &commands, SkyContext &sky);

}  // namespace nocturva
