// Line layers: how point lists become polylines, the grids and their labels,
// great circles, the horizon and its labels, the centre mark, constellation
// figures and names, and the user drawings.
#include "render/LineLayers.h"
#include "scene_fixture.h"

#include "common/Angles.h"

#include <cmath>
#include <string>
#include <vector>

namespace nocturva {
namespace {

using test::SceneFixture;

// Pixels are compared with alpha forced to 0xFF, so these opaque constants match whatever alpha
// byte the image holds.
constexpr QRgb kBlack = 0xFF000000u;
constexpr QRgb kWhite = 0xFFFFFFFFu;

int countColor(const QImage &image, const QRect &area, QRgb color)
{
    // The probed area is clipped to the picture, so callers may pass rectangles reaching past its
    // edges.
    const QRect r = area.intersected(image.rect());
    int count = 0;
    for (int y = r.top(); y <= r.bottom(); ++y)
        for (int x = r.left(); x <= r.right(); ++x)
            count += (image.pixel(x, y) | kBlack) == color;
    return count;
}

// Horizontal unit vector (program azimuth, altitude in degrees) times 32767.
struct Vec {
    // Components are scaled to ±32767, the range of the catalogue's 16-bit unit vectors.
    int x, y, z;
};
Vec horizontal(double azimuth, double altitude)
{
    // x = cos h cos a, y = cos h sin a, z = sin h, each truncated toward zero. For example, (0, 0)
    // gives (32767, 0, 0), and (90, 0) gives about (0, 32767, 0).
    const double a = radiansFromDegrees(azimuth), h = radiansFromDegrees(altitude);
    return {static_cast<int>(std::cos(h) * std::cos(a) * 32767), static_cast<int>(std::cos(h) * std::sin(a) * 32767),
            static_cast<int>(std::sin(h) * 32767)};
}
// A grid point of longitude l and latitude b, as the grids build them.
Vec gridPoint(double l, double b)
{
    // Unlike horizontal(), y is negated. The cases below show the labels count the other way from
    // l: a grid longitude of 270 carries the label 90ﾟ or 6h, and 285 carries 5h (360 − 285 = 75
    // degrees, and 75 / 15 = 5).
    const double lr = radiansFromDegrees(l), br = radiansFromDegrees(b);
    return {static_cast<int>(std::cos(br) * std::cos(lr) * 32767), static_cast<int>(-std::cos(br) * std::sin(lr) * 32767),
            static_cast<int>(std::sin(br) * 32767)};
}
QPoint horizontalPoint(const Projection &p, Vec v)
{
    // The projection's result code is dropped here. Callers assert the point lies in the picture
    // where it matters.
    int x = 0, y = 0;
    p.ProjectHorizontal(v.x, v.y, v.z, x, y);
    return {x, y};
}

void view(SceneFixture &f, int azimuth, int altitude, int level = 7)
{
    // The five display strings are azimuth, "0", altitude, "0" and zoom level. Level 7 is the
    // usual field, and the higher levels used below give a wider one.
    f.settings.display = {std::to_string(azimuth), "0", std::to_string(altitude), "0", std::to_string(level)};
    f.build();
}

// ---- Run collection ---------------------------------------------------------

// Pattern letters: 'a' accepted (its point is its index), 'r' rejected, '|' pen up.
struct RunCase {
    const char *pattern;
    OnRejected onRejected;
    // Size of the point buffer handed to collectRuns. Small values force a long run to be split.
    std::size_t capacity;
    // Expected runs, each as the x values of its points, which equal the input indices.
    std::vector<std::vector<int>> runs;
};

TEST(LineRuns, BreakAtRejectedOrSkipItAndDrawRunsOfTwoOrMore)
{
    // EndRun closes a run at a rejected point, while Skip drops the point and joins its
    // neighbours. Runs of fewer than two points are never emitted. When the buffer fills, the run
    // is flushed and the next one restarts from its last point. For example, "aaaaaa" with
    // capacity 3 gives {0,1,2}, {2,3,4}, {4,5}.
    const std::vector<RunCase> cases = {
        {"aaa|aa", OnRejected::EndRun, 64, {{0, 1, 2}, {4, 5}}},
        {"aaa|aa", OnRejected::Skip, 64, {{0, 1, 2}, {4, 5}}},
        // A star behind the viewer breaks a figure; a boundary point is dropped.
        {"aara", OnRejected::EndRun, 64, {{0, 1}}},
        {"aara", OnRejected::Skip, 64, {{0, 1, 3}}},
        {"ara|a", OnRejected::EndRun, 64, {}},
        {"ara|a", OnRejected::Skip, 64, {{0, 2}}},
        {"a|a|", OnRejected::Skip, 64, {}},
        {"rr||r", OnRejected::EndRun, 64, {}},
        {"", OnRejected::Skip, 64, {}},
        // A trailing run without an end mark is drawn too.
        {"|aa", OnRejected::EndRun, 64, {{1, 2}}},
        // A run longer than the buffer goes on from its last point.
        {"aaaaaa", OnRejected::EndRun, 3, {{0, 1, 2}, {2, 3, 4}, {4, 5}}},
        {"aaraa|a", OnRejected::Skip, 2, {{0, 1}, {1, 3}, {3, 4}}},
    };
    for (const RunCase &c : cases) {
        // The buffer is collectRuns' only storage, so its size sets where a long run is flushed.
        std::vector<QPoint> buffer(c.capacity);
        std::vector<std::vector<int>> runs;
        const std::string pattern = c.pattern;
        collectRuns(
            buffer, static_cast<int>(pattern.size()), c.onRejected,
            [&](int i, QPoint &at) {
                // Each point's x is its index, so a run reads back as the indices it was built
                // from.
                at = QPoint(i, 0);
                // Any other letter, '|' included, lifts the pen.
                return pattern[static_cast<std::size_t>(i)] == 'a'   ? RunPoint::Accepted
                       : pattern[static_cast<std::size_t>(i)] == 'r' ? RunPoint::Rejected
                                                                     : RunPoint::PenUp;
            },
            [&](const QPoint *points, int count) {
                runs.emplace_back();
                for (int i = 0; i < count; ++i)
                    runs.back().push_back(points[i].x());
            });
        EXPECT_EQ(runs, c.runs) << c.pattern << (c.onRejected == OnRejected::Skip ? " skip" : " end") << " cap "
                                << c.capacity;
    }
}

// ---- Constellation figures, names, boundaries, pictures ---------------------

TEST(LineLayers, ConstellationFigureVerticesInLineColourOrBlackOnPaper)
{
    for (const bool print : {false, true}) {
        SceneFixture f;
        ASSERT_TRUE(f.loaded);
        view(f, 0, 50, 9);
        // On paper the picture starts white and the layer is drawn in print mode, so the expected
        // ink switches to black.
        if (print)
            f.image.fill(kWhite);
        f.draw(DrawConstellationLines, print);
        const QRgb ink = print ? kBlack : f.paletteRgb(69);
        const auto list = f.catalogue.constellationLines();
        const auto stars = f.catalogue.stars();
        // List entries are star indices. The lambda gives the screen point of the star an entry
        // names, or none when the star does not project.
        const auto at = [&](std::size_t i) { return f.cataloguePoint(UnitVec16(stars[static_cast<std::size_t>(list[i])].dir)); };
        int checked = 0;
        // Only interior vertices whose two neighbours are also stars and are projected are
        // checked, so each probed pixel is a joint between two drawn segments.
        for (std::size_t i = 1; i + 1 < list.size(); ++i) {
            if (list[i - 1] < 0 || list[i] < 0 || list[i + 1] < 0)
                continue;
            const auto before = at(i - 1), here = at(i), after = at(i + 1);
            if (!before || !here || !after || !f.image.rect().contains(*here))
                continue;
            EXPECT_EQ(f.pixel(here->x(), here->y()), ink) << "entry " << i << (print ? " print" : " screen");
            ++checked;
        }
        EXPECT_GT(checked, 20);
    }
}

TEST(LineLayers, BoundariesDottedInTheirColourAndMissingPicturesDrawNothing)
{
    SceneFixture f;
    ASSERT_TRUE(f.loaded);
    ASSERT_FALSE(f.catalogue.constellationBoundaries().points.empty());
    view(f, 0, 50, 9);
    // No constellation pictures are drawn for this scene, so the layer leaves every pixel black.
    f.draw(DrawConstellationPictures);
    EXPECT_EQ(countColor(f.image, f.image.rect(), kBlack), f.image.width() * f.image.height());

    f.draw(DrawBoundaries);
    // Every figure whose first two points are on the screen starts with a dot there.
    const auto &points = f.catalogue.constellationBoundaries().points;
    int checked = 0;
    for (std::size_t i = 0; i + 1 < points.size(); ++i) {
        // In the boundary list, figures are separated by entries whose x is kFigureEnd. A figure
        // starts at index 0 or just after such a separator.
        const bool figureStart = i == 0 || points[i - 1].x == kFigureEnd;
        if (!figureStart || points[i].x == kFigureEnd || points[i + 1].x == kFigureEnd)
            continue;
        const auto first = f.cataloguePoint(points[i]), second = f.cataloguePoint(points[i + 1]);
        if (!first || !second || !f.image.rect().contains(*first))
            continue;
        // The dotted pattern starts lit, so each figure's first on-screen point carries a dot in
        // palette colour 78.
        EXPECT_EQ(f.pixel(first->x(), first->y()), f.paletteRgb(78)) << "point " << i;
        ++checked;
    }
    EXPECT_GT(checked, 5);
    EXPECT_GT(countColor(f.image, f.image.rect(), f.paletteRgb(78)), 200);
}

TEST(LineLayers, ConstellationNamesFollowTheirSwitches)
{
    struct Case {
        int japanese, abbreviation, latin;
    };
    // Each name kind sits at its own offset from the label point: Japanese at it, the abbreviation
    // 20 rows below and the Latin name 20 rows above. Each switch must light exactly its own box.
    for (const Case c : {Case{1, 0, 0}, Case{0, 1, 0}, Case{0, 0, 1}, Case{1, 1, 1}, Case{0, 0, 0}}) {
        SceneFixture f;
        ASSERT_TRUE(f.loaded);
        view(f, 0, 50, 9);
        f.settings.view.seizaName1 = c.japanese;
        f.settings.view.seizaName2 = c.abbreviation;
        f.settings.view.seizaName3 = c.latin;
        // A label point well away from every other one and from the edges.
        std::vector<QPoint> labels;
        for (const ConstellationRecord &r : f.catalogue.constellations())
            if (const auto p = f.cataloguePoint(UnitVec16(r.labelDir)))
                labels.push_back(*p);
        std::optional<QPoint> at;
        for (const QPoint p : labels) {
            // The point must lie inside a 60-pixel margin and be more than 160 pixels (Manhattan)
            // from every other label point. Then no neighbour's text can reach the 40x16 boxes
            // probed at it.
            bool alone = QRect(60, 60, 680, 480).contains(p);
            for (const QPoint q : labels)
                alone = alone && (q == p || (q - p).manhattanLength() > 160);
            if (alone) {
                at = p;
                break;
            }
        }
        ASSERT_TRUE(at);
        f.draw(DrawConstellationNames);
        const QRgb ink = f.paletteRgb(68);
        const auto inked = [&](int dy) { return countColor(f.image, QRect(at->x(), at->y() + dy, 40, 16), ink) > 0; };
        EXPECT_EQ(inked(0), c.japanese != 0);
        EXPECT_EQ(inked(20), c.abbreviation != 0);
        EXPECT_EQ(inked(-20), c.latin != 0);
    }
}

// ---- Grids ----------------------------------------------------------------------

struct LabelCase {
    GridKind kind;
    int azimuth, altitude;
    const char *text;
    Vec point;      // the labelled direction in the grid's own frame
    QPoint offset;  // where the text's top-left goes from its point
};

TEST(GridLabels, TextsSitBesideTheirPoints)
{
    const std::vector<LabelCase> cases = {
        {GridKind::Horizontal, 0, 20, "0ﾟ", gridPoint(360, 0), {4, 4}},      // south meridian
        {GridKind::Horizontal, 90, 20, "90ﾟ", gridPoint(270, 0), {4, 4}},    // east
        {GridKind::Horizontal, 0, 20, "+40ﾟ", gridPoint(0, 40), {-10, -10}},
        {GridKind::Horizontal, 0, 20, "-20ﾟ", gridPoint(0, -20), {-10, -10}},
        {GridKind::EquatorialOfDate, 0, 50, "6h", gridPoint(270, 0), {4, 4}},
        {GridKind::EquatorialOfDate, 0, 50, "+0ﾟ", gridPoint(270, 0), {-10, -10}},
        {GridKind::EquatorialJ2000, 0, 50, "5h", gridPoint(285, 20), {4, 4}},
        {GridKind::Ecliptic, 0, 50, "6h", gridPoint(270, 0), {4, 4}},
        {GridKind::Ecliptic, 0, 50, "10ﾟ", gridPoint(270, 10), {-10, -10}},
    };
    for (const LabelCase &c : cases) {
        SceneFixture f;
        ASSERT_TRUE(f.loaded);
        view(f, c.azimuth, c.altitude);
        const Projection &p = f.projection;
        // Starts as rejected, so a kind the switch does not handle fails the assert below.
        int x = 0, y = 0, result = kRejected;
        switch (c.kind) {
        case GridKind::Horizontal: result = p.ProjectHorizontal(c.point.x, c.point.y, c.point.z, x, y); break;
        case GridKind::EquatorialOfDate: result = p.ProjectEquatorial(c.point.x, c.point.y, c.point.z, x, y); break;
        case GridKind::EquatorialJ2000: result = p.ProjectCatalogue(c.point.x, c.point.y, c.point.z, x, y); break;
        case GridKind::Ecliptic: {
            // Ecliptic grid points are turned into equatorial directions of date before
            // projecting.
            const FixedVec e = p.EclipticToEquatorial(c.point.x, c.point.y, c.point.z);
            result = p.ProjectEquatorial(e.x, e.y, e.z, x, y);
            break;
        }
        }
        ASSERT_EQ(result, kProjected) << c.text;
        // Longitude labels sit 4 pixels right of and below their point; latitude labels sit 10
        // pixels left of and above it.
        const QPoint expected = QPoint(x, y) + c.offset;
        std::array<GridLabel, kGridLabelCapacity> labels;
        const int count = placeGridLabels(p, c.kind, labels);
        int found = 0;
        // Exactly one label must have both this position and this text, so a duplicate fails as
        // surely as a missing one.
        for (int i = 0; i < count; ++i)
            if (labels[static_cast<std::size_t>(i)].at == expected &&
                *labels[static_cast<std::size_t>(i)].text == QString::fromUtf8(c.text))
                ++found;
        EXPECT_EQ(found, 1) << c.text;
    }
}

TEST(GridLabels, RaGridNamesEveryHourAndRejectedPointsGetNoLabel)
{
    SceneFixture f;
    ASSERT_TRUE(f.loaded);
    // Straight up at level 9 the view is wide enough to hold every hour of the RA grid at once.
    view(f, 0, 90, 9);
    std::array<GridLabel, kGridLabelCapacity> labels;
    const int count = placeGridLabels(f.projection, GridKind::EquatorialOfDate, labels);
    for (int h = 0; h < 24; ++h) {
        const QString text = QString::number(h) + QLatin1Char('h');
        bool seen = false;
        for (int i = 0; i < count; ++i)
            seen = seen || *labels[static_cast<std::size_t>(i)].text == text;
        EXPECT_TRUE(seen) << h;
    }
    // Half the sphere is behind the viewer: far fewer labels than points.
    EXPECT_GT(count, 100);
    // Labels come only from points that project, so the count stays well under the capacity the
    // full sphere would need.
    EXPECT_LT(count, static_cast<int>(kGridLabelCapacity) * 3 / 4);
}

TEST(LineLayers, GridsAreDottedInTheirColourWithGreyLabelsWhenScaled)
{
    struct Case {
        GridKind kind;
        int palette;
    };
    // Each grid has its own palette colour: 61 for horizontal, 60 for both equatorial grids and 62
    // for ecliptic. The scale labels are grey 192 and appear only when gridScale is 1.
    for (const Case c : {Case{GridKind::Horizontal, 61}, Case{GridKind::EquatorialOfDate, 60},
                         Case{GridKind::EquatorialJ2000, 60}, Case{GridKind::Ecliptic, 62}}) {
        for (const int scale : {0, 1}) {
            SceneFixture f;
            ASSERT_TRUE(f.loaded);
            view(f, 0, 30);
            f.settings.view.gridScale = scale;
            f.draw([&](const SkyScene &s, const LayerTarget &t) { DrawGrid(s, t, c.kind); });
            const int own = countColor(f.image, f.image.rect(), f.paletteRgb(c.palette));
            EXPECT_GT(own, 300) << c.palette;
            // Palette entries 60, 61 and 62 are the grid colours; none but the grid's own may
            // appear.
            for (const int other : {60, 61, 62}) {
                if (other != c.palette) {
                    EXPECT_EQ(countColor(f.image, f.image.rect(), f.paletteRgb(other)), 0) << c.palette;
                }
            }
            EXPECT_EQ(countColor(f.image, f.image.rect(), qRgb(192, 192, 192)) > 0, scale == 1) << c.palette;
        }
    }
    // The south meridian of the alt/az grid runs up the centre column,
    // dotted; on paper in black.
    for (const bool print : {false, true}) {
        SceneFixture f;
        view(f, 0, 30);
        if (print)
            f.image.fill(kWhite);
        f.draw([](const SkyScene &s, const LayerTarget &t) { DrawGrid(s, t, GridKind::Horizontal); }, print);
        const QPoint south = horizontalPoint(f.projection, horizontal(0, 0));
        // The meridian is measured from row 20 down to the horizon point below the view centre.
        const int length = south.y() - 20;
        const int lit =
            countColor(f.image, QRect(f.image.width() / 2, 20, 1, length), print ? kBlack : f.paletteRgb(61));
        // Dotted, so between a quarter and two thirds of that column is lit.
        EXPECT_GT(lit, length / 4) << print;
        EXPECT_LT(lit, length * 2 / 3) << print;
    }
}

// On a 2x screen the dotted lines are the 1x dots grown: the south meridian
// of the alt/az grid runs up the two centre columns in dots two rows long
// with four rows between (QPainter's own 2-pixel dotted pen would light four
// of every six).
TEST(LineLayers, OnAScaledScreenDottedLinesKeepTheirDotsGrown)
{
    SceneFixture f(400, 300);
    ASSERT_TRUE(f.loaded);
    view(f, 0, 30);
    // The same view at twice the pixels, so the picture below is twice the fixture's size.
    const Projection device = f.projection.atPixelRatio(2);
    QImage image(device.screenWidth, device.screenHeight, QImage::Format_RGB32);
    image.fill(kBlack);
    {
        QPainter painter(&image);
        LayerTarget target;
        target.painter = &painter;
        target.image = &image;
        target.labels = &painter;
        SkyScene scene{device, f.catalogue, f.settings, f.state, f.palette, f.resources, 1, 1, 0, {}};
        // Set explicitly after building the scene, so DrawGrid grows its dots for a 2x screen.
        scene.pixelRatio = 2;
        DrawGrid(scene, target, GridKind::Horizontal);
    }
    const QPoint south = horizontalPoint(device, horizontal(0, 0));
    const int centre = device.screenWidth / 2;
    // Forty device rows are kept off both the top and the horizon, so the probed stretch is plain
    // meridian.
    const int top = 40, bottom = south.y() - 40;
    ASSERT_GT(bottom - top, 200);
    const QRgb grid = f.paletteRgb(61);
    std::string column;
    for (int y = top; y < bottom; ++y)
        column += (image.pixel(centre, y) | kBlack) == grid ? '#' : '.';
    const std::string::size_type first = column.find('#');
    ASSERT_NE(first, std::string::npos);
    // From the first dot on: "##...." over and over, apart from where a
    // parallel crosses.
    int matching = 0, rows = 0;
    for (std::string::size_type i = first; i < column.size(); ++i, ++rows)
        matching += column[i] == ((i - first) % 6 < 2 ? '#' : '.') ? 1 : 0;
    // Ninety percent, to allow for the rows where parallels cross.
    EXPECT_GT(matching, rows * 9 / 10) << column;
    // Two columns wide: the column beside it is lit as often (the meridian
    // may lean by a pixel on its way up).
    const int lit = countColor(image, QRect(centre, top, 1, bottom - top), grid);
    // The neighbouring column must be lit within five percent as often, which shows the line is
    // two pixels wide.
    EXPECT_NEAR(countColor(image, QRect(centre - 1, top, 1, bottom - top), grid), lit, lit / 20.0);
}

TEST(LineLayers, GreatCircleVerticesInTheirColour)
{
    struct Case {
        CircleKind kind;
        int palette;
    };
    for (const Case c : {Case{CircleKind::EquatorOfDate, 63}, Case{CircleKind::EquatorJ2000, 63},
                         Case{CircleKind::Ecliptic, 64}}) {
        for (const bool print : {false, true}) {
            SceneFixture f;
            ASSERT_TRUE(f.loaded);
            view(f, 0, 50, 9);
            if (print)
                f.image.fill(kWhite);
            f.draw([&](const SkyScene &s, const LayerTarget &t) { DrawGreatCircle(s, t, c.kind); }, print);
            const QRgb ink = print ? kBlack : f.paletteRgb(c.palette);
            const auto circle = f.catalogue.greatCircle();
            // Maps a circle point through its kind's frame. J2000 points are projected as
            // catalogue directions and points of date as equatorial. Ecliptic points are first
            // turned to equatorial, then narrowed back to 16-bit components.
            const auto at = [&](std::size_t i) -> std::optional<QPoint> {
                const UnitVec16 d = circle[i];
                if (c.kind == CircleKind::EquatorJ2000)
                    return f.cataloguePoint(d);
                if (c.kind == CircleKind::EquatorOfDate)
                    return f.equatorialPoint(d);
                const FixedVec e = f.projection.EclipticToEquatorial(d.x, d.y, d.z);
                return f.equatorialPoint(UnitVec16{static_cast<std::int16_t>(e.x), static_cast<std::int16_t>(e.y),
                                                   static_cast<std::int16_t>(e.z)});
            };
            int checked = 0;
            // Only interior points whose neighbours also project are probed, so each checked pixel
            // is a joint of two drawn segments.
            for (std::size_t i = 1; i + 2 < circle.size(); ++i) {
                const auto before = at(i - 1), here = at(i), after = at(i + 1);
                if (!before || !here || !after || !f.image.rect().contains(*here))
                    continue;
                EXPECT_EQ(f.pixel(here->x(), here->y()), ink) << i;
                ++checked;
            }
            EXPECT_GE(checked, 3);
        }
    }
}

// ---- Horizon ----------------------------------------------------------------------

TEST(Horizon, GroundBelowTheHorizonLineOtherwise)
{
    // Runs with the ground painted and without. Above the line the sky stays black either way;
    // below it the ground is palette 72 or stays black.
    for (const int paint : {1, 0}) {
        SceneFixture f;
        ASSERT_TRUE(f.loaded);
        view(f, 0, 10);
        f.settings.view.horizonPaint = paint;
        // DrawHorizon also writes direction labels; switching them off keeps text away from the
        // probed pixels.
        f.settings.view.direction = 0;
        f.draw(DrawHorizon);
        for (const int azimuth : {-40, -15, 0, 25, 60}) {
            const QPoint h = horizontalPoint(f.projection, horizontal(azimuth, 0));
            ASSERT_TRUE(f.image.rect().contains(h)) << azimuth;
            EXPECT_EQ(f.pixel(h.x(), h.y() - 4), kBlack) << azimuth;
            EXPECT_EQ(f.pixel(h.x(), h.y() + 4), paint ? f.paletteRgb(72) : kBlack) << azimuth;
        }
        // The line passes through the horizon point under the view direction.
        const QPoint south = horizontalPoint(f.projection, horizontal(0, 0));
        // With painting, the ground colour 72 covers the horizon point; without it, the line shows
        // in colour 73.
        EXPECT_EQ(f.pixel(south.x(), south.y()), f.paletteRgb(paint ? 72 : 73));
        EXPECT_EQ(f.pixel(south.x(), f.image.height() - 1), paint ? f.paletteRgb(72) : kBlack);
    }
}

TEST(Horizon, AtTheZenithTheGroundStillClosesAlongTheBottom)
{
    SceneFixture f;
    ASSERT_TRUE(f.loaded);
    // Looking straight up, the horizon becomes a circle round the centre rather than a line across
    // the picture.
    view(f, 0, 90, 9);
    f.settings.view.direction = 0;
    f.draw(DrawHorizon);
    const int cx = f.image.width() / 2, cy = f.image.height() / 2;
    // The horizon is a circle round the centre; its half towards the view
    // azimuth passes below the bottom edge.
    const QPoint south = horizontalPoint(f.projection, horizontal(0, 0));
    const QPoint east = horizontalPoint(f.projection, horizontal(90, 0));
    const int radius = std::abs(east.x() - cx);
    ASSERT_GT(south.y(), f.image.height());
    ASSERT_GT(radius, 300);
    const int bottom = f.image.height() - 10;
    const double inside = std::sqrt(double(radius) * radius - double(bottom - cy) * (bottom - cy));
    // Halfway between where the circle crosses the row and the circle's radius. For example, with
    // radius 400 and the row 290 below the centre, inside = √(400² − 290²) ≈ 275.5, so corner =
    // (275.5 + 400) / 2 ≈ 337.
    const int corner = static_cast<int>((inside + radius) / 2);   // between the circle and its side
    const QRgb ground = f.paletteRgb(72);
    EXPECT_EQ(f.pixel(cx - corner, bottom), ground);
    EXPECT_EQ(f.pixel(cx + corner, bottom), ground);
    EXPECT_EQ(f.pixel(cx, bottom), kBlack);                  // sky inside the horizon circle
    EXPECT_EQ(f.pixel(cx - radius - 10, bottom), kBlack);    // beyond the polygon's side
    EXPECT_EQ(f.pixel(cx + corner, 10), kBlack);             // the far half is not filled
}

TEST(Horizon, OnPaperTheGroundIsBlankedAndTheLineBlack)
{
    SceneFixture f;
    ASSERT_TRUE(f.loaded);
    view(f, 0, 10);
    f.settings.view.direction = 0;
    const QRgb grey = qRgb(128, 128, 128);
    // Grey fill shows which pixels the paper horizon touches: the sky stays grey, while the ground
    // is blanked to white.
    f.image.fill(grey);
    f.draw(DrawHorizon, true);
    for (const int azimuth : {-30, 0, 40}) {
        const QPoint h = horizontalPoint(f.projection, horizontal(azimuth, 0));
        EXPECT_EQ(f.pixel(h.x(), h.y() - 4), grey) << azimuth;
        EXPECT_EQ(f.pixel(h.x(), h.y() + 4), kWhite) << azimuth;
    }
    const QPoint south = horizontalPoint(f.projection, horizontal(0, 0));
    EXPECT_EQ(f.pixel(south.x(), south.y()), kBlack);
}

TEST(Horizon, DirectionLabelsMoveTenUnitsOutwards)
{
    struct Case {
        int altitude;
        int label;      // 0 南, 1 南東, 4 北, 7 南西
        bool shown;
        QPoint offset;
    };
    // Facing south, east is on the left. 南 lies exactly on the centre line and moves right.
    const std::vector<Case> cases = {
        {10, 0, true, {10, 10}}, {10, 1, true, {-10, 10}}, {10, 7, true, {10, 10}},
        {-20, 0, true, {10, -10}}, {10, 4, false, {}},
    };
    for (const Case &c : cases) {
        SceneFixture f;
        ASSERT_TRUE(f.loaded);
        view(f, 0, c.altitude);
        QPoint at;
        // The label must be shown exactly when expected; north, behind a viewer facing south, gets
        // none.
        ASSERT_EQ(placeDirectionLabel(f.projection, c.label, at), c.shown) << c.label;
        if (!c.shown)
            continue;
        // Label k sits on the horizon at azimuth 45 × k.
        const QPoint point = horizontalPoint(f.projection, horizontal(45.0 * c.label, 0));
        if (c.label == 0) {
            // The south label's point is the centre column, and it must still move right.
            ASSERT_EQ(point.x(), f.image.width() / 2);
        }
        EXPECT_EQ(at, point + c.offset) << c.label;

        // The text is drawn there in the label colour, and not where it would
        // be unmoved (over the ground: the horizon line has the label colour).
        f.draw(DrawHorizon);
        const QRgb ink = f.paletteRgb(67);
        // Even indices are one-character names (13 pixels wide at this size); odd indices have two
        // characters (26 pixels).
        const int width = c.label % 2 == 0 ? 13 : 26;
        EXPECT_GT(countColor(f.image, QRect(at.x(), at.y(), width, 16), ink), 10) << c.label;
        // A 20-pixel strip left of the text holds no label colour.
        EXPECT_EQ(countColor(f.image, QRect(at.x() - 20, at.y(), 20, 16), ink), 0) << c.label;
    }
    EXPECT_EQ(directionLabelText(0), QStringLiteral("南"));
    EXPECT_EQ(directionLabelText(5), QStringLiteral("北西"));
}

// ---- Centre mark --------------------------------------------------------------------

TEST(CenterMark, RadiusIsTheAngleInPixelsEvenNearTheZenith)
{
    struct Case {
        int altitude;
        const char *radius;
        double degrees;
    };
    for (const Case c : {Case{88, "4.0", 4}, Case{30, "4.0", 4}, Case{90, "4.0", 4}, Case{20, "10", 10},
                         Case{30, "-4", 4}, Case{30, "abc", 0}, Case{30, "nan", 0}}) {
        SceneFixture f;
        ASSERT_TRUE(f.loaded);
        view(f, 0, c.altitude);
        // The expected radius is degrees / 90 × 8191.75 / divisor. At level 7 (divisor 15), 4
        // degrees gives 4 / 90 × 546.1 ≈ 24.3 pixels. A negative string counts by its size, and
        // unparsable text gives 0. Altitudes 88 and 90 must not shrink the radius.
        const double expected = c.degrees / 90 * 8191.75 / f.projection.divisor;
        EXPECT_NEAR(centerMarkRadius(f.projection, c.radius), expected, 1.0) << c.altitude << " " << c.radius;
    }
}

TEST(CenterMark, DottedCircleWithOptionalCross)
{
    for (const int cross : {0, 1}) {
        SceneFixture f;
        ASSERT_TRUE(f.loaded);
        view(f, 0, 88);
        f.settings.view.crossLine = cross;
        f.draw(DrawCenterMark);
        const int r = centerMarkRadius(f.projection, f.settings.view.centerRadius);
        ASSERT_GT(r, 10);
        const int cx = f.image.width() / 2, cy = f.image.height() / 2;
        const QRgb ink = f.paletteRgb(76);
        int onCircle = 0, stray = 0;
        for (int y = 0; y < f.image.height(); ++y) {
            for (int x = 0; x < f.image.width(); ++x) {
                // The centre row and column are skipped, so the cross is never counted as a stray
                // circle pixel.
                if (f.pixel(x, y) != ink || x == cx || y == cy)
                    continue;
                const double d = std::hypot(x + 0.5 - cx, y + 0.5 - cy);
                // The box spans cx - r .. cx + r - 1: pixel centres r - 0.5 from its middle.
                (std::abs(d - (r - 0.5)) <= 1.5 ? onCircle : stray) += 1;
            }
        }
        EXPECT_EQ(stray, 0);
        // Bounds for a dotted circle: more than 1.5r and less than 5r pixels in all.
        EXPECT_GT(onCircle, r * 3 / 2);         // dotted, about a third of 2 pi r
        EXPECT_LT(onCircle, r * 5);
        // The cross arms are probed two pixels inside the circle, so the circle itself is not
        // counted.
        const int vertical = countColor(f.image, QRect(cx, cy - r + 2, 1, 2 * r - 4), ink);
        const int horizontalLine = countColor(f.image, QRect(cx - r + 2, cy, 2 * r - 4, 1), ink);
        EXPECT_EQ(vertical > r / 3, cross == 1);
        EXPECT_EQ(horizontalLine > r / 3, cross == 1);
        EXPECT_EQ(vertical == 0, cross == 0);
    }
    SceneFixture f;
    view(f, 0, 30);
    // Unparsable text gives radius 0, and nothing is drawn.
    f.settings.view.centerRadius = "x";
    f.draw(DrawCenterMark);
    EXPECT_EQ(countColor(f.image, f.image.rect(), f.paletteRgb(76)), 0);
}

// ---- User drawings ----------------------------------------------------------------

struct DrawingScene {
    SceneFixture f;
    std::vector<UserDrawing> drawings;
    // Screen points where each drawing's three vertices should appear, used as probes.
    std::vector<std::vector<QPoint>> screen;   // expected screen points per drawing

    DrawingScene()
    {
        // Facing south at altitude 30, so both figures lie near the centre of the picture.
        view(f, 0, 30);
        // Two three-point figures near the centre, as the editor makes them:
        // directions of date from horizontal points.
        for (const int altitude : {32, 26}) {
            UserDrawing d;
            std::vector<QPoint> points;
            for (const int azimuth : {-4, 0, 4}) {
                const Vec h = horizontal(azimuth, altitude);
                // HorizontalToEquatorial takes y to the west.
                const FixedVec e = f.projection.HorizontalToEquatorial(h.x, -h.y, h.z);
                const UnitVec16 p{static_cast<std::int16_t>(e.x), static_cast<std::int16_t>(e.y),
                                  static_cast<std::int16_t>(e.z)};
                d.points.push_back(p);
                // Dereferenced unchecked; these directions are just off the view centre and always
                // project.
                points.push_back(*f.equatorialPoint(p));
            }
            // The end mark closes each figure as the editor stores it.
            d.points.push_back(UnitVec16{kFigureEnd, 0, 0});
            drawings.push_back(d);
            screen.push_back(points);
        }
        // The editor holds a pointer into this object's vector, so the scene must outlive every
        // draw that uses it.
        f.editor.drawings = &drawings;
    }
};

TEST(UserDrawings, HighlightEditSquaresJoinMarksAndSuppression)
{
    const QRgb red = qRgb(255, 0, 0), blue = qRgb(0, 0, 255), grey = qRgb(192, 192, 192), yellow = qRgb(255, 255, 0);
    struct Case {
        bool visible, editMode, joinMode, suppress;
    };
    // Plain drawing; invisible selection; edit mode; join mode; and suppression, which must leave
    // the picture black whatever the other switches say.
    for (const Case c : {Case{true, false, false, false}, Case{false, false, false, false},
                         Case{true, true, false, false}, Case{true, false, true, false},
                         Case{true, true, true, true}}) {
        DrawingScene s;
        s.f.editor.visible = c.visible;
        // Drawing 1 is the selected one. When visible it is drawn red, and every other line is
        // blue.
        s.f.editor.selected = 1;
        s.f.editor.editMode = c.editMode;
        s.f.editor.joinMode = c.joinMode;
        s.f.draw([&](const SkyScene &scene, const LayerTarget &t) { DrawUserDrawings(scene, t, c.suppress); });
        if (c.suppress) {
            EXPECT_EQ(countColor(s.f.image, s.f.image.rect(), kBlack), s.f.image.width() * s.f.image.height());
            continue;
        }
        for (std::size_t d = 0; d < 2; ++d) {
            const QPoint first = s.screen[d][0], middle = s.screen[d][1], last = s.screen[d][2];
            ASSERT_GT((middle - first).manhattanLength(), 15);
            const QRgb line = c.visible && d == 1 ? red : blue;
            // A pixel on the line, away from the marks.
            const QPoint along = first + (middle - first) / 2;
            EXPECT_GT(countColor(s.f.image, QRect(along - QPoint(1, 1), QSize(3, 3)), line), 0) << d;
            if (c.editMode) {
                // In edit mode the middle vertex gets a grey square reaching two pixels each way,
                // with the blue line still through its centre pixel.
                EXPECT_EQ(s.f.pixel(middle.x() - 2, middle.y() - 2), grey);
                EXPECT_EQ(s.f.pixel(middle.x() + 2, middle.y() + 2), grey);
                EXPECT_EQ(s.f.pixel(middle.x(), middle.y()), blue);
                EXPECT_NE(s.f.pixel(middle.x() + 3, middle.y() + 3), grey);
                for (const QPoint end : {first, last}) {
                    EXPECT_EQ(s.f.pixel(end.x() - 2, end.y() + 2), yellow);
                    EXPECT_EQ(s.f.pixel(end.x() + 1, end.y() - 1), blue);
                }
            } else if (c.joinMode) {
                for (const QPoint end : {first, last}) {
                    // In join mode each end carries a yellow plus one pixel in each direction,
                    // leaving the diagonal unlit.
                    for (const QPoint step : {QPoint(0, 0), QPoint(1, 0), QPoint(-1, 0), QPoint(0, 1), QPoint(0, -1)})
                        EXPECT_EQ(s.f.pixel(end.x() + step.x(), end.y() + step.y()), yellow);
                    EXPECT_NE(s.f.pixel(end.x() + 1, end.y() + 1), yellow);
                }
                EXPECT_EQ(s.f.pixel(middle.x(), middle.y()), line);
            } else {
                EXPECT_EQ(s.f.pixel(middle.x(), middle.y()), line);
                EXPECT_EQ(countColor(s.f.image, s.f.image.rect(), yellow) + countColor(s.f.image, s.f.image.rect(), grey), 0);
            }
        }
    }
}

TEST(UserDrawings, OddFiguresAreDrawnOrLeftOutWithoutHarm)
{
    DrawingScene s;
    // Without its end mark a figure ends with its points; a lone point and an
    // empty figure draw nothing.
    s.drawings[0].points.pop_back();
    s.drawings[1].points.resize(1);
    s.drawings.push_back({});
    s.f.draw([](const SkyScene &scene, const LayerTarget &t) { DrawUserDrawings(scene, t, false); });
    EXPECT_EQ(s.f.pixel(s.screen[0][1].x(), s.screen[0][1].y()), qRgb(0, 0, 255));
    // Drawing 1 is cut to one point and draws nothing, even near that point.
    EXPECT_EQ(countColor(s.f.image, QRect(s.screen[1][0] - QPoint(3, 3), QSize(7, 7)), qRgb(0, 0, 255)), 0);
}

}  // namespace
}  // namespace nocturva

namespace nocturva {
namespace {

// Pixels of a black image that are not black, as rows of '#' and '.'.
std::vector<std::string> litRows(const QImage &image)
{
    std::vector<std::string> rows;
    for (int y = 0; y < image.height(); ++y) {
        std::string row;
        for (int x = 0; x < image.width(); ++x)
            row += image.pixel(x, y) == 0xFF000000u ? '.' : '#';
        rows.push_back(row);
    }
    return rows;
}

// An opaque black starting image, so litRows treats any other value as drawn.
QImage blackImage(int width, int height)
{
    QImage image(width, height, QImage::Format_RGB32);
    image.fill(0xFF000000u);
    return image;
}

TEST(DottedPolyline, DotsGrowWithTheUnitAndThePatternRunsOnAroundCorners)
{
    struct Case {
        const char *name;
        std::vector<QPoint> points;
        std::vector<std::string> picture;
    };
    // At unit 2 each one-pixel dot grows to a 2x2 block, with a period of six: two lit, four dark.
    // In "level", columns 1–2 and 7–8 are lit. At a corner, the count continues from where the
    // first segment stopped.
    const Case cases[] = {
        {"level", {{1, 2}, {12, 2}},
         {"..............", ".##....##.....", ".##....##.....", ".............."}},
        {"upright", {{2, 1}, {2, 9}},
         {"....", ".##.", ".##.", "....", "....", "....", "....", ".##.", ".##.", "....", "...."}},
        {"corner: two steps of the pattern left at the corner", {{1, 1}, {4, 1}, {4, 9}},
         {".##....", ".##....", ".......", ".......", "...##..", "...##..", ".......", ".......", ".......",
          ".......", "......."}},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.name);
        QImage image = blackImage(static_cast<int>(c.picture[0].size()), static_cast<int>(c.picture.size()));
        // The fourth argument is the unit, which doubles each dot and gap.
        drawDottedPolyline(image, c.points.data(), static_cast<int>(c.points.size()), 2, 0xFFFFFFFFu);
        EXPECT_EQ(litRows(image), c.picture);
    }
}

TEST(DottedPolyline, PointsFarBeyondThePictureDrawWhatALargerPictureShows)
{
    // The same slanted polyline on a small picture and on a large one that
    // holds all of it: the small one is the large one's corner.
    const std::vector<QPoint> far = {{-300, -100}, {400, 130}, {-50, 200}, {30, 10}};
    QImage small = blackImage(60, 40);
    drawDottedPolyline(small, far.data(), static_cast<int>(far.size()), 2, 0xFFFFFFFFu);
    std::vector<QPoint> moved;
    for (const QPoint p : far)
        moved.push_back(p + QPoint(400, 200));
    QImage large = blackImage(900, 500);
    drawDottedPolyline(large, moved.data(), static_cast<int>(moved.size()), 2, 0xFFFFFFFFu);
    // The clipped drawing must keep the dot phase of the unclipped one, matching its top-left
    // 60x40 crop pixel for pixel.
    EXPECT_EQ(litRows(small), litRows(large.copy(400, 200, 60, 40)));
    // Some of the polyline crosses the small picture, so the match above is not two empty images.
    EXPECT_NE(small, blackImage(60, 40));
}
}  // namespace
}  // namespace nocturva
