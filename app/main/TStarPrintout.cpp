/*
 * Prints the sky chart on one page through PrintPage and reports the outcome as a PrintFailure,
 * which printFailureText turns into a message (empty for None). A printer device is drawn on
 * directly; PDF output is drawn into a temporary file in the target's directory and renamed over
 * the target only after a drawing that succeeded and is not empty. The printing callback is told
 * true before the drawing and false after it.
 */
#include "main/TStarPrintout.h"

#include "render/PrintPage.h"

#include <QDir>
#include <QFileInfo>
#include <QPainter>
#include <QPrinter>
#include <QTemporaryFile>

#include <cerrno>
#include <filesystem>
#include <new>
#include <sys/stat.h>
#include <system_error>

namespace nocturva {

const char *const kPrintErrorCaption = "印刷ｴﾗｰ";

QString printFailureText(PrintFailure failure)
{
    switch (failure) {
    case PrintFailure::None: return {};
    case PrintFailure::NoPrinter: return QStringLiteral("通常使うﾌﾟﾘﾝﾀがないので、印刷できません。");
    case PrintFailure::Cancelled: return QStringLiteral("印刷はｷｬﾝｾﾙされました。");
    case PrintFailure::Aborted: return QStringLiteral("印刷はﾌﾟﾘﾝﾄﾏﾈｰｼﾞｬで中断されました。");
    case PrintFailure::Error: return QStringLiteral("印刷中にｴﾗｰが発生しました。");
    case PrintFailure::OutOfMemory: return QStringLiteral("ﾒﾓﾘ不足です。");
    case PrintFailure::DiskFull: return QStringLiteral("ﾃﾞｨｽｸ容量が不足しています。");
    }
    return {};
}

TStarPrintout::TStarPrintout(SkyModel &model, MessageSink &messages, std::function<void(bool)> printing)
    : model_(model), messages_(messages), printing_(std::move(printing))
{
}

PrintFailure TStarPrintout::print(QPrinter &printer)
{
    printer.setDocName(QString::fromUtf8(kPrintDocumentTitle));
    printer.setCreator(QString::fromUtf8(kPrintDocumentTitle));
    // Only PDF output goes through a file; for other formats an invalid printer means NoPrinter.
    if (printer.outputFormat() != QPrinter::PdfFormat) {
        if (!printer.isValid())
            return PrintFailure::NoPrinter;
        return printPage(printer);
    }

    // A PDF: drawn into a temporary file beside the chosen one, which the
    // printer object is pointed back at afterwards.
    const QString target = printer.outputFileName();
    if (target.isEmpty())
        return PrintFailure::NoPrinter;
    const QFileInfo info(target);
    // The temporary file sits in the target's directory, hidden by its leading dot, so the final
    // rename stays within one file system.
    QTemporaryFile temp(info.absoluteDir().filePath(QStringLiteral(".%1.XXXXXX").arg(info.fileName())));
    // errno from the failed open tells a full disk apart from other errors.
    if (!temp.open())
        return errno == ENOSPC ? PrintFailure::DiskFull : PrintFailure::Error;
    // Closed but kept: the name stays reserved while the printer writes its own file under it.
    temp.close();
    printer.setOutputFileName(temp.fileName());
    PrintFailure failure = printPage(printer);
    // The chosen name is restored whatever the result.
    printer.setOutputFileName(target);
    if (failure != PrintFailure::None)
        return failure;
    // An empty file counts as a failure even when the drawing reported none.
    if (QFileInfo(temp.fileName()).size() == 0)
        return PrintFailure::Error;
    // The temporary file is private to its owner; the chart gets the rights
    // of the file it replaces, or those of any new file.
    namespace fs = std::filesystem;
    const fs::path from = QFile::encodeName(temp.fileName()).toStdString();
    const fs::path to = QFile::encodeName(info.absoluteFilePath()).toStdString();
    std::error_code ec;
    const fs::file_status old = fs::status(to, ec);
    fs::perms rights = fs::perms::owner_read | fs::perms::owner_write | fs::perms::group_read
                       | fs::perms::group_write | fs::perms::others_read | fs::perms::others_write;
    if (fs::exists(old)) {
        rights = old.permissions();
    } else {
        // umask can be read only by setting it, so it is set to 0 and restored at once; with mask
        // 022, read and write for all becomes 0644.
        const mode_t mask = ::umask(0);
        ::umask(mask);
        rights &= ~static_cast<fs::perms>(mask);
    }
    // A failure to set the rights is ignored; only the rename decides the result.
    fs::permissions(from, rights, ec);
    ec.clear();
    // The rename replaces an existing chart in one step.
    fs::rename(from, to, ec);
    if (ec)
        return ec == std::errc::no_space_on_device ? PrintFailure::DiskFull : PrintFailure::Error;
    return PrintFailure::None;
}

PrintFailure TStarPrintout::printPage(QPrinter &printer)
{
    QPainter painter;
    if (!painter.begin(&printer))
        return printer.printerState() == QPrinter::Aborted ? PrintFailure::Aborted : PrintFailure::Error;
    // The page in device units: the printable area, whose top-left corner is
    // the painter's origin.
    const QSize page(printer.width(), printer.height());
    bool drawn = false;
    // The callback gets false after the drawing also when the drawing ran out of memory.
    if (printing_)
        printing_(true);
    try {
        PrintPage(model_, painter, page, messages_);
        drawn = true;
    } catch (const std::bad_alloc &) {
    }
    if (printing_)
        printing_(false);
    if (!drawn) {
        // On out of memory the job is aborted before the painter is ended.
        printer.abort();
        painter.end();
        return PrintFailure::OutOfMemory;
    }
    // A failed end or an error state means Error; a job aborted in the print manager means
    // Aborted.
    if (!painter.end() || printer.printerState() == QPrinter::Error)
        return PrintFailure::Error;
    if (printer.printerState() == QPrinter::Aborted)
        return PrintFailure::Aborted;
    return PrintFailure::None;
}

}  // namespace nocturva
