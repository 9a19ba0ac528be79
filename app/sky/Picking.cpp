/*
 * Finds the object the pointer designates, either by direction alone or by what is drawn on the
 * screen. Catalogue directions are J2000 and are turned to the equator of date with PrecessToDate
 * before fixedDistance compares them; body and comet directions are used as stored. pickNearest
 * checks stars and then deep-sky objects through takeNearer with one shared best distance.
 * pickVisible first looks for a body by squared pixel distance. Only if none is within reach does
 * it fall back to stars and deep-sky objects drawn near the pointer.
 */
#include "sky/Picking.h"

#include "catalogue/Catalogue.h"
#include "common/Angles.h"
#include "common/DecimalText.h"

#include <cmath>
#include <cstdlib>

namespace nocturva {
namespace {

// Scale of a fixed-point unit vector: a component of 1.0 is stored as 32767.
constexpr double kUnit = 32767;

// The nearer of best and candidate by the strict-less rule.
template <typename Record>
void takeNearer(std::span<const Record> records, const Projection &projection, const FixedVec &target,
                PickKind kind, auto &&eligible, int &best, PickResult &result)
{
    for (std::size_t i = 0; i < records.size(); ++i) {
        const Record &record = records[i];
        // eligible drops a record before any precession is done for it.
        if (!eligible(record))
            continue;
        const UnitVec16 dir = record.dir;
        const int distance = fixedDistance(projection.PrecessToDate(dir.x, dir.y, dir.z), target);
        // best and result are shared with the caller across calls, so a later call or record
        // replaces the current one only when strictly nearer.
        if (distance < best) {
            best = distance;
            result = {kind, static_cast<int>(i)};
        }
    }
}

}  // namespace

int fixedDistance(const FixedVec &a, const FixedVec &b)
{
    // Components of unit vectors; wider input is held so that the sum
    // cannot overflow.
    auto difference = [](std::int32_t p, std::int32_t q) {
        // Each difference is capped at 0x10000000, so the sum of three is at most 0x30000000 and
        // still fits in an int.
        const long long d = std::llabs(static_cast<long long>(p) - q);
        return d > 0x10000000LL ? 0x10000000LL : d;
    };
    return static_cast<int>(difference(a.x, b.x) + difference(a.y, b.y) + difference(a.z, b.z));
}

FixedVec pointedEquatorialOfDate(const Projection &projection, double azimuthDegrees, double altitudeDegrees)
{
    // Example: azimuth 0 and altitude 0 give (32767, 0, 0). Azimuth 90 gives x truncated to 0 and
    // y 32767, because the sign of the sine is turned twice.
    const double a = radiansFromDegrees(360 - azimuthDegrees);
    const double h = radiansFromDegrees(altitudeDegrees);
    const auto x = static_cast<std::int32_t>(std::cos(h) * std::cos(a) * kUnit);
    const auto y = static_cast<std::int32_t>(-std::cos(h) * std::sin(a) * kUnit);
    const auto z = static_cast<std::int32_t>(std::sin(h) * kUnit);
    return projection.HorizontalToEquatorial(x, y, z);
}

int pickStarLimit(const std::string &limitingMagnitude)
{
    // Example: a text read as 6.5 gives 65, and -0.35 gives -3, because the cast truncates towards
    // zero.
    const double tenths = decimalReal(limitingMagnitude) * 10;
    // Beyond the range of any magnitude the limit is simply "all" or "none".
    if (!(tenths > -1000))
        return -1000;
    if (tenths > 1000)
        return 1000;
    return static_cast<int>(tenths);
}

PickResult pickNearest(std::span<const StarRecord> stars, std::span<const DeepSkyRecord> deepSky,
                       const Projection &projection, int starLimitTenths, const FixedVec &equatorialOfDate)
{
    // An object at 99999 or farther is never taken, and result then stays None.
    int best = kPickStartDistance;
    PickResult result;
    takeNearer(stars, projection, equatorialOfDate, PickKind::Star,
               [starLimitTenths](const StarRecord &star) { return star.mag10 <= starLimitTenths; }, best, result);
    takeNearer(deepSky, projection, equatorialOfDate, PickKind::DeepSky, [](const DeepSkyRecord &) { return true; },
               best, result);
    return result;
}

PickResult pickNearest(const Catalogue &catalogue, const Projection &projection, int starLimitTenths,
                       const FixedVec &equatorialOfDate)
{
    return pickNearest(catalogue.stars(), catalogue.deepSky(), projection, starLimitTenths, equatorialOfDate);
}

namespace {

// Solar-body records drawn as points, besides the Sun's and the Moon's discs
// (the Earth's record holds no body of its own).
constexpr int kPlanetRecords[] = {2, 3, 5, 6, 7, 8, 9, 10};
constexpr int kPlanetPointRadius = 2;
constexpr int kCometSymbolRadius = 5;
constexpr int kDeepSkySymbolRadius = 4;
// f = mag10 - L + 67 of the twelve-pixel block of the brightest stars.
constexpr int kBlockF = 12;

long long squaredPixels(int dx, int dy)
{
    return static_cast<long long>(dx) * dx + static_cast<long long>(dy) * dy;
}

bool withinReach(int x, int y, const VisiblePick &view, int drawnRadius)
{
    const int reach = drawnRadius + kPickMarginPixels;
    // Example: a planet point has a reach of 2 + 3 = 5 pixels. A pointer 3 across and 4 down (25)
    // is within it; one 4 across and 4 down (32) is not.
    return squaredPixels(x - view.x, y - view.y) <= static_cast<long long>(reach) * reach;
}

bool underGround(const Projection &projection, const FixedVec &ofDate)
{
    return projection.EquatorialToHorizontal(ofDate.x, ofDate.y, ofDate.z).z < 0;
}

}  // namespace

PickResult pickVisible(const Catalogue &catalogue, const Projection &projection, const FixedVec &equatorialOfDate,
                       const VisiblePick &view)
{
    // Lying below the horizon hides an object only when the ground is filled.
    const auto hidden = [&](const FixedVec &ofDate) { return view.groundFilled && underGround(projection, ofDate); };

    if (view.bodiesShown) {
        PickResult body;
        long long best = 0;
        const auto consider = [&](PickKind kind, int index, const UnitVec16 &dir, int radius) {
            int x = 0, y = 0;
            if (projection.ProjectEquatorial(dir.x, dir.y, dir.z, x, y) != kProjected || !withinReach(x, y, view, radius)
                || hidden(FixedVec{dir.x, dir.y, dir.z}))
                return;
            const long long d = squaredPixels(x - view.x, y - view.y);
            // The first body within reach is taken whatever its distance. Later bodies replace it
            // only when strictly nearer, so the order Sun, Moon, planets, comets decides ties.
            if (body.kind == PickKind::None || d < best) {
                best = d;
                body = {kind, index};
            }
        };
        const auto bodies = catalogue.solarBodies();
        // The Sun and the Moon are considered only when both records exist.
        if (bodies.size() > 1) {
            consider(PickKind::SolarBody, 0, bodies[0].dir, view.discRadius);
            consider(PickKind::SolarBody, 1, bodies[1].dir, view.discRadius);
        }
        for (const int record : kPlanetRecords) {
            if (static_cast<std::size_t>(record) < bodies.size())
                consider(PickKind::SolarBody, record, bodies[static_cast<std::size_t>(record)].dir, kPlanetPointRadius);
        }
        // index counts every comet, visible or not, so it stays the comet's position in the list.
        int index = 0;
        for (const CometEntry &comet : catalogue.comets()) {
            if (comet.record.visible == 1)
                consider(PickKind::Comet, index, comet.record.dir, kCometSymbolRadius);
            ++index;
        }
        // A body within reach wins outright, and stars and deep-sky objects are not examined.
        if (body.kind != PickKind::None)
            return body;
    }

    int best = kPickStartDistance;
    PickResult result;
    const auto stars = catalogue.stars();
    for (std::size_t i = 0; i < stars.size(); ++i) {
        const StarRecord &star = stars[i];
        // A star must pass both the pick limit and the drawn limit, so nothing fainter than what
        // was drawn is picked.
        if (star.mag10 > view.starLimitTenths || star.mag10 > view.drawnStarLimitTenths)
            continue;
        int x = 0, y = 0;
        // Example: a drawn limit of 60 gives radius 2 to stars whose mag10 is at most 5, and
        // radius 1 to the rest.
        const int drawnRadius = star.mag10 - view.drawnStarLimitTenths + 67 <= kBlockF ? 2 : 1;
        if (projection.ProjectCatalogue(star.dir.x, star.dir.y, star.dir.z, x, y) != kProjected
            || !withinReach(x, y, view, drawnRadius))
            continue;
        const FixedVec ofDate = projection.PrecessToDate(star.dir.x, star.dir.y, star.dir.z);
        const int distance = fixedDistance(ofDate, equatorialOfDate);
        // The pixel reach only admits a star; among admitted stars the nearest by fixedDistance on
        // the sky wins. The horizon test runs only for a candidate that would win.
        if (distance < best && !hidden(ofDate)) {
            best = distance;
            result = {PickKind::Star, static_cast<int>(i)};
        }
    }
    // best carries over from the stars, so a deep-sky object must be strictly nearer than the best
    // star.
    const auto deepSky = catalogue.deepSky();
    for (std::size_t i = 0; i < deepSky.size(); ++i) {
        const UnitVec16 dir = deepSky[i].dir;
        int x = 0, y = 0;
        if (projection.ProjectCatalogue(dir.x, dir.y, dir.z, x, y) != kProjected
            || !withinReach(x, y, view, kDeepSkySymbolRadius))
            continue;
        const FixedVec ofDate = projection.PrecessToDate(dir.x, dir.y, dir.z);
        const int distance = fixedDistance(ofDate, equatorialOfDate);
        if (distance < best && !hidden(ofDate)) {
            best = distance;
            result = {PickKind::DeepSky, static_cast<int>(i)};
        }
    }
    return result;
}

UnitVec16 pickedDirectionOfDate(const Catalogue &catalogue, const Projection &projection, const PickResult &pick)
{
    // A negative index becomes a very large unsigned value and fails every range test below,
    // giving the zero vector, as PickKind::None does.
    const auto index = static_cast<std::size_t>(pick.index);
    const auto ofDate = [&](const UnitVec16 &d) {
        const FixedVec v = projection.PrecessToDate(d.x, d.y, d.z);
        return UnitVec16{static_cast<std::int16_t>(v.x), static_cast<std::int16_t>(v.y), static_cast<std::int16_t>(v.z)};
    };
    switch (pick.kind) {
    case PickKind::Star:
        // Stars and deep-sky objects are precessed here; bodies and comets are returned as stored.
        return index < catalogue.stars().size() ? ofDate(catalogue.stars()[index].dir) : UnitVec16{};
    case PickKind::DeepSky:
        return index < catalogue.deepSky().size() ? ofDate(catalogue.deepSky()[index].dir) : UnitVec16{};
    case PickKind::SolarBody:
        return index < catalogue.solarBodies().size() ? catalogue.solarBodies()[index].dir : UnitVec16{};
    case PickKind::Comet:
        return index < catalogue.comets().size() ? catalogue.comets()[index].record.dir : UnitVec16{};
    case PickKind::None:
        break;
    }
    return {};
}

int nearestConstellation(std::span<const ConstellationRecord> constellations, const Projection &projection,
                         const FixedVec &equatorialOfDate)
{
    // The start distance is the only reach limit, and ties keep the earlier constellation.
    int best = kPickStartDistance;
    int found = -1;
    for (std::size_t i = 0; i < constellations.size(); ++i) {
        const UnitVec16 dir = constellations[i].labelDir;
        const int distance = fixedDistance(projection.PrecessToDate(dir.x, dir.y, dir.z), equatorialOfDate);
        if (distance < best) {
            best = distance;
            found = static_cast<int>(i);
        }
    }
    return found;
}

}  // namespace nocturva
