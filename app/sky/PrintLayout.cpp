#include "sky/PrintLayout.h"

#include "common/DecimalText.h"

#include <algorithm>
#include <cstdint>

namespace nocturva {

const char *const kSizeOptionInvalidText = "印刷の設定(1)が無効です\n\n規定値にて印刷を実行します";
const char *const kRatioOptionInvalidText = "印刷の設定(2)が無効です\n\n規定値にて印刷を実行します";

PrintLayout layoutPrintPage(int pageWidth, int pageHeight, int screenWidth, int screenHeight, int fieldOfViewLevel,
                            const PrintSettings &options)
{
    PrintLayout layout;
    if (pageWidth < 1 || pageHeight < 1 || screenWidth < 1 || screenHeight < 1)
        return layout;

    // P: the width the picture is laid out for. A page narrower than the
    // window would give magnification 0 and an empty picture; it is laid out
    // as if it were exactly as wide as the window instead, and the mapping
    // below shrinks it onto the paper.
    int p = pageWidth;
    layout.magnification = pageWidth / screenWidth;
    if (layout.magnification == 0) {
        layout.magnification = 1;
        layout.scaledDown = true;
        p = screenWidth;
    }
    const int k = layout.magnification;
    layout.width = k * screenWidth;
    layout.height = k * screenHeight;
    layout.footerScale = std::max(1, p / kFooterUnitWidth);

    layout.sizeCoefficient = options.option1 == 1 ? kAutomaticSizeCoefficient : decimalInt(options.option1Value);
    if (layout.sizeCoefficient == 0) {
        layout.sizeOptionInvalid = true;
        layout.sizeCoefficient = kAutomaticSizeCoefficient;
    }
    const int automaticRatio = p / kAutomaticRatioDivisor;
    layout.ratioCoefficient = options.option2 == 1 ? automaticRatio : decimalInt(options.option2Value);
    if (layout.ratioCoefficient == 0) {
        layout.ratioOptionInvalid = true;
        layout.ratioCoefficient = automaticRatio;
    }
    // Wider views (higher levels) get smaller symbols. 64 bits: the options
    // are the user's text and may be large.
    const int level = std::clamp(fieldOfViewLevel, 0, 9);
    const std::int64_t unit =
        (std::int64_t{layout.ratioCoefficient} * (9 - level) + p) / layout.sizeCoefficient;
    layout.symbolUnit = static_cast<int>(std::clamp<std::int64_t>(unit, 1, p));

    // Isotropic mapping: the limiting side fills the page, the other keeps the ratio.
    const std::int64_t w = layout.width, h = layout.height;
    if (std::int64_t{pageWidth} * h <= std::int64_t{pageHeight} * w) {
        layout.viewportWidth = pageWidth;
        layout.viewportHeight = static_cast<int>(std::int64_t{pageWidth} * h / w);
    } else {
        layout.viewportHeight = pageHeight;
        layout.viewportWidth = static_cast<int>(std::int64_t{pageHeight} * w / h);
    }
    return layout;
}

}  // namespace nocturva
