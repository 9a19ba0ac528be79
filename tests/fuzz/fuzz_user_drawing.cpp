// User line drawings (.ULP) as the sky editor reads them: any bytes give a
// header and figures or a refusal; what is read, once written, reads back as
// the same figures, and writing it again gives the same bytes.
#include "FuzzSupport.h"
#include "catalogue/LineDrawingFile.h"

#include <cstdint>

using namespace nocturva;

namespace {

bool sameFigures(const std::vector<UserDrawing> &a, const std::vector<UserDrawing> &b)
{
    if (a.size() != b.size())
        return false;
    for (std::size_t i = 0; i < a.size(); ++i) {
        if (a[i].points.size() != b[i].points.size())
            return false;
        for (std::size_t k = 0; k < a[i].points.size(); ++k) {
            const LinePoint &p = a[i].points[k], &q = b[i].points[k];
            if (p.x != q.x || p.y != q.y || p.z != q.z)
                return false;
        }
    }
    return true;
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t *data, size_t size)
{
    static fuzz::ScratchDir dir;
    const auto file = dir.path() / "USER.ULP";
    dir.write("USER.ULP", fuzz::bytesOf(data, size));

    LineDrawingHeader header{};
    std::vector<LinePoint> points;
    const LineFileStatus status = readLineDrawingFile(file, header, points, kPointStagingCapacity);
    if (status != LineFileStatus::Read) {
        FUZZ_CHECK(points.empty());
        return 0;
    }
    FUZZ_CHECK(points.size() <= kPointStagingCapacity);
    const UserDrawingFigures first = splitFigures(points);
    for (const UserDrawing &figure : first.figures) {
        FUZZ_CHECK(!figure.points.empty() && figure.points.back().x == kFigureEnd);
        FUZZ_CHECK(figure.pointCount() <= kMaxFigurePoints);
    }

    const std::string bytes = encodeUserDrawing(header, first.figures);
    FUZZ_CHECK(writeUserDrawingFile(file, header, first.figures));
    LineDrawingHeader headerAgain{};
    std::vector<LinePoint> pointsAgain;
    FUZZ_CHECK(readLineDrawingFile(file, headerAgain, pointsAgain, kPointStagingCapacity) == LineFileStatus::Read);
    FUZZ_CHECK(headerAgain == header);
    const UserDrawingFigures second = splitFigures(pointsAgain);
    FUZZ_CHECK(sameFigures(second.figures, first.figures));
    FUZZ_CHECK(encodeUserDrawing(headerAgain, second.figures) == bytes);
    return 0;
}
