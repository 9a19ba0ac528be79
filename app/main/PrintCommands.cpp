/*
 * Puts printing on the sky view. A SkyPrinter, parented to the view, owns one high-resolution
 * QPrinter kept across jobs, so choices made in the set-up dialog carry over to the next print.
 * Its event filter swallows the view's paint events while the printout's callback reports
 * printing; after the job the flag is cleared and the view repainted. Both dialogs go through ask,
 * which a test hook can answer instead of a person.
 */
#include "main/PrintCommands.h"

#include "common/Commands.h"
#include "main/CommandSet.h"
#include "main/MessageBoxes.h"
#include "main/SkyContext.h"
#include "render/PrintPage.h"
#include "tools/TPOption.h"

#include <QEvent>
#include <QPageSetupDialog>
#include <QPrintDialog>
#include <QPrinter>
#include <QWidget>

namespace nocturva {
namespace {

SkyPrinter::DialogAnswer &dialogAnswer()
{
    static SkyPrinter::DialogAnswer answer;
    return answer;
}

}  // namespace

SkyPrinter::SkyPrinter(QWidget *skyView)
    : QObject(skyView), skyView_(skyView), printer_(std::make_unique<QPrinter>(QPrinter::HighResolution))
{
    setObjectName(QStringLiteral("SkyPrinter"));
    printer_->setDocName(QString::fromUtf8(kPrintDocumentTitle));
    skyView->installEventFilter(this);
}

SkyPrinter::~SkyPrinter() = default;

void SkyPrinter::setDialogAnswer(DialogAnswer answer)
{
    dialogAnswer() = std::move(answer);
}

QString SkyPrinter::cancelledText()
{
    return printFailureText(PrintFailure::Cancelled);
}

bool SkyPrinter::eventFilter(QObject *watched, QEvent *event)
{
    // While the page is drawn the view's picture no longer matches the
    // projection; paint waits for the repaint after the job.
    if (watched == skyView_ && printing_ && event->type() == QEvent::Paint)
        return true;
    return QObject::eventFilter(watched, event);
}

bool SkyPrinter::ask(Dialog dialog)
{
    // A test answer replaces both dialogs: it may change the printer and alone decides whether the
    // job goes on.
    if (dialogAnswer())
        return dialogAnswer()(dialog, *printer_);
    if (dialog == Dialog::Print) {
        QPrintDialog print(printer_.get(), skyView_);
        print.setOptions(QAbstractPrintDialog::PrintToFile | QAbstractPrintDialog::PrintShowPageSize);
        // The chart is a single page, so the dialog offers only page 1.
        print.setMinMax(1, 1);
        return print.exec() == QDialog::Accepted;
    }
    QPageSetupDialog setup(printer_.get(), skyView_);
    return setup.exec() == QDialog::Accepted;
}

void SkyPrinter::print(SkyContext &sky)
{
    if (!ask(Dialog::Print)) {
        sky.showStatus(cancelledText());
        return;
    }
    BoxMessageSink messages(skyView_);
    TStarPrintout printout(sky.model(), messages, [this](bool on) { printing_ = on; });
    const PrintFailure failure = printout.print(*printer_);
    // Cleared here as well, so paint resumes even if the printout ended without switching the flag
    // off; update then repaints what was swallowed.
    printing_ = false;
    skyView_->update();
    if (failure != PrintFailure::None)
        MessageBoxes::show(skyView_, printFailureText(failure), QString::fromUtf8(kPrintErrorCaption),
                           MessageIcon::Exclamation);
    else
        sky.showStatus(QStringLiteral("印刷しました"));
}

void SkyPrinter::pageSetup()
{
    ask(Dialog::PageSetup);
}

void addPrintCommands(CommandSet &commands, SkyContext &sky)
{
    // Owned by the sky view as its Qt child and deleted with it. The commands' lambdas hold this
    // pointer and a reference to sky, so both must outlive the command set.
    auto *printer = new SkyPrinter(sky.skyView());
    commands.add(cmd::Print, [printer, &sky] { printer->print(sky); }, [&sky] { return !sky.macroRunning(); });
    commands.add(cmd::PrinterSetup, [printer] { printer->pageSetup(); });
    commands.add(cmd::PrintSizes, [&sky] {
        TPOption dialog(sky.model().settings.print, sky.profile(), sky.skyView());
        QObject::connect(&dialog, &TPOption::helpRequested,
                         [&sky](const QString &file, int context) { sky.requestHelp(file, context); });
        dialog.exec();
    });
}

}  // namespace nocturva
