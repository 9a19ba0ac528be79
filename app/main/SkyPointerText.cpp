/*
 * Turns directions and catalogue records into the Japanese texts of the status line and the
 * information window. Each angle is first rounded to whole steps of its last printed digit and
 * only then split into degrees and minutes, so a carry lands in the larger unit. Texts built from
 * catalogue fields are formatted as CP932 bytes and converted once at the end, while texts written
 * in the source's own characters are formatted as UTF-8. The model overload handles solar bodies
 * and comets and passes every other pick to the catalogue overload.
 */
#include "main/SkyPointerText.h"

#include "catalogue/Catalogue.h"
#include "common/Angles.h"
#include "common/Cp932.h"
#include "common/FixedVector.h"
#include "render/ComposeFrame.h"
#include "sky/BodyInfo.h"

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <optional>
#include <string>

namespace nocturva {
namespace {

// Arc-minutes in a full circle (21600) and tenths of a minute of time in a day (14400): the ranges
// the remainders below wrap into.
constexpr int kMinutesPerCircle = 360 * 60;
constexpr int kTenthMinutesOfTimePerDay = 24 * 60 * 10;

// Whole units of a value taken to a step, never letting rounding carry a
// part to its full count ("10ﾟ60'").
long long wholeSteps(double value, double stepsPerUnit)
{
    // Rounded to the nearest step before any split: 10.9999ﾟ at 60 steps gives 660 minutes, which
    // splits into 11ﾟ00'.
    const double steps = std::round(value * stepsPerUnit);
    // A NaN or infinite product yields 0, and finite ones are clamped to ±1e12 so the conversion
    // to long long stays in range.
    return std::isfinite(steps) ? static_cast<long long>(std::clamp(steps, -1e12, 1e12)) : 0;
}

// Catalogue fields and cp932Format results are CP932 bytes; they become a QString only through
// this conversion to UTF-8.
QString fromCp932(const std::string &bytes)
{
    return QString::fromStdString(cp932ToUtf8(bytes));
}

// printf as the C library does it (a negative zero keeps its sign).
template <typename... Args>
QString cFormat(const char *utf8Format, Args... args)
{
    // snprintf cuts longer output at 299 bytes plus the terminator.
    char buffer[300];
    std::snprintf(buffer, sizeof buffer, utf8Format, args...);
    return QString::fromUtf8(buffer);
}

template <typename... Args>
std::string cp932Format(const char *format, Args... args)
{
    // The bytes stay as formatted for fromCp932 to convert, so a %s of CP932 text is copied byte
    // for byte and its width counts bytes.
    char buffer[300];
    std::snprintf(buffer, sizeof buffer, format, args...);
    return buffer;
}

}  // namespace

QString rightAscensionText(double alphaDegrees)
{
    // Degrees and hours are rounded separately, each to its own last digit, and wrapped into one
    // turn; a negative remainder is lifted by a full turn. 359.999ﾟ rounds up to a full turn in
    // both and prints as 0ﾟ00' and 0h 0.0m.
    long long minutes = wholeSteps(alphaDegrees, 60) % kMinutesPerCircle;
    if (minutes < 0)
        minutes += kMinutesPerCircle;
    long long timeTenths = wholeSteps(alphaDegrees / 15, 600) % kTenthMinutesOfTimePerDay;
    if (timeTenths < 0)
        timeTenths += kTenthMinutesOfTimePerDay;
    // %3.lf has precision 0, so degrees and minutes print without decimals; 6345 tenths of time
    // print as 10h34.5m.
    return cFormat("赤径:%3.lfﾟ%02.lf'( %2dh%4.1fm )", static_cast<double>(minutes / 60),
                             static_cast<double>(minutes % 60), static_cast<int>(timeTenths / 600),
                             static_cast<double>(timeTenths % 600) / 10);
}

QString declinationText(double deltaDegrees)
{
    // The magnitude is split, so -12.51ﾟ becomes 751 minutes, that is 12ﾟ and 31'; the sign goes
    // back on the degrees only.
    const long long minutes = std::llabs(wholeSteps(deltaDegrees, 60));
    // The sign stays on the degrees also when they are 0: -0ﾟ30'.
    const double degrees = std::copysign(static_cast<double>(minutes / 60), deltaDegrees);
    return cFormat("赤緯:%+3.lfﾟ%02.lf'", degrees, static_cast<double>(minutes % 60));
}

// Quadrants of the program azimuth from south through east: 45 prints S45.0ﾟE, 135 N45.0ﾟE, 200
// N20.0ﾟW and 300 S60.0ﾟW; a value below 0 takes the first branch as it stands.
QString directionText(double c)
{
    if (c < 90)
        return cFormat("S%4.1lfﾟE", c);
    if (c < 180)
        return cFormat("N%4.1lfﾟE", 180 - c);
    if (c < 270)
        return cFormat("N%4.1lfﾟW", c - 180);
    return cFormat("S%4.1lfﾟW", 360 - c);
}

QString altitudeText(double altitudeDegrees)
{
    return cFormat("%+7.1lfﾟ  ", altitudeDegrees);
}

std::pair<double, double> equatorialAngles(const FixedVec &v)
{
    // atan2 gives -180..180 degrees; a negative angle is moved up by a turn so the right ascension
    // runs 0..360.
    double alpha = degreesFromRadians(std::atan2(static_cast<double>(v.y), static_cast<double>(v.x)));
    if (alpha < 0)
        alpha += 360;
    // The declination is altitudeDegreesOf applied to the equatorial vector.
    const double delta = altitudeDegreesOf(v);
    return {alpha, delta};
}

QString pointerStatusText(double azimuthDegrees, double altitudeDegrees, const FixedVec &equatorialOfDate)
{
    const auto [alpha, delta] = equatorialAngles(equatorialOfDate);
    return QStringLiteral("%1 %2 %3 %4")
        .arg(rightAscensionText(alpha), declinationText(delta), directionText(azimuthDegrees),
             altitudeText(altitudeDegrees));
}

std::pair<QString, QString> pickedObjectTexts(const Catalogue &catalogue, const PickResult &pick)
{
    // Each kind checks its index against its own list; a negative or too large index falls through
    // and ends in the empty pair.
    if (pick.kind == PickKind::Star && pick.index >= 0 &&
        static_cast<std::size_t>(pick.index) < catalogue.stars().size()) {
        const StarRecord &star = catalogue.stars()[static_cast<std::size_t>(pick.index)];
        const int bayer = star.bayer;
        const int constellation = star.constellation;
        // α..ω are the CP932 characters 0x83BF..0x83D6.
        const std::string greek =
            bayer >= 1 && bayer <= 24 ? std::string{'\x83', static_cast<char>(0xBE + bayer)} : std::string("-");
        std::string abbreviation = "-";
        // Constellation numbers start at 1, so number n is list entry n-1; 0 or a number past the
        // list keeps '-'.
        if (constellation >= 1 && static_cast<std::size_t>(constellation) <= catalogue.constellations().size())
            abbreviation = std::string(
                fieldText(catalogue.constellations()[static_cast<std::size_t>(constellation - 1)].abbreviation));
        // mag10 holds tenths of a magnitude, so 21 prints 2.1. %5s pads by bytes: a two-byte Greek
        // letter gets three spaces.
        return {QString::asprintf("YBNo.%5d   %4.1lf 等星", static_cast<int>(star.ybNumber), star.mag10 / 10.0),
                fromCp932(cp932Format("%5s %5s", greek.c_str(), abbreviation.c_str()))};
    }
    if (pick.kind == PickKind::DeepSky && pick.index >= 0 &&
        static_cast<std::size_t>(pick.index) < catalogue.deepSky().size()) {
        const DeepSkyRecord &object = catalogue.deepSky()[static_cast<std::size_t>(pick.index)];
        const std::string ngc(fieldText(object.ngcName));
        return {fromCp932(cp932Format("type:%d NGC/IC:%s", static_cast<int>(object.type), ngc.c_str())),
                fromCp932(std::string(fieldText(object.commonName)))};
    }
    return {};
}

std::pair<QString, QString> pickedObjectTexts(const SkyModel &model, const PickResult &pick)
{
    const Catalogue &catalogue = model.catalogue;
    // The cast value is used only where pick.index >= 0 has been checked first.
    const auto index = static_cast<std::size_t>(pick.index);
    QString name;
    std::optional<double> distanceAu;
    const double t = model.projection.t;
    if (pick.kind == PickKind::SolarBody && pick.index >= 0 && index < catalogue.solarBodies().size()) {
        // A name from the loaded resources is preferred; a body without one falls back to the
        // catalogue's CP932 name.
        name = index < model.resources.solarBodyNames.size() ? model.resources.solarBodyNames[index]
                                                              : fromCp932(std::string(fieldText(catalogue.solarBodies()[index].name)));
        distanceAu = bodyDistanceAu(pick.index, t);
    } else if (pick.kind == PickKind::Comet && pick.index >= 0 && index < catalogue.comets().size()) {
        const CometRecord &comet = catalogue.comets()[index].record;
        name = fromCp932(std::string(fieldText(comet.name1)));
        distanceAu = cometDistanceAu(comet, t);
    } else {
        // Stars, nebulae and any out-of-range pick go to the catalogue overload, which gives the
        // empty pair for what it cannot show.
        return pickedObjectTexts(catalogue, pick);
    }

    QString first = name;
    // Solar body 1 gets kilometres, age and phase instead of astronomical units; illuminated is a
    // fraction, so 0.5 prints 50%.
    if (pick.kind == PickKind::SolarBody && pick.index == 1) {
        const MoonPhase phase = moonPhase(model.state.moonElongationDegrees);
        first += QString::asprintf("  距離 %.0f km  月齢 %.1f (%s, 輝面 %.0f%%)", moonDistanceKm(t), phase.ageDays,
                                   phase.name, phase.illuminated * 100);
    } else if (distanceAu) {
        // Three decimals of an AU; a distance its function left empty prints '-' below.
        first += QString::asprintf("  距離 %.3f AU", *distanceAu);
    } else {
        first += QStringLiteral("  距離 -");
    }

    const UnitVec16 dir = pickedDirectionOfDate(catalogue, model.projection, pick);
    const auto [alpha, delta] = equatorialAngles(FixedVec{dir.x, dir.y, dir.z});
    // alpha is 0..360 here, so the remainder is never negative; the modulo folds a round-up to 24h
    // into 0h. 90ﾟ gives 3600 tenths, printed 6h00.0m.
    const long long tenthMinutes = wholeSteps(alpha / 15, 600) % (24 * 600);
    // The sign comes from delta itself and is printed as a character, so -0.4ﾟ still shows '-'
    // before 0ﾟ24'.
    const long long arcMinutes = wholeSteps(std::fabs(delta), 60);
    const QString second = QString::asprintf("赤経 %2lldh%04.1fm  赤緯 %c%2lld\uFF9F%02lld'", tenthMinutes / 600,
                                             (tenthMinutes % 600) / 10.0, delta < 0 ? '-' : '+', arcMinutes / 60,
                                             arcMinutes % 60);
    return {first, second};
}

}  // namespace nocturva
