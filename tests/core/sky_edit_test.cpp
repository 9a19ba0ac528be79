// User line drawings: the .ULP file read into figures and written back, and
// the sky editor's figure operations (hit test, add and join, replace,
// delete, centre) over the figure list.
#include "catalogue/BuiltTables.h"
#include "catalogue/LineDrawingFile.h"
#include "common/Cp932.h"
#include "sky/Picking.h"
#include "sky/SkyEditFigures.h"
#include "TempDir.h"

#include <gtest/gtest.h>

#include <array>
#include <cmath>
#include <cstring>
#include <string>
#include <vector>

#include <sys/stat.h>

using namespace nocturva;

namespace {

// Serialises points as their raw in-memory bytes, which is the layout readLineDrawingFile reads
// back. This lets file bodies be built point by point.
std::string pointBytes(std::initializer_list<LinePoint> points)
{
    std::string bytes;
    for (const LinePoint &p : points)
        bytes.append(reinterpret_cast<const char *>(&p), sizeof p);
    return bytes;
}

std::string headerBytes(const LineDrawingHeader &header)
{
    return std::string(header.begin(), header.end());
}

// Only x marks the end of a figure. The test with end mark {kFigureEnd, 77, 88} shows that y and z
// are ignored when splitting.
constexpr LinePoint kEnd{kFigureEnd, -1, -1};

// pointCount leaves out the end mark; the AddLines test checks that points.size() is pointCount()
// + 1.
std::vector<std::size_t> pointCounts(const std::vector<UserDrawing> &figures)
{
    std::vector<std::size_t> counts;
    for (const UserDrawing &f : figures)
        counts.push_back(f.pointCount());
    return counts;
}

// ---- The file ---------------------------------------------------------------

TEST(UserDrawingFile, ReadsFiguresUpToTheirEndMarks)
{
    struct Case {
        const char *name;
        std::string body;   // after the header
        std::vector<std::size_t> counts;
    };
    // In the last two cases, a trailing partial point of 4 bytes after the last end mark is
    // ignored. A figure with no end mark at all is dropped rather than closed.
    const std::vector<Case> cases = {
        {"a header-only file is an empty drawing", "", {}},
        {"two figures", pointBytes({{1, 2, 3}, {4, 5, 6}, kEnd, {7, 8, 9}, {1, 1, 1}, {2, 2, 2}, kEnd}), {2, 3}},
        {"an unterminated last figure is dropped", pointBytes({{1, 2, 3}, {4, 5, 6}, kEnd, {7, 8, 9}, {1, 1, 1}}), {2}},
        {"a short read ends the file", pointBytes({{1, 2, 3}, {4, 5, 6}, kEnd}) + pointBytes({kEnd}).substr(0, 4), {2}},
        {"an end mark is told by its x alone", pointBytes({{1, 2, 3}, {4, 5, 6}, {kFigureEnd, 77, 88}}), {2}},
    };
    test::TempDir dir;
    for (const Case &c : cases) {
        SCOPED_TRACE(c.name);
        dir.write("a.ULP", headerBytes(newUserDrawingHeader()) + c.body);
        LineDrawingHeader header;
        std::vector<LinePoint> points;
        ASSERT_EQ(readLineDrawingFile(dir / "a.ULP", header, points, SIZE_MAX), LineFileStatus::Read);
        const UserDrawingFigures read = splitFigures(points);
        EXPECT_EQ(pointCounts(read.figures), c.counts);
        // No case exceeds kMaxFigurePoints, so no figure is shortened.
        EXPECT_EQ(read.shortened, 0);
        // Each figure keeps its own end mark as its last point.
        for (const UserDrawing &f : read.figures)
            EXPECT_EQ(f.points.back().x, kFigureEnd);
    }
}

TEST(UserDrawingFile, AFigureBeyondTheStagingBufferIsCutAndCounted)
{
    // kMaxFigurePoints + 5 points before an end mark: the figure is cut to kMaxFigurePoints and
    // still ends with its own mark (y = 5). The next figure is unaffected and shortened counts 1.
    std::vector<LinePoint> points(kMaxFigurePoints + 5, LinePoint{100, 200, 300});
    points.push_back({kFigureEnd, 5, 6});
    points.insert(points.end(), {{1, 1, 1}, {2, 2, 2}, kEnd});
    const UserDrawingFigures read = splitFigures(points);
    EXPECT_EQ(pointCounts(read.figures), (std::vector<std::size_t>{kMaxFigurePoints, 2}));
    EXPECT_EQ(read.shortened, 1);
    EXPECT_EQ(read.figures[0].points.back().y, 5);  // its own end mark
}

TEST(UserDrawingFile, MissingDirectoryOrTruncatedHeaderIsToldApart)
{
    test::TempDir dir;
    // 265 bytes is too short for a header, which is reported as ShortHeader rather than
    // CannotOpen.
    dir.write("short.ULP", std::string(265, 'x'));
    // A directory with a drawing's name cannot be read as a file. It is reported the same way as a
    // missing file.
    std::filesystem::create_directory(dir / "folder.ULP");
    LineDrawingHeader header;
    std::vector<LinePoint> points{{1, 2, 3}};
    EXPECT_EQ(readLineDrawingFile(dir / "none.ULP", header, points, SIZE_MAX), LineFileStatus::CannotOpen);
    EXPECT_EQ(readLineDrawingFile(dir / "folder.ULP", header, points, SIZE_MAX), LineFileStatus::CannotOpen);
    EXPECT_EQ(readLineDrawingFile(dir / "short.ULP", header, points, SIZE_MAX), LineFileStatus::ShortHeader);
    // points held one element before these calls, so a failed read leaves it emptied.
    EXPECT_TRUE(points.empty());
    // Files whose reading would wait for ever are not opened.
    ASSERT_EQ(::mkfifo((dir / "pipe.ULP").c_str(), 0600), 0);
    EXPECT_EQ(readLineDrawingFile(dir / "pipe.ULP", header, points, SIZE_MAX), LineFileStatus::CannotOpen);
    // Checked only where the system has this file. Like the FIFO, it is not a regular file and
    // must be refused.
    if (std::filesystem::exists("/proc/kmsg")) {
        EXPECT_EQ(readLineDrawingFile("/proc/kmsg", header, points, SIZE_MAX), LineFileStatus::CannotOpen);
    }
}

TEST(UserDrawingFile, TheNewHeaderHoldsTheFixedFields)
{
    const LineDrawingHeader header = newUserDrawingHeader();
    const std::string bytes = headerBytes(header);
    EXPECT_EQ(bytes.substr(0, 4), std::string("\x64\0\0\0", 4));
    // The title is stored in CP932 and padded with NUL bytes up to kHeaderTitleSize.
    const std::string title = utf8ToCp932("テスト(天の川)");
    EXPECT_EQ(bytes.substr(kHeaderTitleOffset, title.size()), title);
    EXPECT_EQ(bytes.substr(kHeaderTitleOffset + title.size(), kHeaderTitleSize - title.size()),
              std::string(kHeaderTitleSize - title.size(), '\0'));
    // The kind and colour fields sit at their fixed offsets, four and three bytes wide.
    EXPECT_EQ(bytes.substr(kHeaderKindOffset, 4), std::string("\x02\0\0\0", 4));
    EXPECT_EQ(bytes.substr(kHeaderColorOffset, 3), std::string("\x4d\0\0", 3));
}

TEST(UserDrawingFile, ADrawingSavedAndReopenedIsByteIdentical)
{
    // A header of another program's own: title, kind and colour survive.
    LineDrawingHeader own{};
    own[0] = 100;
    const std::string title = utf8ToCp932("オリオンの三つ星");
    std::memcpy(own.data() + kHeaderTitleOffset, title.data(), title.size());
    own[kHeaderKindOffset] = 7;
    own[kHeaderColorOffset] = 10;
    own[kHeaderColorOffset + 1] = 20;
    own[kHeaderColorOffset + 2] = 30;
    // The end mark's y and z (123, -456) are arbitrary. The round trip must keep them, along with
    // the other program's title, kind and colour.
    const std::string original =
        headerBytes(own) + pointBytes({{1000, -2000, 3000}, {1100, -2100, 3100}, {kFigureEnd, 123, -456},
                                       {-5, 6, -7}, {8, -9, 10}, {11, 12, 13}, kEnd});
    test::TempDir dir;
    dir.write("orion.ULP", original);
    LineDrawingHeader header;
    std::vector<LinePoint> points;
    ASSERT_EQ(readLineDrawingFile(dir / "orion.ULP", header, points, SIZE_MAX), LineFileStatus::Read);
    const UserDrawingFigures read = splitFigures(points);
    // Writing goes through a ".tmp" sibling, which must no longer exist after a successful save.
    ASSERT_TRUE(writeUserDrawingFile(dir / "orion.ULP", header, read.figures));
    EXPECT_EQ(dir.read("orion.ULP"), original);
    EXPECT_FALSE(std::filesystem::exists(dir / "orion.ULP.tmp"));
}

TEST(UserDrawingFile, AFailedSaveKeepsTheOldFileAndSaysWhy)
{
    test::TempDir dir;
    const std::string old = headerBytes(newUserDrawingHeader()) + pointBytes({{1, 2, 3}, {4, 5, 6}, kEnd});
    dir.write("keep.ULP", old);
    // The temporary file cannot be made: a directory stands in its place.
    std::filesystem::create_directory(dir / "keep.ULP.tmp");
    const std::vector<UserDrawing> figures{{{{9, 9, 9}, {8, 8, 8}, kEnd}}};
    std::string why;
    // The failure returns false, fills the reason string and leaves the existing file's bytes
    // untouched.
    EXPECT_FALSE(writeUserDrawingFile(dir / "keep.ULP", newUserDrawingHeader(), figures, &why));
    EXPECT_FALSE(why.empty());
    EXPECT_EQ(dir.read("keep.ULP"), old);
    why.clear();
    // A missing parent folder also fails with a reason.
    EXPECT_FALSE(writeUserDrawingFile(dir / "no-such-folder" / "a.ULP", newUserDrawingHeader(), figures, &why));
    EXPECT_FALSE(why.empty());
}

// ---- Adding and joining strokes ---------------------------------------------

std::vector<LinePoint> stroke(std::initializer_list<LinePoint> points)
{
    // Closes a stroke with an end mark, the form AddLines and SetLines receive.
    std::vector<LinePoint> s(points);
    s.push_back(kEnd);
    return s;
}

// The x components of a figure's points, end mark left out.
std::vector<int> xs(const UserDrawing &figure)
{
    std::vector<int> v;
    for (std::size_t i = 0; i < figure.pointCount(); ++i)
        v.push_back(figure.points[i].x);
    return v;
}

TEST(SkyEditFigures, AddLinesJoinsTheNearestEndWithinReach)
{
    struct Case {
        const char *name;
        std::vector<std::vector<LinePoint>> figures;
        std::vector<LinePoint> stroke;
        bool join;
        int mode;
        std::vector<std::vector<int>> expected;   // x components by figure
        int selected;
    };
    // Reach is the sum of the absolute coordinate differences and must be under 500. 2100,100,200
    // from 2000,0,0 gives 100+100+200 = 400, so it joins. 2200,200,100 gives 500, which is too
    // far, while 2200,200,99 gives 499 and joins. In the tie cases, 2010 lies 10 from both 2000
    // and 2020.
    const std::vector<Case> cases = {
        {"the first stroke makes a figure", {}, stroke({{10, 0, 0}, {20, 0, 0}}), true, kTraceMode, {{10, 20}}, 0},
        {"at a last point within reach with 接続 the figure runs on",
         {stroke({{1000, 0, 0}, {2000, 0, 0}})}, stroke({{2100, 100, 200}, {3000, 0, 0}}), true, kTraceMode,
         {{1000, 2000, 2100, 3000}}, 0},
        {"without 接続 the same stroke is a figure of its own",
         {stroke({{1000, 0, 0}, {2000, 0, 0}})}, stroke({{2100, 100, 200}, {3000, 0, 0}}), false, kTraceMode,
         {{1000, 2000}, {2100, 3000}}, 1},
        {"an end 500 away is out of reach",
         {stroke({{1000, 0, 0}, {2000, 0, 0}})}, stroke({{2200, 200, 100}, {3000, 0, 0}}), true, kTraceMode,
         {{1000, 2000}, {2200, 3000}}, 1},
        {"499 away is within reach",
         {stroke({{1000, 0, 0}, {2000, 0, 0}})}, stroke({{2200, 200, 99}, {3000, 0, 0}}), true, kTraceMode,
         {{1000, 2000, 2200, 3000}}, 0},
        {"at a first point the old figure is reversed to run into the stroke",
         {stroke({{1000, 0, 0}, {2000, 0, 0}, {3000, 0, 0}})}, stroke({{990, 0, 0}, {500, 0, 0}}), true, kTraceMode,
         {{3000, 2000, 1000, 990, 500}}, 0},
        {"straight mode does not repeat the shared point",
         {stroke({{1000, 0, 0}, {2000, 0, 0}})}, stroke({{2000, 0, 0}, {3000, 0, 0}}), true, kStraightMode,
         {{1000, 2000, 3000}}, 0},
        {"straight mode at a first point",
         {stroke({{1000, 0, 0}, {2000, 0, 0}})}, stroke({{1000, 0, 0}, {400, 0, 0}}), true, kStraightMode,
         {{2000, 1000, 400}}, 0},
        {"the nearest end over all figures wins",
         {stroke({{1000, 0, 0}, {2000, 0, 0}}), stroke({{5000, 0, 0}, {2050, 0, 0}})},
         stroke({{2040, 0, 0}, {3000, 0, 0}}), true, kTraceMode, {{1000, 2000}, {5000, 2050, 2040, 3000}}, 1},
        {"a tie keeps the earlier figure",
         {stroke({{1000, 0, 0}, {2000, 0, 0}}), stroke({{2020, 0, 0}, {7000, 0, 0}})},
         stroke({{2010, 0, 0}, {3000, 0, 0}}), true, kTraceMode, {{1000, 2000, 2010, 3000}, {2020, 7000}}, 0},
        {"a tie of first and last point of one figure joins the first",
         {stroke({{1000, 0, 0}, {1020, 0, 0}})}, stroke({{1010, 0, 0}, {3000, 0, 0}}), true, kTraceMode,
         {{1020, 1000, 1010, 3000}}, 0},
        {"a stroke of one point adds nothing", {stroke({{1000, 0, 0}, {2000, 0, 0}})}, stroke({{2000, 0, 0}}), true,
         kTraceMode, {{1000, 2000}}, -1},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.name);
        FigureList list;
        for (const auto &f : c.figures)
            list.figures.push_back({f});
        // Returns the index of the figure that received the stroke, which also becomes the
        // selection, or -1 when nothing was added.
        const int added = AddLines(list, c.stroke, c.join, c.mode);
        std::vector<std::vector<int>> got;
        for (const UserDrawing &f : list.figures) {
            got.push_back(xs(f));
            EXPECT_EQ(f.points.back().x, kFigureEnd);
            EXPECT_EQ(f.points.size(), f.pointCount() + 1);
        }
        EXPECT_EQ(got, c.expected);
        EXPECT_EQ(added, c.selected);
        EXPECT_EQ(list.selected, c.selected);
        // The list is marked modified exactly when a stroke was added.
        EXPECT_EQ(list.modified, c.selected >= 0);
    }
}

// Joining two more points to a figure already at kMaxFigurePoints would exceed the limit, so the
// stroke becomes a separate figure.
TEST(SkyEditFigures, AJoinThatWouldOverfillAFigureStartsANewOne)
{
    FigureList list;
    std::vector<LinePoint> full(kMaxFigurePoints, LinePoint{1000, 0, 0});
    full.push_back(kEnd);
    list.figures.push_back({full});
    AddLines(list, stroke({{1000, 0, 0}, {2000, 0, 0}}), true, kTraceMode);
    EXPECT_EQ(pointCounts(list.figures), (std::vector<std::size_t>{kMaxFigurePoints, 2}));
}

TEST(SkyEditFigures, SetDeleteAndSelectKeepTheListConsistent)
{
    FigureList list;
    // Three figures whose first x values are 0, 1 and 2, so deletions can be followed by those
    // values.
    for (int i = 0; i < 3; ++i)
        list.figures.push_back({stroke({{static_cast<std::int16_t>(i), 0, 0}, {50, 0, 0}})});

    // SetLines replaces the whole figure and selects it. Index 3 is past the end and is refused.
    EXPECT_TRUE(SetLines(list, 1, stroke({{7, 0, 0}, {8, 0, 0}, {9, 0, 0}})));
    EXPECT_EQ(xs(list.figures[1]), (std::vector<int>{7, 8, 9}));
    EXPECT_EQ(list.selected, 1);
    EXPECT_TRUE(list.modified) << "a replaced figure must be saved like any other change";
    EXPECT_FALSE(SetLines(list, 3, stroke({{1, 0, 0}, {2, 0, 0}})));

    struct Step {
        int index;
        bool ok;
        std::vector<int> firstXs;
        int selected;
    };
    // Indices -1 and 3 are refused and change nothing. After each accepted deletion, the selection
    // moves to the figure now at that place, or to the new last one. When the list empties, the
    // selection is -1.
    for (const Step &s : {Step{-1, false, {0, 7, 2}, 1}, Step{3, false, {0, 7, 2}, 1},
                          Step{2, true, {0, 7}, 1},   // the last one: the new last is selected
                          Step{0, true, {7}, 0},      // the row now at its place
                          Step{0, true, {}, -1}}) {
        SCOPED_TRACE(s.index);
        EXPECT_EQ(DelLines(list, s.index), s.ok);
        std::vector<int> firsts;
        for (const UserDrawing &f : list.figures)
            firsts.push_back(f.points[0].x);
        EXPECT_EQ(firsts, s.firstXs);
        EXPECT_EQ(list.selected, s.selected);
    }

    list.figures.push_back({stroke({{1, 0, 0}, {2, 0, 0}})});
    Select(list, 0);
    EXPECT_EQ(list.selected, 0);
    // Selecting past the end clears the selection.
    Select(list, 5);
    EXPECT_EQ(list.selected, -1);
}

TEST(SkyEditFigures, WithoutPointKeepsTheEndMark)
{
    const UserDrawing figure{stroke({{1, 0, 0}, {2, 0, 0}, {3, 0, 0}})};
    // withoutPoint removes the vertex at the index and returns the points with the end mark still
    // last. Index 3 is where the end mark sits, so nothing is removed.
    EXPECT_EQ(xs({withoutPoint(figure, 1)}), (std::vector<int>{1, 3}));
    EXPECT_EQ(withoutPoint(figure, 1).back().x, kFigureEnd);
    EXPECT_EQ(xs({withoutPoint(figure, 3)}), (std::vector<int>{1, 2, 3}));  // the end mark is no vertex
}

// ---- Hit test and centre ------------------------------------------------------

class SkyEditProjection : public ::testing::Test {
protected:
    void SetUp() override
    {
        // Fixes the view direction, site and field of view so that pixel positions in the cases
        // below are stable.
        buildProjectionScaleTable(table_);
        p_.scaleTable = table_.data();
        p_.siderealDegrees = 80;
        p_.latitudeDegrees = 33;
        p_.viewAzimuthDegrees = 10;
        p_.viewAltitudeDegrees = 40;
        p_.screenWidth = 800;
        p_.screenHeight = 600;
        p_.setFieldOfViewLevel(7);
        p_.BuildProjection();
    }

    // A direction of date that projects exactly onto the pixel (x, y): the
    // pointed direction, or a fixed-point neighbour of it (not every pixel
    // is the image of the pointed direction itself).
    LinePoint pointAt(int x, int y)
    {
        // ScreenToHorizontal updates az and alt from the view direction towards the pixel. The
        // fixed-point vector may not project back onto exactly that pixel, hence the search.
        double az = p_.viewAzimuthDegrees;
        double alt = p_.viewAltitudeDegrees;
        p_.ScreenToHorizontal(x, y, az, alt);
        const FixedVec v = pointedEquatorialOfDate(p_, az, alt);
        // The offsets run 0, 3, -3, 6, -6, ... 60, -60 and stop once the value reaches 63. Nearer
        // neighbours are therefore tried first.
        for (int dx = 0; dx <= 60; dx = dx > 0 ? -dx : -dx + 3)
            for (int dy = 0; dy <= 60; dy = dy > 0 ? -dy : -dy + 3)
                for (int dz = 0; dz <= 60; dz = dz > 0 ? -dz : -dz + 3) {
                    const LinePoint point{static_cast<std::int16_t>(v.x + dx), static_cast<std::int16_t>(v.y + dy),
                                          static_cast<std::int16_t>(v.z + dz)};
                    int sx = 0;
                    int sy = 0;
                    // A candidate is accepted only if it projects in front of the viewer onto
                    // exactly the requested pixel.
                    if (p_.ProjectEquatorial(point.x, point.y, point.z, sx, sy) == kProjected && sx == x && sy == y)
                        return point;
                }
        // The test is failed, and the zero point is returned so the caller can continue.
        ADD_FAILURE() << "no direction projects onto " << x << "," << y;
        return {};
    }

    std::array<std::int16_t, kScaleTableSize> table_{};
    Projection p_;
};

TEST_F(SkyEditProjection, HitLinesFindsPointsAndSegmentsWithinTwoPixels)
{
    // An L of three points and, far away, a second figure.
    const std::vector<UserDrawing> figures{
        {{pointAt(300, 200), pointAt(400, 200), pointAt(400, 300), kEnd}},
        {{pointAt(600, 450), pointAt(650, 500), kEnd}},
    };
    struct Case2 {
        const char *name;
        int x, y;
        bool edit;
        LineHit expected;
    };
    // Expected hits list result, figure, point and kind. In 編集, points give result 1 and segments
    // result 3. Outside it, end points give result 2 and a segment gives result 0, with kind 2 for
    // segments. 350,202 is two pixels off the segment and hits; 350,203 and 297,200 are three
    // pixels away and miss.
    const std::vector<Case2> cases = {
        {"a first point in 編集", 300, 200, true, {1, 0, 0, 1}},
        {"an inner point in 編集", 401, 201, true, {1, 0, 1, 1}},
        {"a last point in 編集", 400, 299, true, {1, 0, 2, 1}},
        {"a point of the second figure", 650, 500, true, {1, 1, 1, 1}},
        {"on a horizontal segment in 編集", 350, 202, true, {3, 0, 0, 2}},
        {"on a vertical segment in 編集", 398, 250, true, {3, 0, 1, 2}},
        {"on a slanting segment", 625, 474, true, {3, 1, 0, 2}},
        {"a first point outside 編集", 300, 200, false, {2, 0, 0, 1}},
        {"a last point outside 編集", 400, 300, false, {2, 0, 2, 1}},
        {"on a segment outside 編集", 350, 201, false, {0, 0, 0, 2}},
        {"three pixels off a segment hits nothing", 350, 203, true, {}},
        {"three pixels past a segment's end hits nothing", 297, 200, true, {}},
        {"far from everything", 100, 500, true, {}},
        {"far from everything outside 編集", 100, 500, false, {}},
    };
    for (const Case2 &c : cases) {
        SCOPED_TRACE(c.name);
        const LineHit hit = HitLines(figures, p_, c.x, c.y, c.edit);
        EXPECT_EQ(hit.result, c.expected.result);
        EXPECT_EQ(hit.figure, c.expected.figure);
        EXPECT_EQ(hit.point, c.expected.point);
        EXPECT_EQ(hit.kind, c.expected.kind);
    }
}

TEST_F(SkyEditProjection, APointBehindTheViewerIsNeverHit)
{
    // The negated vector points the opposite way, behind the viewer. It is never hit even at the
    // centre pixel, and an empty list hits nothing.
    const LinePoint front = pointAt(400, 300);
    const LinePoint behind{static_cast<std::int16_t>(-front.x), static_cast<std::int16_t>(-front.y),
                           static_cast<std::int16_t>(-front.z)};
    const std::vector<UserDrawing> figures{{{behind, behind, kEnd}}};
    EXPECT_EQ(HitLines(figures, p_, 400, 300, true), LineHit{});
    EXPECT_EQ(HitLines(std::vector<UserDrawing>{}, p_, 400, 300, true), LineHit{});
}

TEST_F(SkyEditProjection, CentreGivesTheViewDirectionOfAPointUnreduced)
{
    struct Case {
        double azimuth, altitude;
        int expectedAzimuth;   // 180..539
        int expectedAltitude;
    };
    // Azimuths come back in 180..539. Anything under 180 gets 360 added: 10 becomes 370 and 179
    // becomes 539, while 200 and 181 are unchanged.
    for (const Case &c : {Case{10, 40, 370, 40}, Case{200, 25, 200, 25}, Case{179, -10, 539, -10},
                          Case{181, 60, 181, 60}}) {
        SCOPED_TRACE(c.azimuth);
        p_.viewAzimuthDegrees = c.azimuth;
        p_.viewAltitudeDegrees = c.altitude;
        p_.BuildProjection();
        const LinePoint point = pointAt(400, 300);
        const CentreDirection centre = centreOnPoint(p_, point);
        // One degree is allowed because pointAt may return a fixed-point neighbour of the exact
        // direction.
        EXPECT_NEAR(centre.azimuthDegrees, c.expectedAzimuth, 1);
        EXPECT_NEAR(centre.altitudeDegrees, c.expectedAltitude, 1);
    }
}

}  // namespace
