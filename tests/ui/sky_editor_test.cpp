// The sky editor driven as a user drives it: figures drawn, moved, extended
// and deleted with the mouse on the sky view, the drawing saved and opened
// again, and what the sky shows of it.
#include "catalogue/LineDrawingFile.h"
#include "common/Commands.h"
#include "main/MessageBoxes.h"
#include "main/SkyMessages.h"
#include "main/TStarWin.h"
#include "ShippedWorkDir.h"
#include "tools/SkyEditInteraction.h"
#include "tools/TStarEdit.h"

#include <QApplication>
#include <QCheckBox>
#include <QListWidget>
#include <QMenu>
#include <QMouseEvent>
#include <QPushButton>
#include <QRadioButton>
#include <QTimer>
#include <QtMath>
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <functional>
#include <map>
#include <optional>

namespace fs = std::filesystem;
using namespace nocturva;

namespace {

// Opaque ARGB values that are compared exactly against pixels of the window's picture. The tests
// expect blue on figure segments, red on the figure marked under the pointer, and yellow on the
// ends a stroke can join.
constexpr QRgb kBlue = 0xFF0000FFu;
constexpr QRgb kRed = 0xFFFF0000u;
constexpr QRgb kYellow = 0xFFFFFF00u;

// Each test gets a fresh work directory, scripted message-box answers, a scripted file chooser,
// and a shown 800x600 window with a fixed time and view. The helpers send mouse input, read the
// editor's figures and sample the rendered picture.
class SkyEditorTest : public ::testing::Test {
protected:
    void SetUp() override
    {
        // The work directory is created before the window and is destroyed last in TearDown, after
        // the window is gone.
        workDir_.emplace("skyedit");
        MessageBoxes::recorded().clear();
        // The answer is looked up by the box caption in answers_. A caption with no entry is
        // answered No, so an unexpected question is declined instead of waiting.
        MessageBoxes::setAutomaticAnswer([this](const ShownBox &box) {
            const auto it = answers_.find(box.caption);
            return it == answers_.end() ? QMessageBox::No : it->second;
        });
        // Every call records its save flag and initial name, then returns chosenFile_. The tests
        // clear chosenFile_ to stand for a cancelled dialog.
        TStarEdit::setFileChooser([this](bool save, const QString &initial) {
            chooserCalls_.push_back({save, initial});
            return chosenFile_;
        });
        w_ = std::make_unique<TStarWin>();
        w_->resize(800, 600);
        int code = 0;
        // An ASSERT in SetUp ends the test before any step runs if the window fails to set up.
        ASSERT_TRUE(w_->setUp(&code));
        w_->model().settings.time = {"2026", "1", "15", "21", "0"};  // a winter night over Saga
        // The view fields are strings. Later checks compare the azimuth fields against "0" to tell
        // whether a drag or the centre button turned the view.
        w_->model().settings.display = {"0", "0", "40", "0", "6"};
        w_->show();
        // Every status text is collected in order. The tests read the last one right after a
        // single event.
        QObject::connect(w_.get(), &TStarWin::statusMessage, [this](const QString &text) { statuses_.push_back(text); });
        // Renders the sky once, so the picture and the projection match these settings before the
        // first stroke.
        skyUpdate();
    }
    void TearDown() override
    {
        // The window is destroyed first, and its deferred deletes are flushed, before the hooks
        // that capture this fixture are removed.
        w_.reset();
        QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
        TStarEdit::setFileChooser(nullptr);
        MessageBoxes::setAutomaticAnswer(nullptr);
        workDir_.reset();
    }

    void skyUpdate()
    {
        // Sent synchronously, so the redraw has finished when this returns.
        SkyMessageEvent update(UM_SKYUPDATE);
        QCoreApplication::sendEvent(w_.get(), &update);
    }
    // Lets the posted sky messages and deferred deletes run.
    void settle()
    {
        // DeferredDelete is flushed in a separate call because sendPostedEvents with no type
        // leaves deferred deletes pending.
        QCoreApplication::sendPostedEvents();
        QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    }
    void send(QEvent::Type type, QPoint at, Qt::MouseButton button, Qt::MouseButtons held)
    {
        // The button argument is the one that changed and held is the state after the event. A
        // press passes LeftButton for both, a move passes NoButton with LeftButton held, and a
        // release passes LeftButton with nothing held.
        QMouseEvent event(type, QPointF(at), QPointF(w_->mapToGlobal(at)), button, held, Qt::NoModifier);
        QCoreApplication::sendEvent(w_.get(), &event);
    }
    // Press at the first point, move through the others, release at the last.
    void stroke(std::initializer_list<QPoint> points)
    {
        // With a single point, the press and the release land on the same spot and no move is
        // sent.
        const QPoint *p = points.begin();
        send(QEvent::MouseButtonPress, *p, Qt::LeftButton, Qt::LeftButton);
        for (++p; p != points.end(); ++p)
            send(QEvent::MouseMove, *p, Qt::NoButton, Qt::LeftButton);
        send(QEvent::MouseButtonRelease, *(points.end() - 1), Qt::LeftButton, Qt::NoButton);
        // Settling after the release lets the editor's posted messages run before the test
        // inspects the figures.
        settle();
    }

    // Returns nullptr when no editor exists, which the tests use to check that the editor closed.
    TStarEdit *editor() const { return w_->findChild<TStarEdit *>(); }
    // The returned reference points into the editor, so it must be copied before the editor
    // closes, as drawn is below.
    const std::vector<UserDrawing> &figures() const { return editor()->figureList().figures; }
    template <class T>
    T *control(const char *id) const
    {
        // Controls are found by object name. A missing one fails the test with its id but still
        // returns nullptr to the caller.
        T *widget = editor()->findChild<T *>(QString::fromLatin1(id));
        EXPECT_NE(widget, nullptr) << id;
        return widget;
    }

    // Opens the editor, answering the opening question.
    void openEditor(QMessageBox::StandardButton existing, const QString &file = QString())
    {
        // The opening question carries this caption. No starts a new drawing, and Yes goes to the
        // file chooser, which returns file.
        answers_[QStringLiteral("ユーザー定義線画")] = existing;
        chosenFile_ = file;
        // The same command opens the editor when it is closed and closes it when it is open.
        w_->command(cmd::SkyEditor);
        settle();
        // An ASSERT inside a void helper only returns from the helper, so the calling test keeps
        // running after a failure here.
        ASSERT_NE(editor(), nullptr);
        ASSERT_TRUE(editor()->isVisible());
    }

    // Screen points of a figure's points in the current view.
    std::vector<QPoint> onScreen(const UserDrawing &figure)
    {
        std::vector<QPoint> points;
        for (std::size_t i = 0; i < figure.pointCount(); ++i) {
            const LinePoint &p = figure.points[i];
            int x = -1, y = -1;
            // Each stored point is projected with the window's current view. A point that does not
            // project fails the check and is pushed as (-1, -1).
            EXPECT_EQ(w_->model().projection.ProjectEquatorial(p.x, p.y, p.z, x, y), kProjected);
            points.emplace_back(x, y);
        }
        return points;
    }
    static bool near(QPoint a, QPoint b, int pixels = 1)
    {
        // Both axes must lie within the given number of pixels, one by default, to absorb rounding
        // between a stored point and the screen.
        return std::abs(a.x() - b.x()) <= pixels && std::abs(a.y() - b.y()) <= pixels;
    }
    // Whether a pixel of the colour lies within one pixel of a point of the picture.
    // Whether the picture has the colour within a pixel of a point of the
    // view (the picture has the screen's device pixels).
    bool colourNear(QPoint at, QRgb colour)
    {
        const QImage &image = w_->picture();
        const qreal ratio = image.devicePixelRatio();
        const int reach = qCeil(ratio);
        // Scales the view point to device pixels, then searches a square reaching ceil(ratio)
        // pixels each way. At ratio 2, the point (300,300) becomes (600,600), and pixels 598 to
        // 602 are checked on each axis, 25 in all.
        const QPoint device = at * ratio;
        for (int dy = -reach; dy <= reach; ++dy)
            for (int dx = -reach; dx <= reach; ++dx)
                if (image.pixel(device.x() + dx, device.y() + dy) == colour)
                    return true;
        return false;
    }

    // Held in an optional so that SetUp and TearDown control exactly when the directory is created
    // and removed.
    std::optional<test::ShippedWorkDir> workDir_;
    std::unique_ptr<TStarWin> w_;
    // An answer stays set for the rest of the test until it is overwritten.
    std::map<QString, QMessageBox::StandardButton> answers_;
    QString chosenFile_;
    std::vector<std::pair<bool, QString>> chooserCalls_;
    std::vector<QString> statuses_;
};

TEST_F(SkyEditorTest, DrawEditSaveAndReopenAFigureOnTheSky)
{
    // The command's checked state follows whether the editor is open.
    EXPECT_FALSE(w_->commandChecked(cmd::SkyEditor));
    openEditor(QMessageBox::No);
    EXPECT_TRUE(w_->commandChecked(cmd::SkyEditor));
    EXPECT_TRUE(chooserCalls_.empty()) << "No starts a new drawing without a file dialog";
    EXPECT_EQ(editor()->windowTitle(), QStringLiteral("無題.ULP"));
    // The defaults of a new drawing: id113 and id105 are checked, and id102 stays disabled because
    // no figure is selected.
    EXPECT_TRUE(control<QRadioButton>("id113")->isChecked());
    EXPECT_TRUE(control<QCheckBox>("id105")->isChecked());
    EXPECT_FALSE(control<QPushButton>("id102")->isEnabled());

    // Two straight strokes, the second from the end of the first: one
    // figure of three points.
    const QPoint a(300, 300), b(400, 300), c(400, 200);
    // These events are sent by hand rather than through stroke() so the rubber band can be checked
    // before the release.
    send(QEvent::MouseButtonPress, a, Qt::LeftButton, Qt::LeftButton);
    send(QEvent::MouseMove, QPoint(350, 300), Qt::NoButton, Qt::LeftButton);
    send(QEvent::MouseMove, b, Qt::NoButton, Qt::LeftButton);
    // The rubber band: one dotted segment from the press to the pointer.
    EXPECT_EQ(editor()->interaction().strokeOnScreen(), (std::vector<QPoint>{a, b}));
    // Index 1 is the second point of the band, the one following the pointer.
    EXPECT_EQ(editor()->interaction().movingPoint(), 1);
    EXPECT_EQ(w_->model().settings.display.azimuthDegrees, "0") << "the drag draws instead of turning the view";
    send(QEvent::MouseButtonRelease, b, Qt::LeftButton, Qt::NoButton);
    settle();
    EXPECT_TRUE(editor()->interaction().strokeOnScreen().empty());
    // This stroke starts at b, the end of the first figure, so it extends that figure. The result
    // is three points a, b and c, and the move through (400,250) adds no point.
    stroke({b, QPoint(400, 250), c});
    ASSERT_EQ(figures().size(), 1u);
    std::vector<QPoint> points = onScreen(figures()[0]);
    ASSERT_EQ(points.size(), 3u);
    EXPECT_TRUE(near(points[0], a) && near(points[1], b) && near(points[2], c));
    // The title gains the suffix once the drawing is modified.
    EXPECT_EQ(editor()->windowTitle(), QStringLiteral("無題.ULP (更新)"));
    // The list row shows the figure's point count.
    EXPECT_EQ(control<QListWidget>("id104")->item(0)->text(), QStringLiteral("3"));

    // A trace: every pointer position is a point, far from the first figure.
    control<QRadioButton>("id114")->click();
    EXPECT_EQ(editor()->modeValue(), kTraceMode);
    // In trace mode each of the four positions becomes a point, including the moves, unlike the
    // straight strokes above.
    stroke({QPoint(550, 400), QPoint(560, 410), QPoint(570, 420), QPoint(580, 430)});
    ASSERT_EQ(figures().size(), 2u);
    EXPECT_EQ(figures()[1].pointCount(), 4u);
    // The count appears in the status in a fixed-width form.
    EXPECT_NE(std::find(statuses_.begin(), statuses_.end(), QStringLiteral("Point =   4 個")), statuses_.end());

    // 編集: move the middle vertex of the first figure.
    control<QRadioButton>("id118")->click();
    const QPoint moved(420, 330);
    send(QEvent::MouseButtonPress, points[1], Qt::LeftButton, Qt::LeftButton);
    EXPECT_EQ(statuses_.back(), QStringLiteral("頂点移動開始 LineNo:0  PointNo:1"));
    send(QEvent::MouseMove, moved, Qt::NoButton, Qt::LeftButton);
    EXPECT_EQ(statuses_.back(), QStringLiteral("頂点移動中"));
    send(QEvent::MouseButtonRelease, moved, Qt::LeftButton, Qt::NoButton);
    settle();
    points = onScreen(figures()[0]);
    ASSERT_EQ(points.size(), 3u);
    EXPECT_TRUE(near(points[1], moved));

    // Insert a vertex on the segment from the first point to the moved one.
    const QPoint onSegment((points[0].x() + points[1].x()) / 2, (points[0].y() + points[1].y()) / 2);
    const QPoint inserted(340, 360);
    send(QEvent::MouseMove, onSegment, Qt::NoButton, Qt::NoButton);
    EXPECT_EQ(statuses_.back(), QStringLiteral("LineNo:0  PointNo:0  flag:2"));
    send(QEvent::MouseButtonPress, onSegment, Qt::LeftButton, Qt::LeftButton);
    EXPECT_EQ(statuses_.back(), QStringLiteral("頂点追加開始 LineNo:0  PointNo:1"));
    send(QEvent::MouseMove, inserted, Qt::NoButton, Qt::LeftButton);
    EXPECT_EQ(statuses_.back(), QStringLiteral("頂点追加中"));
    send(QEvent::MouseButtonRelease, inserted, Qt::LeftButton, Qt::NoButton);
    settle();
    points = onScreen(figures()[0]);
    // The figure grows from three points to four, and the moved vertex shifts to index 2.
    ASSERT_EQ(points.size(), 4u);
    EXPECT_TRUE(near(points[1], inserted));
    EXPECT_TRUE(near(points[2], moved));

    // Delete the trace through the context menu.
    const QPoint traceEnd = onScreen(figures()[1]).back();
    // Building the menu at the trace's last point marks that figure (selected 1) and draws it red.
    // The settle lets that redraw run before sampling.
    auto menu = w_->buildContextMenu(traceEnd);
    settle();
    EXPECT_EQ(editor()->figureList().selected, 1) << "the figure under the pointer is marked";
    const std::vector<QPoint> trace = onScreen(figures()[1]);
    EXPECT_TRUE(colourNear((trace[1] + trace[2]) / 2, kRed));
    QAction *segment = nullptr;
    // The menu item is found by its full text, mnemonic included.
    for (QAction *action : menu->actions())
        if (action->text() == QStringLiteral("線分の削除(&L)"))
            segment = action;
    ASSERT_NE(segment, nullptr);
    ASSERT_TRUE(segment->isEnabled());
    segment->trigger();
    settle();
    ASSERT_EQ(figures().size(), 1u);
    // Copied here because figures() stops being valid once the editor closes.
    const std::vector<UserDrawing> drawn = figures();
    const std::vector<QPoint> drawnOnScreen = onScreen(drawn[0]);

    // Closing asks to save; the file dialog names the file.
    answers_[QStringLiteral("ユーザー定義線画")] = QMessageBox::Yes;
    // Yes at the save question, then the chooser returns orion.ULP in the work directory.
    chosenFile_ = QString::fromStdString((workDir_->path() / "orion.ULP").string());
    w_->command(cmd::SkyEditor);
    settle();
    EXPECT_EQ(editor(), nullptr);
    EXPECT_FALSE(w_->commandChecked(cmd::SkyEditor));
    // Exactly one chooser call is expected: a save dialog offered with the untitled name.
    ASSERT_EQ(chooserCalls_.size(), 1u);
    EXPECT_TRUE(chooserCalls_[0].first);
    EXPECT_EQ(chooserCalls_[0].second, QStringLiteral("無題.ULP"));
    // Closing writes the editor's window position to the ini file. iniValue gives "<absent>" for a
    // key that is not there.
    EXPECT_NE(test::ShippedWorkDir::iniValue("STAREDIT", "WindowLeft"), "<absent>");
    // The figures left the sky with the editor.
    const QPoint middle = (drawnOnScreen[1] + drawnOnScreen[2]) / 2;
    // The midpoint of the segment between points 1 and 2 is no longer blue once the editor is
    // closed.
    EXPECT_FALSE(colourNear(middle, kBlue));

    // The file holds the new drawing's header and the figure.
    std::vector<LinePoint> filePoints;
    LineDrawingHeader header;
    // The four points plus the end entry make five. The last entry has x equal to kFigureEnd.
    ASSERT_EQ(readLineDrawingFile(workDir_->path() / "orion.ULP", header, filePoints, SIZE_MAX), LineFileStatus::Read);
    EXPECT_EQ(header, newUserDrawingHeader());
    ASSERT_EQ(filePoints.size(), 5u);
    EXPECT_EQ(filePoints.back().x, kFigureEnd);

    // Open it again: the same figure, drawn on the sky.
    openEditor(QMessageBox::Yes, chosenFile_);
    ASSERT_EQ(figures().size(), 1u);
    EXPECT_EQ(figures()[0].points.size(), drawn[0].points.size());
    // The coordinates are compared exactly, so saving and reading must keep every value unchanged.
    for (std::size_t i = 0; i < drawn[0].points.size(); ++i) {
        EXPECT_EQ(figures()[0].points[i].x, drawn[0].points[i].x);
        EXPECT_EQ(figures()[0].points[i].y, drawn[0].points[i].y);
        EXPECT_EQ(figures()[0].points[i].z, drawn[0].points[i].z);
    }
    EXPECT_EQ(editor()->windowTitle(), QStringLiteral("orion.ULP"));
    EXPECT_EQ(editor()->figureList().selected, -1);
    // Opening leaves nothing selected, so id103 stays disabled.
    EXPECT_FALSE(control<QPushButton>("id103")->isEnabled());
    // Settling before sampling lets the sky redraw run.
    settle();
    EXPECT_TRUE(colourNear(middle, kBlue));
    // 接続 marks the ends that a new stroke can join.
    EXPECT_TRUE(colourNear(drawnOnScreen.front(), kYellow));
    EXPECT_TRUE(colourNear(drawnOnScreen.back(), kYellow));
    EXPECT_FALSE(colourNear(drawnOnScreen[1], kYellow)) << "inner points are not ends";

    // Unchanged: closing asks nothing and writes nothing.
    const auto boxes = MessageBoxes::recorded().size();
    w_->command(cmd::SkyEditor);
    settle();
    EXPECT_EQ(editor(), nullptr);
    EXPECT_EQ(MessageBoxes::recorded().size(), boxes);
}

TEST_F(SkyEditorTest, AFailedSaveKeepsTheEditorOpenWithItsFigures)
{
    openEditor(QMessageBox::No);
    stroke({QPoint(300, 300), QPoint(400, 300)});
    ASSERT_EQ(figures().size(), 1u);

    // Cancel at the question, then cancel at the file dialog: still open.
    answers_[QStringLiteral("ユーザー定義線画")] = QMessageBox::Cancel;
    w_->command(cmd::SkyEditor);
    settle();
    ASSERT_NE(editor(), nullptr);
    // Yes followed by an empty chooser result also leaves the editor open.
    answers_[QStringLiteral("ユーザー定義線画")] = QMessageBox::Yes;
    chosenFile_.clear();
    w_->command(cmd::SkyEditor);
    settle();
    ASSERT_NE(editor(), nullptr);

    // A file that cannot be written: the reason is told, nothing is lost.
    MessageBoxes::recorded().clear();
    chosenFile_ = QString::fromStdString((workDir_->path() / "no-such-folder" / "a.ULP").string());
    w_->command(cmd::SkyEditor);
    settle();
    ASSERT_NE(editor(), nullptr);
    EXPECT_TRUE(editor()->isVisible());
    EXPECT_EQ(figures().size(), 1u);
    ASSERT_EQ(MessageBoxes::recorded().size(), 2u);
    EXPECT_EQ(MessageBoxes::recorded()[1].caption, QStringLiteral("書き込み失敗しました"));
    EXPECT_TRUE(MessageBoxes::recorded()[1].text.startsWith(chosenFile_));

    // No discards the drawing.
    answers_[QStringLiteral("ユーザー定義線画")] = QMessageBox::No;
    w_->command(cmd::SkyEditor);
    settle();
    EXPECT_EQ(editor(), nullptr);
    // No closes the editor without writing, so the missing folder is never created.
    EXPECT_FALSE(fs::exists(workDir_->path() / "no-such-folder"));
}

TEST_F(SkyEditorTest, OpeningFilesThatCannotBeReadStartsEmpty)
{
    // Written by a relative name, the same kind of name the chooser returns below.
    std::ofstream("short.ULP") << "too short";
    struct Case {
        const char *file;
        const char *caption;
    };
    // A missing file gives the open-failure caption and a short file gives the read-failure
    // caption. Either way the drawing starts empty and untitled. Box 0 is the opening question and
    // box 1 is the failure, whose text is the file name.
    for (const Case &c : {Case{"missing.ULP", "ファイルをオープンできません"}, Case{"short.ULP", "読み込み失敗しました"}}) {
        SCOPED_TRACE(c.file);
        MessageBoxes::recorded().clear();
        openEditor(QMessageBox::Yes, QString::fromLatin1(c.file));
        EXPECT_TRUE(figures().empty());
        EXPECT_EQ(editor()->windowTitle(), QStringLiteral("無題.ULP"));
        ASSERT_EQ(MessageBoxes::recorded().size(), 2u);
        EXPECT_EQ(MessageBoxes::recorded()[1].caption, QString::fromUtf8(c.caption));
        EXPECT_EQ(MessageBoxes::recorded()[1].text, QString::fromLatin1(c.file));
        // Closed each time so the next case opens a fresh editor.
        w_->command(cmd::SkyEditor);
        settle();
        EXPECT_EQ(editor(), nullptr);
    }
}

TEST_F(SkyEditorTest, DeletingTheVertexOfATwoPointFigureAsksToDeleteTheFigure)
{
    openEditor(QMessageBox::No);
    control<QRadioButton>("id118")->click();
    stroke({QPoint(300, 300), QPoint(400, 300)});   // nothing hit: a new line in 編集 too
    stroke({QPoint(300, 400), QPoint(400, 400)});
    ASSERT_EQ(figures().size(), 2u);

    // No runs first and keeps both figures, so the Yes pass still has figure 0 to delete. Deleting
    // a vertex of a two-point figure would not leave a figure, so a 確認 box is shown.
    for (const QMessageBox::StandardButton answer : {QMessageBox::No, QMessageBox::Yes}) {
        MessageBoxes::recorded().clear();
        answers_[QStringLiteral("確認")] = answer;
        // The menu is built at figure 0's first point to target that vertex, and it is kept alive
        // while the command runs.
        auto menu = w_->buildContextMenu(onScreen(figures()[0])[0]);
        ASSERT_TRUE(w_->commandEnabled(cmd::DeleteVertex));
        w_->command(cmd::DeleteVertex);
        settle();
        ASSERT_EQ(MessageBoxes::recorded().size(), 1u);
        EXPECT_EQ(MessageBoxes::recorded()[0].text, QStringLiteral("その頂点は削除できません。線分を削除しますか？"));
        EXPECT_EQ(figures().size(), answer == QMessageBox::Yes ? 1u : 2u);
    }
    // A miss offers both items greyed.
    auto menu = w_->buildContextMenu(QPoint(50, 50));
    ASSERT_GE(menu->actions().size(), 2);
    EXPECT_EQ(menu->actions()[0]->text(), QStringLiteral("頂点の削除(&P)"));
    EXPECT_FALSE(menu->actions()[0]->isEnabled());
    EXPECT_FALSE(menu->actions()[1]->isEnabled());
    EXPECT_FALSE(w_->commandEnabled(cmd::DeleteSegment));

    // The 削除 button on the selected row.
    control<QListWidget>("id104")->setCurrentRow(0);
    control<QPushButton>("id102")->click();
    EXPECT_TRUE(figures().empty());
    EXPECT_FALSE(control<QPushButton>("id102")->isEnabled());
}

TEST_F(SkyEditorTest, CentreTurnsTheViewOntoTheFigure)
{
    openEditor(QMessageBox::No);
    // The stroke is made away from the centre, so centring has to turn the view.
    stroke({QPoint(200, 150), QPoint(250, 150)});
    control<QListWidget>("id104")->setCurrentRow(0);
    control<QPushButton>("id103")->click();
    settle();
    const QPoint first = onScreen(figures()[0])[0];
    // Whole degrees of the view: within a degree (about 11 pixels at level 6).
    EXPECT_LE(std::abs(first.x() - 400), 14);
    EXPECT_LE(std::abs(first.y() - 300), 14);
    // The minutes stay "0" because the view turns only in whole degrees.
    EXPECT_EQ(w_->model().settings.display.azimuthMinutes, "0");
}

TEST_F(SkyEditorTest, BackgroundEditorIsAnEmptyDialog)
{
    EXPECT_TRUE(w_->commandEnabled(cmd::BackgroundEditor));
    // Queued before the command, the timer fires from the event loop that runs while the dialog is
    // shown. Clicking id2 closes the dialog, which lets the command return.
    QTimer::singleShot(0, [] {
        for (QWidget *top : QApplication::topLevelWidgets())
            if (auto *dialog = qobject_cast<THaikeiED *>(top)) {
                EXPECT_NE(dialog->findChild<QPushButton *>("id1"), nullptr);
                EXPECT_NE(dialog->findChild<QPushButton *>("id2"), nullptr);
                EXPECT_NE(dialog->findChild<QPushButton *>("id9"), nullptr);
                dialog->findChild<QPushButton *>("id2")->click();
            }
    });
    w_->command(cmd::BackgroundEditor);
}

}  // namespace
