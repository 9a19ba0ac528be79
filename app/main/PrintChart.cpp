/*
 * Writes the print command's chart straight to a PDF. The file suffix and the page name are
 * checked first, then the sky is loaded headless; a high-resolution PDF printer is set to the
 * page, orientation and margins, and TStarPrintout draws onto it. Bad arguments give exit code 2,
 * a failed print 1, and a failed load whatever code loadHeadlessSky reported. On success one line
 * on standard output describes the chart.
 */
#include "main/PrintChart.h"

#include "common/DecimalText.h"
#include "main/RenderCommand.h"
#include "main/TStarPrintout.h"
#include "render/ComposeFrame.h"
#include "render/PrintPage.h"

#include <QFileInfo>
#include <QPageLayout>
#include <QPageSize>
#include <QPrinter>

#include <array>
#include <cstdio>
#include <strings.h>

namespace nocturva {
namespace {

struct ChartPage {
    const char *name;
    QPageSize::PageSizeId id;
};
// B4 is the Japanese B4 (257 x 364 mm) that paper in Japan comes in.
constexpr std::array kChartPages{ChartPage{"A4", QPageSize::A4}, ChartPage{"A3", QPageSize::A3},
                                 ChartPage{"B4", QPageSize::JisB4}, ChartPage{"Letter", QPageSize::Letter}};

// 600 dpi puts an A4 page near 4500 units across, where the automatic
// symbol sizes were made to look right; vectors and text stay vectors.
constexpr int kChartResolution = 600;
// Applied on all four sides: on portrait A4 the printable width is 210 - 20 = 190 mm, which at 600
// dpi gives about 4488 units.
constexpr double kChartMarginMillimetres = 10;

// Matches without regard to case, so "a4" and "LETTER" are accepted; the returned pointer refers
// into the static table and stays valid.
const ChartPage *findPage(const std::string &name)
{
    for (const ChartPage &page : kChartPages)
        if (strcasecmp(page.name, name.c_str()) == 0)
            return &page;
    return nullptr;
}

}  // namespace

bool knownChartPage(const std::string &name)
{
    return findPage(name) != nullptr;
}

int printChart(const PrintChartRequest &request)
{
    const QFileInfo target(QString::fromStdString(request.file));
    // The suffix is compared in lower case, so "CHART.PDF" passes; no other format is written.
    if (target.suffix().toLower() != QLatin1String("pdf")) {
        std::fprintf(stderr, "star: %s: the chart is written as a .pdf file\n", request.file.c_str());
        return 2;
    }
    const ChartPage *page = findPage(request.page);
    if (!page) {
        std::fprintf(stderr, "star: --page wants A4, A3, B4 or Letter, not \"%s\"\n", request.page.c_str());
        return 2;
    }
    int exitCode = 0;
    const std::unique_ptr<SkyModel> model = loadHeadlessSky(request.time, request.width, request.height, exitCode);
    if (!model)
        return exitCode;

    // The fixed 600 dpi set below replaces the resolution this mode picks, so the page's unit
    // count follows from the paper size and margins alone.
    QPrinter printer(QPrinter::HighResolution);
    printer.setOutputFormat(QPrinter::PdfFormat);
    printer.setResolution(kChartResolution);
    printer.setPageLayout(QPageLayout(QPageSize(page->id),
                                      request.landscape ? QPageLayout::Landscape : QPageLayout::Portrait,
                                      QMarginsF(kChartMarginMillimetres, kChartMarginMillimetres,
                                                kChartMarginMillimetres, kChartMarginMillimetres),
                                      QPageLayout::Millimeter));
    printer.setOutputFileName(target.absoluteFilePath());

    ConsoleSink console;
    TStarPrintout printout(*model, console);
    const PrintFailure failure = printout.print(printer);
    if (failure != PrintFailure::None) {
        // The failure kind picks the short reason, and printFailureText adds its own wording in
        // brackets after it.
        const char *why = failure == PrintFailure::DiskFull      ? "the disk is full"
                          : failure == PrintFailure::OutOfMemory ? "out of memory"
                                                                 : "the file could not be written";
        std::fprintf(stderr, "star: %s: %s (%s)\n", request.file.c_str(), why,
                     printFailureText(failure).toStdString().c_str());
        return 1;
    }
    // The layout is worked out again here only for the report line, from the printer's page size
    // in units and the requested window size.
    const PrintLayout layout = layoutPrintPage(printer.width(), printer.height(), request.width, request.height,
                                               model->settings.display.fieldOfViewLevel(), model->settings.print);
    const SimulatedTime &t = model->settings.time;
    std::printf("star: printed the sky over %s at %s/%s/%s %s:%02d on %s %s (%dx%d units, magnification %d, "
                "symbol unit %d) into %s\n",
                model->settings.location.name.c_str(), t.year.c_str(), t.month.c_str(), t.day.c_str(),
                t.hour.c_str(), decimalInt(t.minute), page->name,
                request.landscape ? "landscape" : "portrait", printer.width(), printer.height(),
                layout.magnification, layout.symbolUnit, target.absoluteFilePath().toStdString().c_str());
    return 0;
}

}  // namespace nocturva
