// The print commands of the sky view: 印刷 (85) through the print dialog,
// プリンタの設定 (55533) through the page set-up dialog of the window's
// printer, and 印刷時のサイズ調整 (55534), the TPOption dialog. The printer
// lives with the sky view as a SkyPrinter child object; while a page is
// drawn it keeps the view's paint idle (the projection then describes the
// page, not the window).
#pragma once

#include "main/TStarPrintout.h"

#include <QObject>

#include <functional>
#include <memory>

class QPrinter;
class QWidget;

namespace nocturva {

class CommandSet;
class SkyContext;

class SkyPrinter : public QObject {
    Q_OBJECT
public:
    // Made as a child of the sky view; filters its paint events.
    explicit SkyPrinter(QWidget *skyView);
    ~SkyPrinter() override;

    QPrinter &printer() { return *printer_; }
    bool printingInProgress() const { return printing_; }

    // The print command: the print dialog, then the page; failures in the
    // print error box, a cancelled dialog in the status bar. The window
    // shows what it showed before in every case.
    void print(SkyContext &sky);
    // The page set-up dialog for the printer.
    void pageSetup();

    // For tests: answer the print and page set-up dialogs instead of a
    // person (set up the printer and return true to go on, false as the
    // cancel button). nullptr: show the dialogs again.
    enum class Dialog { Print, PageSetup };
    using DialogAnswer = std::function<bool(Dialog, QPrinter &)>;
    static void setDialogAnswer(DialogAnswer answer);

    // The status bar text after the print dialog was cancelled.
    static QString cancelledText();

protected:
    bool eventFilter(QObject *watched, QEvent *event) override;

private:
    bool ask(Dialog dialog);

    QWidget *skyView_;
    std::unique_ptr<QPrinter> printer_;
    bool printing_ = false;
};

void addPrintCommands(CommandSet &commands, SkyContext &sky);

}  // namespace nocturva
