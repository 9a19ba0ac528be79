// One printed page: the current view, black on white, laid out on a page of
// any size. The projection describes the page only while the page is drawn
// and is given back exactly as it was, so the window goes on showing (and
// picking in) the picture it showed before.
#pragma once

#include "common/MessageSink.h"
#include "render/ComposeFrame.h"
#include "sky/PrintLayout.h"

#include <QSize>

class QPainter;

namespace nocturva {

// The title of the printout (print queues, PDF metadata) and of its messages.
extern const char *const kPrintDocumentTitle;

// Draws the view onto a page of `page` device units through `painter`
// (whose device coordinates start at the page's top-left corner): the
// projection takes the magnified size, the picture is mapped isotropically
// onto the page and clipped to itself, ComposePrint draws it, and the
// projection and the painter's mapping and clip are restored. An option
// that is manual but reads as 0 is reported through `messages` before the
// page is drawn. Returns the layout used (width 0: nothing was drawn).
PrintLayout PrintPage(SkyModel &model, QPainter &painter, const QSize &page, MessageSink &messages);

}  // namespace nocturva
