#include "catalogue/Catalogue.h"

#include "catalogue/OpenedFile.h"

#include "catalogue/LineDrawingFile.h"

#include <cstdio>
#include <memory>
#include <new>
#include <optional>
#include <system_error>

#include <sys/stat.h>

namespace nocturva {
namespace {

const char *const kInitCaption = "初期化エラー";
const char *const kFileCaption = "ファイルエラー";

// How a short read of a required file is reported.
enum class ShortReadText {
    WithCount,        // file name and the number of whole records read
    Plain,            // file name only
    WithRecordSize,   // file name and the record size
};

// How a failed open of a required file is reported.
enum class OpenText { Standard, Seiun };

struct RequiredFile {
    const char *name;
    std::size_t recordSize;
    std::size_t recordCount;
    ShortReadText shortRead;
    OpenText open;
};

const RequiredFile kStarFile{"STARXYZ.DAT", sizeof(StarRecord), kStarCount, ShortReadText::WithCount, OpenText::Standard};
const RequiredFile kStarNameFile{"STARNAME.DAT", sizeof(StarNameRecord), kStarNameCount, ShortReadText::WithCount, OpenText::Standard};
const RequiredFile kLineFile{"SIZLINE.DAT", sizeof(std::int16_t), kConstellationLineCount, ShortReadText::WithCount, OpenText::Standard};
const RequiredFile kNameFile{"SIZNAME.DAT", sizeof(ConstellationRecord), kConstellationCount, ShortReadText::Plain, OpenText::Standard};
const RequiredFile kSolarFile{"WAKU.DAT", sizeof(SolarBodyRecord), kSolarBodyCount, ShortReadText::WithRecordSize, OpenText::Standard};
const RequiredFile kDeepSkyFile{"SEIUN.DAT", sizeof(DeepSkyRecord), kDeepSkyCount, ShortReadText::Plain, OpenText::Seiun};

const RequiredFile *const kRequiredFiles[] = {&kStarFile, &kStarNameFile, &kLineFile,
                                              &kNameFile, &kSolarFile, &kDeepSkyFile};

const char *const kCometFile = "COMET.DAT";
const char *const kMilkyWayFile = "MILKY.DAT";
const char *const kBoundaryFile = "星座の境界線.ULP";
const char *const kPictureFile = "星座絵.ULP";

}  // namespace

std::string cometLabel(const CometRecord &record)
{
    return (record.visible == 1 ? "* " : "  ") + std::string(fieldText(record.name1));
}

struct Catalogue::Loader {
    Catalogue &catalogue;
    const std::filesystem::path &directory;
    MessageSink &messages;
    const AllocationProbe &probe;
    const std::optional<std::filesystem::path> &shippedCopy;

    void report(const std::string &text, const char *caption)
    {
        messages.show(text, caption, MessageIcon::Stop);
    }

    // A file that ends the start-up: its message also says how to get a
    // good copy back.
    void reportFatalFile(std::string text, const char *fileName)
    {
        if (shippedCopy)
            text += "\n\n" + recoveryAdvice(fileName, directory, *shippedCopy);
        report(text, kFileCaption);
    }

    std::filesystem::path pathOf(const char *name) const { return directory / name; }

    // Step 1: every missing required file is named, and loading goes on.
    void reportMissingFiles()
    {
        for (const RequiredFile *file : kRequiredFiles) {
            std::error_code error;
            if (!std::filesystem::exists(pathOf(file->name), error))
                report(std::string("ファイルが見つかりません．- ") + file->name, kInitCaption);
        }
    }

    template <class T>
    bool allocate(std::vector<T> &block, std::size_t count, const char *blockName)
    {
        try {
            if (probe && !probe(blockName))
                throw std::bad_alloc();
            // A block of a load before keeps its memory: the read that
            // follows fills it whole, or the load fails.
            block.resize(count);
            return true;
        } catch (const std::bad_alloc &) {
            block.clear();
            report(std::string("メモリを確保出来ません． - ") + blockName, kInitCaption);
            return false;
        }
    }

    // Step 2, in the order of the blocks.
    bool allocateBlocks()
    {
        return allocate(catalogue.stars_, kStarCount, "hSTD") &&
               allocate(catalogue.starNames_, kStarNameCount, "hSTN") &&
               allocate(catalogue.scaleTable_, kScaleTableSize, "hTBL") &&
               allocate(catalogue.constellationLines_, kConstellationLineCount, "hSIZ") &&
               allocate(catalogue.constellations_, kConstellationCount, "hSNAME") &&
               allocate(catalogue.gridLines_, kGridLinesSize, "hHVL") &&
               allocate(catalogue.greatCircle_, kGreatCircleSize, "hHVL2") &&
               allocate(catalogue.solarBodies_, kSolarBodyCount, "hSUNS") &&
               allocate(catalogue.deepSky_, kDeepSkyCount, "hSEIUN");
    }

    // One block read of a fixed-size file into its block; anything beyond
    // the fixed size is left unread.
    bool readRequired(const RequiredFile &file, void *block)
    {
        std::string problem;
        File f = openForReading(pathOf(file.name), &problem);
        if (!f) {
            std::string text = file.open == OpenText::Seiun ? std::string("ファイルをオープンできません.  -") + file.name
                                                            : std::string("ファイルをオープンできません. - ") + file.name;
            if (!problem.empty())
                text += "\n" + problem;
            reportFatalFile(text, file.name);
            return false;
        }
        const std::size_t read = std::fread(block, file.recordSize, file.recordCount, f.get());
        if (read == file.recordCount)
            return true;
        std::string text = std::string("読み込みに失敗しました. - ") + file.name;
        switch (file.shortRead) {
        case ShortReadText::WithCount:
            text += "\n読み込んだデータ数:" + std::to_string(read);
            break;
        case ShortReadText::WithRecordSize:
            text += " - " + std::to_string(file.recordSize);
            break;
        case ShortReadText::Plain:
            break;
        }
        reportFatalFile(text, file.name);
        return false;
    }

    // Step 11: whole 266-byte records up to the end; a trailing partial
    // record is ignored, a missing file leaves the list empty.
    void readComets()
    {
        catalogue.comets_.clear();
        std::string problem;
        File f = openForReading(pathOf(kCometFile), &problem);
        if (!f) {
            reportUnreadOptional(problem);
            return;
        }
        CometRecord record;
        while (std::fread(&record, sizeof record, 1, f.get()) == 1)
            catalogue.addComet(record);
    }

    // Step 12: the header, then points up to the end of the file or the
    // capacity of the staging buffer, whichever comes first.
    void readLineDrawing(const char *name, LineDrawing &drawing)
    {
        std::string problem;
        if (File probe = openForReading(pathOf(name), &problem); !probe) {
            reportUnreadOptional(problem);  // a missing file is no news
            drawing.header.fill(0);
            drawing.points.clear();
            return;
        }
        readLineDrawingFile(pathOf(name), drawing.header, drawing.points, kPointStagingCapacity);
    }

    // An optional file that is there but cannot be read as a file (a pipe,
    // a device) is named, and the program goes on without it.
    void reportUnreadOptional(const std::string &problem)
    {
        if (!problem.empty())
            messages.show(problem + "\n読み込まずに続けます。", kFileCaption, MessageIcon::Exclamation);
    }

    bool run()
    {
        reportMissingFiles();
        if (!allocateBlocks())
            return false;
        if (!readRequired(kStarFile, catalogue.stars_.data()) ||
            !readRequired(kStarNameFile, catalogue.starNames_.data()))
            return false;
        buildProjectionScaleTable(std::span<std::int16_t, kScaleTableSize>(catalogue.scaleTable_));
        if (!readRequired(kLineFile, catalogue.constellationLines_.data()) ||
            !readRequired(kNameFile, catalogue.constellations_.data()))
            return false;
        buildGridLines(std::span<UnitVec16, kGridLinesSize>(catalogue.gridLines_));
        buildGreatCircle(std::span<UnitVec16, kGreatCircleSize>(catalogue.greatCircle_));
        if (!readRequired(kSolarFile, catalogue.solarBodies_.data()) ||
            !readRequired(kDeepSkyFile, catalogue.deepSky_.data()))
            return false;
        readComets();
        readLineDrawing(kMilkyWayFile, catalogue.milkyWay_);
        readLineDrawing(kBoundaryFile, catalogue.boundaries_);
        readLineDrawing(kPictureFile, catalogue.pictures_);
        return true;
    }
};

Catalogue::Catalogue() : pointStaging_(kPointStagingCapacity) {}

std::string recoveryAdvice(const std::string &fileName, const std::filesystem::path &directory,
                           const std::filesystem::path &shippedCopy)
{
    std::error_code error;
    std::filesystem::path workDir = std::filesystem::absolute(directory, error).lexically_normal();
    if (workDir.has_parent_path() && !workDir.has_filename())
        workDir = workDir.parent_path();  // "dir/." normalises to "dir/"
    if (shippedCopy.empty() || !std::filesystem::is_regular_file(shippedCopy / fileName, error))
        return "配布されたデータファイルが見つかりません。プログラムをインストールし直してから、"
               "もう一度起動してください。\n作業ディレクトリ: " + workDir.string();
    const std::filesystem::path source = std::filesystem::absolute(shippedCopy / fileName, error).lexically_normal();
    return "配布されたこのファイルの元のコピーが次の場所にあります:\n" + source.string()
        + "\nこれを作業ディレクトリ\n" + workDir.string() + "\nにコピーしてから、もう一度起動してください。";
}

LoadResult Catalogue::load(const std::filesystem::path &directory, MessageSink &messages, AllocationProbe probe,
                           const std::optional<std::filesystem::path> &shippedCopy)
{
    Loader loader{*this, directory, messages, probe, shippedCopy};
    if (!loader.run())
        return {false, kFatalExitCode};
    return {true, 0};
}

void Catalogue::addComet(const CometRecord &record)
{
    comets_.push_back({cometLabel(record), record});
}

void Catalogue::removeComet(std::size_t index)
{
    if (index < comets_.size())
        comets_.erase(comets_.begin() + static_cast<std::ptrdiff_t>(index));
}

void Catalogue::replaceComet(std::size_t index, const CometRecord &record)
{
    if (index < comets_.size())
        comets_[index] = {cometLabel(record), record};
}

}  // namespace nocturva
