// The arithmetic of a printed page: how much the view is magnified to fill
// the paper, how large symbols and the footer become, and where on the page
// the picture lands. Pure integer arithmetic on device units; the drawing
// lives in render/PrintPage.
#pragma once

#include "catalogue/Settings.h"

namespace nocturva {

// The overall size coefficient d when PRINT Option1 is automatic.
inline constexpr int kAutomaticSizeCoefficient = 1500;
// The footer grows by one step per this many device units of page width.
inline constexpr int kFooterUnitWidth = 1500;
// The size-ratio coefficient e when Option2 is automatic: page width div this.
inline constexpr int kAutomaticRatioDivisor = 7;

struct PrintLayout {
    int magnification = 1;   // k: page width div screen width (at least 1)
    int width = 0;           // the picture in logical units: k W ...
    int height = 0;          // ... by k H
    int footerScale = 1;     // s
    int sizeCoefficient = kAutomaticSizeCoefficient;  // d
    int ratioCoefficient = 0;                         // e
    int symbolUnit = 1;      // u = (e (9 - level) + P) div d
    // Where the picture lands on the page, from the page's top-left corner:
    // the isotropic mapping of (width, height) onto the page, as large as
    // the page allows with x and y scaled alike.
    int viewportWidth = 0;
    int viewportHeight = 0;
    // An option whose automatic box is off but whose value reads as 0: the
    // automatic value was used and the user is told so.
    bool sizeOptionInvalid = false;    // "(1)"
    bool ratioOptionInvalid = false;   // "(2)"
    // The page has fewer device units across than the window has pixels: the
    // picture is laid out as on a page exactly as wide as the window and
    // scaled down onto the paper.
    bool scaledDown = false;

    bool operator==(const PrintLayout &) const = default;
};

// The layout of a page of pageWidth x pageHeight device units for a view of
// screenWidth x screenHeight pixels at a field-of-view level (0..9), with the
// PRINT options. A footer scale or symbol unit below 1 (pages under 1500
// units, or coefficients that give less) would make the footer or the
// symbols vanish; both are held at 1, the size they have on screen.
// A window or page without area gives a layout of width 0: nothing to print.
PrintLayout layoutPrintPage(int pageWidth, int pageHeight, int screenWidth, int screenHeight, int fieldOfViewLevel,
                            const PrintSettings &options);

// The texts shown when an option is switched to manual but unusable.
extern const char *const kSizeOptionInvalidText;    // "(1)"
extern const char *const kRatioOptionInvalidText;   // "(2)"

}  // namespace nocturva
