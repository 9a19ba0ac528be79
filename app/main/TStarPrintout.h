// TStarPrintout: one print job of the sky view, titled "Nocturva": the
// page drawn through PrintPage onto a printer, a CUPS queue or a PDF file.
// A PDF is written beside its final name and renamed over it only when the
// whole page was written, so a failed job never leaves half a file.
#pragma once

#include "common/MessageSink.h"

#include <QString>

#include <functional>

class QPrinter;

namespace nocturva {

struct SkyModel;

enum class PrintFailure {
    None,
    NoPrinter,    // no printer to print on (no queue, a PDF without a file name)
    Cancelled,    // the user cancelled
    Aborted,      // the print system stopped the job
    Error,        // the printer or the file could not be written
    OutOfMemory,
    DiskFull,
};

// The Japanese text of a failure, as the print error box shows it, and
// that box's caption "印刷ｴﾗｰ".
QString printFailureText(PrintFailure failure);
extern const char *const kPrintErrorCaption;

class TStarPrintout {
public:
    // `printing` is told true while the page is drawn (the projection then
    // describes the page) and false after, whatever happened.
    TStarPrintout(SkyModel &model, MessageSink &messages, std::function<void(bool)> printing = {});

    // Prints the one page on the printer as it is set up. The projection and
    // everything else of the view is as before when this returns.
    PrintFailure print(QPrinter &printer);

private:
    PrintFailure printPage(QPrinter &printer);

    SkyModel &model_;
    MessageSink &messages_;
    std::function<void(bool)> printing_;
};

}  // namespace nocturva
