/*
 * Reads and writes line-drawing files. readLineDrawingFile fills a fixed header and a flat vector
 * of points, and splitFigures cuts that flat list into figures at their end marks.
 * encodeUserDrawing lays the header and the figures back out as bytes, and writeUserDrawingFile
 * hands those bytes to replaceFileContents. putInt32 writes the numeric header fields that
 * newUserDrawingHeader sets for a new drawing.
 */
#include "catalogue/LineDrawingFile.h"

#include "catalogue/OpenedFile.h"

#include "common/Cp932.h"
#include "common/FileReplace.h"
#include "common/RegularFile.h"

#include <algorithm>
#include <cstdint>
#include <cstdio>
#include <cstring>
#include <memory>

#include <sys/stat.h>

namespace nocturva {
namespace {

// Stores value as four bytes, least significant first; for example 100 becomes the bytes 100, 0,
// 0, 0. offset + 3 must lie inside the header.
void putInt32(LineDrawingHeader &header, std::size_t offset, std::int32_t value)
{
    for (int i = 0; i < 4; ++i)
        header[offset + static_cast<std::size_t>(i)] = static_cast<char>((static_cast<std::uint32_t>(value) >> (8 * i)) & 0xFF);
}

}  // namespace

LineFileStatus readLineDrawingFile(const std::filesystem::path &path, LineDrawingHeader &header,
                                   std::vector<LinePoint> &points, std::size_t maxPoints)
{
    // Cleared before anything can fail, so every early return leaves the header zeroed and the
    // list empty.
    header.fill(0);
    points.clear();
    // A FIFO, a device or a kernel file would hold the reading for ever.
    if (!regularFileProblem(path, FileUse::Open).empty())
        return LineFileStatus::CannotOpen;
    File f = openForReading(path);
    if (!f)
        return LineFileStatus::CannotOpen;
    // One item of the whole header size is asked for, so fread returns 1 only when every header
    // byte arrived; a file shorter than the header gives ShortHeader.
    if (std::fread(header.data(), header.size(), 1, f.get()) != 1) {
        header.fill(0);
        return LineFileStatus::ShortHeader;
    }
    // Whole points in blocks; a short read ends the file.
    constexpr std::size_t kBlock = 4096;
    // The counts are in units of sizeof(LinePoint), so fread reports only whole points, and the
    // resize to at + got drops any partial one. With maxPoints 5000, the first pass asks for 4096
    // points and the second for 904.
    while (points.size() < maxPoints) {
        const std::size_t want = std::min(kBlock, maxPoints - points.size());
        const std::size_t at = points.size();
        points.resize(at + want);
        const std::size_t got = std::fread(points.data() + at, sizeof(LinePoint), want, f.get());
        points.resize(at + got);
        if (got < want)
            break;
    }
    return LineFileStatus::Read;
}

LineDrawingHeader newUserDrawingHeader()
{
    LineDrawingHeader header{};
    putInt32(header, 0, 100);
    const std::string title = utf8ToCp932("テスト(天の川)");
    // At most kHeaderTitleSize - 1 bytes are copied into the value-initialised header, so the last
    // title byte stays zero.
    std::memcpy(header.data() + kHeaderTitleOffset, title.data(), std::min(title.size(), kHeaderTitleSize - 1));
    putInt32(header, kHeaderKindOffset, 2);
    header[kHeaderColorOffset] = 77;
    header[kHeaderColorOffset + 1] = 0;
    header[kHeaderColorOffset + 2] = 0;
    return header;
}

UserDrawingFigures splitFigures(std::span<const LinePoint> points)
{
    UserDrawingFigures result;
    std::vector<LinePoint> staging;
    // Records whether points of the current figure were dropped, so shortened counts each such
    // figure once, when its end mark arrives.
    bool cut = false;
    for (const LinePoint &p : points) {
        if (p.x == kFigureEnd) {
            // The end mark is always kept, even for a cut figure, so every stored figure ends with
            // one. Points still staged when the loop ends belong to an unterminated figure and are
            // discarded.
            staging.push_back(p);
            result.figures.push_back({staging});
            staging.clear();
            if (cut)
                ++result.shortened;
            cut = false;
        } else if (staging.size() < kMaxFigurePoints) {
            staging.push_back(p);
        } else {
            // Points past kMaxFigurePoints are skipped up to the figure's end mark.
            cut = true;  // the rest of this figure does not fit the staging buffer
        }
    }
    return result;
}

std::string encodeUserDrawing(const LineDrawingHeader &header, std::span<const UserDrawing> figures)
{
    std::string bytes(header.begin(), header.end());
    // Each point's in-memory bytes are appended as they are, end marks included, so the file
    // layout is that of LinePoint.
    for (const UserDrawing &figure : figures)
        bytes.append(reinterpret_cast<const char *>(figure.points.data()), figure.points.size() * sizeof(LinePoint));
    return bytes;
}

bool writeUserDrawingFile(const std::filesystem::path &path, const LineDrawingHeader &header,
                          std::span<const UserDrawing> figures, std::string *why)
{
    return replaceFileContents(path, encodeUserDrawing(header, figures), why);
}

}  // namespace nocturva
