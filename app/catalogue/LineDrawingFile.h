// Line-drawing files (.ULP, and MILKY.DAT in the same layout): a 266-byte
// header (format mark, title, kind, colour) followed by 6-byte points to the
// end of the file; a point whose x is kFigureEnd ends a figure.
//
// Reading is shared by the catalogue (the fixed drawings, kept as one flat
// list of points) and the sky editor (user drawings, split into figures).
// Writing replaces the file through a temporary file, so a failed save
// leaves the old drawing as it was.
#pragma once

#include "catalogue/Catalogue.h"

#include <array>
#include <cstddef>
#include <filesystem>
#include <span>
#include <string>
#include <vector>

namespace nocturva {

using LineDrawingHeader = std::array<char, kLineDrawingHeaderSize>;

// Header fields, by byte offset.
inline constexpr std::size_t kHeaderTitleOffset = 4;
inline constexpr std::size_t kHeaderTitleSize = 255;
inline constexpr std::size_t kHeaderKindOffset = 259;
inline constexpr std::size_t kHeaderColorOffset = 263;

// The most points a figure of a user drawing holds, its end mark not
// counted (the size of the staging buffer that reads them).
inline constexpr std::size_t kMaxFigurePoints = kPointStagingCapacity;

// One figure of a user drawing: its points in drawing order followed by one
// end mark (x == kFigureEnd; y and z kept as they were written).
struct UserDrawing {
    std::vector<LinePoint> points;

    // The figure's points without the end mark.
    std::size_t pointCount() const { return points.empty() ? 0 : points.size() - 1; }
};

enum class LineFileStatus {
    Read,          // header read; points as far as the file holds whole ones
    CannotOpen,    // missing, unreadable or a directory
    ShortHeader,   // the file ends inside its header
};

// Reads the header and at most maxPoints whole points. A trailing partial
// point is ignored; on failure header and points are left empty.
LineFileStatus readLineDrawingFile(const std::filesystem::path &path, LineDrawingHeader &header,
                                   std::vector<LinePoint> &points, std::size_t maxPoints);

// The header the sky editor writes for a new drawing: mark 100, title
// "テスト(天の川)", kind 2, colour 77, 0, 0.
LineDrawingHeader newUserDrawingHeader();

struct UserDrawingFigures {
    std::vector<UserDrawing> figures;
    // Figures longer than kMaxFigurePoints, cut to that many points.
    int shortened = 0;
};

// Splits a flat list of points into figures at their end marks. Points
// after the last end mark (an unterminated figure) are dropped.
UserDrawingFigures splitFigures(std::span<const LinePoint> points);

// The bytes of a drawing file: the header, then every figure with its end
// mark, in list order.
std::string encodeUserDrawing(const LineDrawingHeader &header, std::span<const UserDrawing> figures);

// Replaces the file with the drawing. On failure returns false with the
// reason in *why; the old file is then untouched.
bool writeUserDrawingFile(const std::filesystem::path &path, const LineDrawingHeader &header,
                          std::span<const UserDrawing> figures, std::string *why = nullptr);

}  // namespace nocturva
