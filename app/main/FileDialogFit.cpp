/*
 * Enlarges Qt's own file dialog and keeps its list columns sized to their contents. fitFileDialog
 * finds the dialog's tree view and file system model by object lookup and marks the dialog with a
 * property so that later shows leave it alone. fitEveryFileDialog installs an application-wide
 * event filter that calls it whenever a file dialog is shown. The icon provider is replaced by one
 * that names file types from their file names.
 */
#include "main/FileDialogFit.h"

#include "tools/NameOnlyIconProvider.h"

#include <QApplication>
#include <QEvent>
#include <QFileDialog>
#include <QFileIconProvider>
#include <QFileSystemModel>
#include <QHeaderView>
#include <QPointer>
#include <QScreen>
#include <QTreeView>

namespace nocturva {

namespace {

// Room for a long file name, its size, type and date side by side.
constexpr int kWidth = 860;
constexpr int kHeight = 520;

// The dynamic property marks a fitted dialog. Without it, each Show of the same dialog would
// resize it again and connect one more slot.
const char *const kFitted = "nocturvaFitted";

void fitColumns(QTreeView *view)
{
    // Without a model the column count is 0, so nothing is resized.
    const int columns = view->model() ? view->model()->columnCount(view->rootIndex()) : 0;
    for (int column = 0; column < columns; ++column)
        view->resizeColumnToContents(column);
}

class ShowWatcher : public QObject {
public:
    using QObject::QObject;

protected:
    bool eventFilter(QObject *watched, QEvent *event) override
    {
        if (event->type() == QEvent::Show) {
            if (auto *dialog = qobject_cast<QFileDialog *>(watched))
                fitFileDialog(*dialog);
        }
        // Returns false so that the Show event still reaches the dialog.
        return false;
    }
};

}  // namespace

void fitFileDialog(QFileDialog &dialog)
{
    auto *view = dialog.findChild<QTreeView *>(QStringLiteral("treeView"));
    auto *model = dialog.findChild<QFileSystemModel *>();
    // A native dialog has neither widget and is left as it is.
    if (!view || !model || dialog.property(kFitted).toBool())
        return;
    dialog.setProperty(kFitted, true);
    // Static, because the dialog keeps only a pointer to the provider, which must outlive every
    // dialog.
    static NameOnlyIconProvider nameOnly;
    dialog.setIconProvider(&nameOnly);

    // The dialog grows to at least 860 by 520 but never beyond the screen's free area. With 1024
    // by 500 available, the result is 860 by 500.
    QSize size = dialog.size().expandedTo(QSize(kWidth, kHeight));
    if (const QScreen *screen = dialog.screen())
        size = size.boundedTo(screen->availableGeometry().size());
    dialog.resize(size);

    view->header()->setSectionResizeMode(QHeaderView::Interactive);
    view->header()->setStretchLastSection(true);
    // The model lists a folder in the background: fit when it is done, and
    // again for each folder the user opens.
    QPointer<QTreeView> guard(view);
    QObject::connect(model, &QFileSystemModel::directoryLoaded, view, [guard, model](const QString &path) {
        // Only a load of the folder the view shows as its root triggers a refit; loads of other
        // folders are ignored.
        if (guard && model->index(path) == guard->rootIndex())
            fitColumns(guard);
    });
}

void fitEveryFileDialog(QApplication &app)
{
    // The filter is parented to app, so it lives as long as the application.
    app.installEventFilter(new ShowWatcher(&app));
}

}  // namespace nocturva
