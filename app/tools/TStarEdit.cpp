#include "tools/TStarEdit.h"

#include "common/Commands.h"
#include "main/CommandSet.h"
#include "main/MessageBoxes.h"
#include "main/SkyContext.h"
#include "main/SkyMessages.h"
#include "render/ComposeFrame.h"
#include "tools/NameOnlyIconProvider.h"
#include "tools/SkyEditInteraction.h"

#include <QCheckBox>
#include <QCloseEvent>
#include <QColorDialog>
#include <QCoreApplication>
#include <QDialogButtonBox>
#include <QFile>
#include <QFileDialog>
#include <QFileInfo>
#include <QFrame>
#include <QGridLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QPointer>
#include <QPushButton>
#include <QRadioButton>
#include <QSlider>
#include <QVBoxLayout>

#include <memory>
#include <string>

namespace nocturva {
namespace {

constexpr int kDrawingColorEntry = 80;
const char *const kUntitled = "無題.ULP";
const char *const kDrawingCaption = "ユーザー定義線画";
const char *const kFileFilter = "ユーザー定義線画(*.ULP)";

TStarEdit::FileChooser &fileChooser()
{
    static TStarEdit::FileChooser chooser;
    return chooser;
}

TStarEdit::ColorChooser &colorChooser()
{
    static TStarEdit::ColorChooser chooser;
    return chooser;
}

std::filesystem::path pathOf(const QString &path)
{
    return std::filesystem::path(QFile::encodeName(path).toStdString());
}

QColor paletteColor(const SkyPalette &palette, int entry)
{
    return QColor::fromRgb(palette.color(entry));
}

}  // namespace

void TStarEdit::setFileChooser(FileChooser chooser)
{
    fileChooser() = std::move(chooser);
}

void TStarEdit::setColorChooser(ColorChooser chooser)
{
    colorChooser() = std::move(chooser);
}

TStarEdit::TStarEdit(SkyContext &sky, QWidget *parent)
    : ToolWindow(sky.profile(), "STAREDIT", parent), sky_(sky), header_(newUserDrawingHeader()),
      path_(QString::fromUtf8(kUntitled))
{
    setObjectName(QStringLiteral("TStarEdit"));
    buildControls();
    interaction_ = std::make_unique<SkyEditInteraction>(sky_, *this);
    refresh();
}

TStarEdit::~TStarEdit()
{
    interaction_.reset();
    // The sky view must never read the figures of an editor that is gone.
    SkyEditorView &view = sky_.model().editor;
    if (view.drawings == &list_.figures)
        view = {};
}

void TStarEdit::buildControls()
{
    setWindowTitle(QStringLiteral("星空エディタ"));
    figures_ = new QListWidget(this);
    figures_->setObjectName(QStringLiteral("id104"));
    figures_->setFixedWidth(110);

    auto *modes = new QGroupBox(QStringLiteral("モード"), this);
    editRadio_ = new QRadioButton(QStringLiteral("編集"), modes);
    editRadio_->setObjectName(QStringLiteral("id118"));
    straightRadio_ = new QRadioButton(QStringLiteral("直線"), modes);
    straightRadio_->setObjectName(QStringLiteral("id113"));
    traceRadio_ = new QRadioButton(QStringLiteral("軌跡"), modes);
    traceRadio_->setObjectName(QStringLiteral("id114"));
    auto *modeLayout = new QVBoxLayout(modes);
    modeLayout->addWidget(editRadio_);
    modeLayout->addWidget(straightRadio_);
    modeLayout->addWidget(traceRadio_);

    join_ = new QCheckBox(QStringLiteral("接続"), this);
    join_->setObjectName(QStringLiteral("id105"));
    fill_ = new QCheckBox(QStringLiteral("塗潰"), this);
    fill_->setObjectName(QStringLiteral("id116"));

    sample_ = new QFrame(this);
    sample_->setObjectName(QStringLiteral("id107"));
    sample_->setFrameShape(QFrame::Box);
    sample_->setAutoFillBackground(true);
    sample_->setMinimumSize(40, 20);
    auto *change = new QPushButton(QStringLiteral("変更"), this);
    change->setObjectName(QStringLiteral("id115"));

    auto *joining = new QGroupBox(QStringLiteral("結線"), this);
    joining->setObjectName(QStringLiteral("id106"));
    joinEdit_ = new QLineEdit(QString::number(kJoinReach), joining);
    joinEdit_->setObjectName(QStringLiteral("id110"));
    joinEdit_->setReadOnly(true);
    auto *tolerance = new QSlider(Qt::Horizontal, joining);
    tolerance->setObjectName(QStringLiteral("id117"));
    auto *joinLayout = new QGridLayout(joining);
    joinLayout->addWidget(joinEdit_, 0, 0, 1, 3);
    joinLayout->addWidget(new QLabel(QStringLiteral("許容"), joining), 1, 0, 1, 3);
    joinLayout->addWidget(new QLabel(QStringLiteral("小"), joining), 2, 0);
    joinLayout->addWidget(tolerance, 2, 1);
    joinLayout->addWidget(new QLabel(QStringLiteral("大"), joining), 2, 2);

    delete_ = new QPushButton(QStringLiteral("削除"), this);
    delete_->setObjectName(QStringLiteral("id102"));
    centre_ = new QPushButton(QStringLiteral("画面中心"), this);
    centre_->setObjectName(QStringLiteral("id103"));
    auto *close = new QPushButton(QStringLiteral("閉じる"), this);
    close->setObjectName(QStringLiteral("id1"));
    auto *help = new QPushButton(QStringLiteral("ﾍﾙﾌﾟ"), this);
    help->setObjectName(QStringLiteral("id9"));
    help->setAutoDefault(false);
    close->setAutoDefault(false);

    auto *right = new QVBoxLayout;
    right->addWidget(modes);
    right->addWidget(join_);
    right->addWidget(fill_);
    auto *colorRow = new QHBoxLayout;
    colorRow->addWidget(sample_);
    colorRow->addWidget(change);
    right->addLayout(colorRow);
    right->addWidget(joining);
    right->addWidget(delete_);
    right->addWidget(centre_);
    right->addStretch();
    right->addWidget(close);
    right->addWidget(help);
    auto *layout = new QHBoxLayout(this);
    layout->addWidget(figures_, 1);
    layout->addLayout(right);

    connect(editRadio_, &QRadioButton::clicked, this, [this] { modeChanged(); });
    connect(straightRadio_, &QRadioButton::clicked, this, [this] {
        modeValue_ = kStraightMode;
        modeChanged();
    });
    connect(traceRadio_, &QRadioButton::clicked, this, [this] {
        modeValue_ = kTraceMode;
        modeChanged();
    });
    connect(join_, &QCheckBox::clicked, this, [this] { modeChanged(); });
    connect(fill_, &QCheckBox::clicked, this, [this] { modeChanged(); });
    connect(figures_, &QListWidget::currentRowChanged, this, [this](int row) { rowChosen(row); });
    connect(figures_, &QListWidget::itemDoubleClicked, this, [this] { centreOnSelected(); });
    connect(change, &QPushButton::clicked, this, [this] { chooseColor(); });
    connect(delete_, &QPushButton::clicked, this, [this] { deleteSelected(); });
    connect(centre_, &QPushButton::clicked, this, [this] { centreOnSelected(); });
    connect(close, &QPushButton::clicked, this, [this] { requestClose(); });
    showSampleColor();
}

// ---- Opening ------------------------------------------------------------------

void TStarEdit::open()
{
    straightRadio_->setChecked(true);
    modeValue_ = kStraightMode;  // the mode the checked button shows
    join_->setChecked(true);
    if (MessageBoxes::show(this, QStringLiteral("既存のファイルを編集しますか？"), QString::fromUtf8(kDrawingCaption),
                           MessageIcon::Question, QMessageBox::Yes | QMessageBox::No) == QMessageBox::Yes) {
        const QString chosen = chooseFile(false, QString());
        if (!chosen.isEmpty())
            loadFile(chosen);
    }
    Select(list_, -1);
    list_.modified = false;
    syncView();
    refresh();
    postSkyUpdate();
}

void TStarEdit::loadFile(const QString &path)
{
    std::vector<LinePoint> points;
    LineDrawingHeader header;
    switch (readLineDrawingFile(pathOf(path), header, points, SIZE_MAX)) {
    case LineFileStatus::CannotOpen:
        MessageBoxes::show(this, path, QStringLiteral("ファイルをオープンできません"), MessageIcon::Stop);
        return;
    case LineFileStatus::ShortHeader:
        MessageBoxes::show(this, path, QStringLiteral("読み込み失敗しました"), MessageIcon::Stop);
        return;
    case LineFileStatus::Read: break;
    }
    UserDrawingFigures read = splitFigures(points);
    list_.figures = std::move(read.figures);
    header_ = header;  // its title, kind and colour are written back as they were
    path_ = path;
    if (read.shortened > 0)
        MessageBoxes::show(this,
                           QStringLiteral("%1\n\n%2 点を超える図形が %3 個あります。\n"
                                          "それぞれ初めの %2 点だけを読み込みました。")
                               .arg(path)
                               .arg(kMaxFigurePoints)
                               .arg(read.shortened),
                           QString::fromUtf8(kDrawingCaption), MessageIcon::Exclamation);
}

QString TStarEdit::chooseFile(bool save, const QString &initial)
{
    if (fileChooser())
        return fileChooser()(save, initial);
    // Starts in the drawing's folder (the working directory for a new one),
    // never in a folder the file dialog remembers from elsewhere.
    const QString folder = QFileInfo(initial.isEmpty() ? path_ : initial).absolutePath();
    QFileDialog dialog(this, QString(), folder);
    NameOnlyIconProvider icons;
    dialog.setIconProvider(&icons);
    dialog.setNameFilter(QString::fromUtf8(kFileFilter));
    dialog.setDefaultSuffix(QStringLiteral("ULP"));
    dialog.setAcceptMode(save ? QFileDialog::AcceptSave : QFileDialog::AcceptOpen);
    dialog.setFileMode(save ? QFileDialog::AnyFile : QFileDialog::ExistingFile);
    if (!initial.isEmpty())
        dialog.selectFile(initial);
    if (dialog.exec() != QDialog::Accepted || dialog.selectedFiles().isEmpty())
        return QString();
    return dialog.selectedFiles().first();
}

// ---- Closing ------------------------------------------------------------------

bool TStarEdit::requestClose()
{
    if (closing_)
        return true;
    if (list_.modified) {
        const QString name = QFileInfo(path_).fileName();
        const auto answer = MessageBoxes::show(this, QStringLiteral("%1 は更新されています。保存しますか？").arg(name),
                                               QString::fromUtf8(kDrawingCaption), MessageIcon::Question,
                                               QMessageBox::Yes | QMessageBox::No | QMessageBox::Cancel);
        if (answer != QMessageBox::Yes && answer != QMessageBox::No)
            return false;
        if (answer == QMessageBox::Yes) {
            const QString chosen = chooseFile(true, path_);
            if (chosen.isEmpty() || !saveTo(chosen))
                return false;  // the drawing stays open with all its figures
        }
    }
    closing_ = true;
    list_ = {};
    sky_.model().editor = {};  // the figures leave the sky
    postSkyUpdate();
    hide();  // writes the position
    deleteLater();
    return true;
}

bool TStarEdit::saveTo(const QString &path)
{
    std::string why;
    if (!writeUserDrawingFile(pathOf(path), header_, list_.figures, &why)) {
        MessageBoxes::show(this, QStringLiteral("%1\n\n%2").arg(path, QString::fromLocal8Bit(why.c_str())),
                           QStringLiteral("書き込み失敗しました"), MessageIcon::Stop);
        return false;
    }
    path_ = path;
    list_.modified = false;
    refresh();
    return true;
}

void TStarEdit::reject()
{
    requestClose();  // Esc asks like the close button
}

void TStarEdit::closeEvent(QCloseEvent *event)
{
    if (closing_) {
        ToolWindow::closeEvent(event);
        return;
    }
    event->ignore();
    requestClose();
}

// ---- The figures ----------------------------------------------------------------

LineHit TStarEdit::hitLines(const QPoint &at) const
{
    return HitLines(list_.figures, sky_.model().projection, at.x(), at.y(), editMode());
}

void TStarEdit::addLines(std::span<const LinePoint> stroke)
{
    if (AddLines(list_, stroke, joinChecked(), modeValue_) < 0)
        return;
    syncView();
    refresh();
    postEditSelect();
}

void TStarEdit::setLines(int index, std::span<const LinePoint> points)
{
    if (!SetLines(list_, index, points))
        return;
    syncView();
    refresh();
}

void TStarEdit::delLines(int index)
{
    if (!DelLines(list_, index)) {
        MessageBoxes::show(this,
                           QStringLiteral("内部エラーが発生しました。\n\nTStarEdit::DelLines\n\n"
                                          "インディックスが範囲外です。"),
                           QStringLiteral("エラー"), MessageIcon::Stop);
        return;
    }
    syncView();
    refresh();
}

void TStarEdit::select(int index)
{
    Select(list_, index);
    syncView();
    refresh();
    if (list_.selected >= 0)
        postEditSelect();
}

bool TStarEdit::editMode() const
{
    return editRadio_->isChecked();
}

bool TStarEdit::joinChecked() const
{
    return join_->isChecked();
}

bool TStarEdit::fillChecked() const
{
    return fill_->isChecked();
}

void TStarEdit::syncView()
{
    SkyEditorView &view = sky_.model().editor;
    view.drawings = &list_.figures;
    view.visible = true;
    view.selected = list_.selected;
    view.editMode = editMode();
    view.joinMode = joinChecked();
}

void TStarEdit::postSkyUpdate()
{
    QCoreApplication::postEvent(sky_.skyView(), new SkyMessageEvent(UM_SKYUPDATE));
}

void TStarEdit::postEditSelect()
{
    QCoreApplication::postEvent(sky_.skyView(), new SkyMessageEvent(UM_EDITSELECT));
}

void TStarEdit::refresh()
{
    {
        const QSignalBlocker blocker(figures_);
        const int rows = static_cast<int>(list_.figures.size());
        while (figures_->count() > rows)
            delete figures_->takeItem(figures_->count() - 1);
        for (int i = 0; i < rows; ++i) {
            const QString text = QString::number(list_.figures[static_cast<std::size_t>(i)].pointCount());
            if (i < figures_->count())
                figures_->item(i)->setText(text);
            else
                figures_->addItem(text);
        }
        figures_->setCurrentRow(list_.selected);
    }
    delete_->setEnabled(list_.selected >= 0);
    centre_->setEnabled(list_.selected >= 0);
    joinEdit_->setEnabled(join_->isChecked());
    setWindowTitle(QFileInfo(path_).fileName() + (list_.modified ? QStringLiteral(" (更新)") : QString()));
}

void TStarEdit::modeChanged()
{
    // 接続 joins the strokes of the drawing modes; the 編集 mode moves points.
    join_->setEnabled(!editRadio_->isChecked());
    syncView();
    refresh();
    postSkyUpdate();
}

void TStarEdit::rowChosen(int row)
{
    Select(list_, row);
    syncView();
    refresh();
    if (list_.selected >= 0)
        postEditSelect();
}

void TStarEdit::deleteSelected()
{
    if (list_.selected < 0) {
        MessageBoxes::show(this, QStringLiteral("項目を選択してください"), QStringLiteral("削除"),
                           MessageIcon::Exclamation);
        return;
    }
    delLines(list_.selected);
    postSkyUpdate();
}

void TStarEdit::centreOnSelected()
{
    if (list_.selected < 0)
        return;
    const UserDrawing &figure = list_.figures[static_cast<std::size_t>(list_.selected)];
    if (figure.pointCount() == 0)
        return;
    const CentreDirection centre = centreOnPoint(sky_.model().projection, figure.points.front());
    DisplaySettings &display = sky_.model().settings.display;
    display.azimuthDegrees = std::to_string(centre.azimuthDegrees);
    display.altitudeDegrees = std::to_string(centre.altitudeDegrees);
    postSkyUpdate();
}

void TStarEdit::chooseColor()
{
    SkyPalette &palette = sky_.model().palette;
    const QColor initial = paletteColor(palette, kDrawingColorEntry);
    QColor chosen;
    if (colorChooser()) {
        chosen = colorChooser()(initial);
    } else {
        // The custom colours start black and are kept for the run.
        static bool customColorsSet = false;
        if (!customColorsSet) {
            for (int i = 0; i < QColorDialog::customCount(); ++i)
                QColorDialog::setCustomColor(i, QColor(Qt::black));
            customColorsSet = true;
        }
        chosen = QColorDialog::getColor(initial, this, QString());
    }
    if (!chosen.isValid())
        return;
    palette.setColor(kDrawingColorEntry, chosen.rgb() & 0xFFFFFFu);
    showSampleColor();
    postSkyUpdate();
}

void TStarEdit::showSampleColor()
{
    QPalette colors = sample_->palette();
    colors.setColor(QPalette::Window, paletteColor(sky_.model().palette, kDrawingColorEntry));
    sample_->setPalette(colors);
    sample_->update();
}

// ---- THaikeiED ---------------------------------------------------------------

THaikeiED::THaikeiED(QWidget *parent) : QDialog(parent)
{
    setWindowTitle(QStringLiteral("背景エディタ"));
    auto *buttons = new QDialogButtonBox(this);
    QPushButton *ok = buttons->addButton(QStringLiteral("OK"), QDialogButtonBox::AcceptRole);
    ok->setObjectName(QStringLiteral("id1"));
    QPushButton *cancel = buttons->addButton(QStringLiteral("ｷｬﾝｾﾙ"), QDialogButtonBox::RejectRole);
    cancel->setObjectName(QStringLiteral("id2"));
    QPushButton *help = buttons->addButton(QStringLiteral("ﾍﾙﾌﾟ"), QDialogButtonBox::HelpRole);
    help->setObjectName(QStringLiteral("id9"));
    connect(buttons, &QDialogButtonBox::accepted, this, &QDialog::accept);
    connect(buttons, &QDialogButtonBox::rejected, this, &QDialog::reject);
    auto *layout = new QVBoxLayout(this);
    layout->addStretch();
    layout->addWidget(buttons);
    resize(320, 200);
}

// ---- Commands ------------------------------------------------------------------

void addSkyEditorCommands(CommandSet &commands, SkyContext &sky)
{
    // The one editor of the run, while it is open. The commands live as long
    // as the sky view's members, so the editor goes with them, while the
    // view it draws on still stands.
    struct Holder {
        QPointer<TStarEdit> editor;
        ~Holder() { delete editor.data(); }
    };
    auto holder = std::make_shared<Holder>();
    const auto shown = [holder] { return holder->editor && holder->editor->isVisible(); };
    commands.add(
        cmd::SkyEditor,
        [holder, &sky, shown] {
            if (shown()) {
                holder->editor->requestClose();
                return;
            }
            delete holder->editor.data();  // one closing but not yet gone
            holder->editor = new TStarEdit(sky, sky.skyView());
            holder->editor->open();
            holder->editor->show();
        },
        [] { return true; }, shown);
    commands.add(
        cmd::DeleteVertex,
        [holder, shown] {
            if (shown())
                holder->editor->interaction().deleteVertex();
        },
        [holder, shown] { return shown() && holder->editor->interaction().canDeleteVertex(); });
    commands.add(
        cmd::DeleteSegment,
        [holder, shown] {
            if (shown())
                holder->editor->interaction().deleteSegment();
        },
        [holder, shown] { return shown() && holder->editor->interaction().canDeleteSegment(); });
    commands.add(cmd::BackgroundEditor, [&sky] {
        THaikeiED dialog(sky.skyView());
        dialog.exec();
    });
}

}  // namespace nocturva
