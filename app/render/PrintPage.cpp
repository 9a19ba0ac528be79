#include "render/PrintPage.h"

#include <QPainter>

namespace nocturva {

const char *const kPrintDocumentTitle = "Nocturva";

namespace {

// Gives the projection and the painter back as they were, also when drawing
// throws (an allocation on a huge page).
class PageScope {
public:
    PageScope(Projection &projection, QPainter &painter)
        : projection_(projection), saved_(projection), painter_(painter)
    {
        painter_.save();
    }
    ~PageScope()
    {
        painter_.restore();
        projection_ = saved_;
    }
    PageScope(const PageScope &) = delete;
    PageScope &operator=(const PageScope &) = delete;

private:
    Projection &projection_;
    const Projection saved_;
    QPainter &painter_;
};

}  // namespace

PrintLayout PrintPage(SkyModel &model, QPainter &painter, const QSize &page, MessageSink &messages)
{
    Projection &projection = model.projection;
    // The level the page's projection is built with (ComposePrint builds it
    // from the settings, as every composition does).
    const PrintLayout layout = layoutPrintPage(page.width(), page.height(), projection.screenWidth,
                                               projection.screenHeight, model.settings.display.fieldOfViewLevel(),
                                               model.settings.print);
    // The complaints come before the projection describes the page: their
    // boxes run the event loop, and whatever redraws the window meanwhile
    // must find the window's own projection.
    if (layout.sizeOptionInvalid)
        messages.show(kSizeOptionInvalidText, kPrintDocumentTitle, MessageIcon::Exclamation);
    if (layout.ratioOptionInvalid)
        messages.show(kRatioOptionInvalidText, kPrintDocumentTitle, MessageIcon::Exclamation);
    if (layout.width == 0)
        return layout;

    const PageScope scope(projection, painter);
    projection.screenWidth = layout.width;
    projection.screenHeight = layout.height;
    projection.magnification = layout.magnification;
    // Logical units are the magnified screen's pixels; the page shows all of
    // them, x and y scaled alike, and nothing outside them.
    painter.setWindow(0, 0, layout.width, layout.height);
    painter.setViewport(0, 0, layout.viewportWidth, layout.viewportHeight);
    painter.setClipRect(0, 0, layout.width, layout.height);
    ComposePrint(model, painter, layout.symbolUnit, layout.footerScale);
    return layout;
}

}  // namespace nocturva
