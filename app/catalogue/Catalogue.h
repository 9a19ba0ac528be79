// The catalogue: every fixed table the sky view draws from, loaded once when
// the sky view sets itself up and kept until it is destroyed, plus the tables
// built at load time (ProjectionScaleTable, GridLines, GreatCircle).
//
// The files are opened by bare name in one directory (the working directory
// for the program itself). Failures are reported through a MessageSink with
// the program's fixed texts; a fatal failure is returned to the caller, which
// ends the process with the returned exit code after the message was shown.
#pragma once

#include "catalogue/BuiltTables.h"
#include "catalogue/CatalogueRecords.h"
#include "common/MessageSink.h"

#include <array>
#include <cstddef>
#include <cstdint>
#include <filesystem>
#include <functional>
#include <optional>
#include <span>
#include <string>
#include <string_view>
#include <vector>

namespace nocturva {

inline constexpr std::size_t kStarCount = 9085;
inline constexpr std::size_t kStarNameCount = 28;
inline constexpr std::size_t kConstellationLineCount = 815;
inline constexpr std::size_t kConstellationCount = 88;
inline constexpr std::size_t kSolarBodyCount = 11;
inline constexpr std::size_t kDeepSkyCount = 234;
inline constexpr std::size_t kLineDrawingHeaderSize = 266;
inline constexpr std::size_t kPointStagingCapacity = 32000;

// Exit code of a fatal start-up failure: -1 as a POSIX process reports it.
inline constexpr int kFatalExitCode = 255;

struct LoadResult {
    bool loaded = false;
    int exitCode = 0;     // kFatalExitCode when the program must end
};

// MILKY.DAT and the .ULP files: a header kept as read and the points after it.
struct LineDrawing {
    std::array<char, kLineDrawingHeaderSize> header{};
    std::vector<LinePoint> points;
};

// One comet of the CometList: its list label and an owned copy of its record.
struct CometEntry {
    std::string label;    // CP932 bytes, see cometLabel
    CometRecord record;
};

// How to recover from a damaged or missing catalogue file of directory: copy
// the shipped one from shippedCopy (empty when none was found: reinstall).
// UTF-8.
std::string recoveryAdvice(const std::string &fileName, const std::filesystem::path &directory,
                           const std::filesystem::path &shippedCopy);

// "* name1" for a visible comet (visible == 1), "  name1" otherwise; CP932.
std::string cometLabel(const CometRecord &record);

class Catalogue {
public:
    // Asked before each block is allocated, with the block's name ("hSTD",
    // ...); answering false makes that allocation fail. For tests of the
    // out-of-memory path.
    using AllocationProbe = std::function<bool(std::string_view block)>;

    Catalogue();

    // Runs the loading steps over the files in directory, reporting through
    // messages. A second load replaces every table, reusing the blocks of
    // the first (after a failed load the tables are not to be used).
    // With shippedCopy, a file that ends the start-up is reported together
    // with where the shipped copy of it is (an empty path: none was found).
    LoadResult load(const std::filesystem::path &directory, MessageSink &messages,
                    AllocationProbe probe = {},
                    const std::optional<std::filesystem::path> &shippedCopy = std::nullopt);

    std::span<const StarRecord> stars() const { return stars_; }
    std::span<const StarNameRecord> starNames() const { return starNames_; }
    std::span<const std::int16_t> constellationLines() const { return constellationLines_; }
    std::span<const ConstellationRecord> constellations() const { return constellations_; }
    std::span<const DeepSkyRecord> deepSky() const { return deepSky_; }
    // The sky update writes the dir fields.
    std::span<SolarBodyRecord> solarBodies() { return solarBodies_; }
    std::span<const SolarBodyRecord> solarBodies() const { return solarBodies_; }

    // Empty until loaded; kScaleTableSize entries afterwards.
    std::span<const std::int16_t> scaleTable() const { return scaleTable_; }
    std::span<const UnitVec16> gridLines() const { return gridLines_; }
    std::span<const UnitVec16> greatCircle() const { return greatCircle_; }

    // The CometList, in file order; the sky update writes the records' dir.
    std::vector<CometEntry> &comets() { return comets_; }
    const std::vector<CometEntry> &comets() const { return comets_; }
    std::size_t cometCount() const { return comets_.size(); }
    void addComet(const CometRecord &record);
    void removeComet(std::size_t index);
    void replaceComet(std::size_t index, const CometRecord &record);

    const LineDrawing &milkyWay() const { return milkyWay_; }
    const LineDrawing &constellationBoundaries() const { return boundaries_; }
    const LineDrawing &constellationPictures() const { return pictures_; }

    // Scratch space for reading line drawings, shared with the line-drawing
    // editor; no drawing holds more points than this.
    std::span<LinePoint, kPointStagingCapacity> pointStagingBuffer()
    {
        return std::span<LinePoint, kPointStagingCapacity>(pointStaging_.data(), kPointStagingCapacity);
    }

private:
    struct Loader;

    std::vector<StarRecord> stars_;                  // hSTD
    std::vector<StarNameRecord> starNames_;          // hSTN
    std::vector<std::int16_t> scaleTable_;           // hTBL
    std::vector<std::int16_t> constellationLines_;   // hSIZ
    std::vector<ConstellationRecord> constellations_;// hSNAME
    std::vector<UnitVec16> gridLines_;               // hHVL
    std::vector<UnitVec16> greatCircle_;             // hHVL2
    std::vector<SolarBodyRecord> solarBodies_;       // hSUNS
    std::vector<DeepSkyRecord> deepSky_;             // hSEIUN
    std::vector<CometEntry> comets_;
    LineDrawing milkyWay_;
    LineDrawing boundaries_;
    LineDrawing pictures_;
    std::vector<LinePoint> pointStaging_;
};

}  // namespace nocturva
