// One catalogue file (named by NOCTURVA_FUZZ_FILE at build time) through the
// loader, beside the shipped copies of all the others: the load either
// succeeds with every table at its size, or it fails and says so. One
// Catalogue loads every input: a load replaces every table, and reusing its
// blocks keeps the run on the reading instead of on allocating them.
#include "FuzzSupport.h"
#include "catalogue/Catalogue.h"

#include <cstdint>

using namespace nocturva;

namespace {

class CountingSink : public MessageSink {
public:
    void show(const std::string &text, const std::string &caption, MessageIcon) override
    {
        FUZZ_CHECK(!text.empty() && !caption.empty());
        ++shown;
    }
    int shown = 0;
};

fuzz::ScratchDir &scratch()
{
    static fuzz::ScratchDir dir;
    return dir;
}

}  // namespace

extern "C" int LLVMFuzzerInitialize(int *, char ***)
{
    for (const auto &entry : std::filesystem::directory_iterator(NOCTURVA_FUZZ_DATA_DIR))
        std::filesystem::copy_file(entry.path(), scratch().path() / entry.path().filename(),
                                   std::filesystem::copy_options::overwrite_existing);
    return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const uint8_t *data, size_t size)
{
    scratch().write(std::filesystem::path(u8"" NOCTURVA_FUZZ_FILE).string(), fuzz::bytesOf(data, size));
    static Catalogue catalogue;
    CountingSink messages;
    const LoadResult result = catalogue.load(scratch().path(), messages);
    if (result.loaded) {
        FUZZ_CHECK(catalogue.stars().size() == kStarCount);
        FUZZ_CHECK(catalogue.starNames().size() == kStarNameCount);
        FUZZ_CHECK(catalogue.constellations().size() == kConstellationCount);
        FUZZ_CHECK(catalogue.solarBodies().size() == kSolarBodyCount);
        FUZZ_CHECK(catalogue.deepSky().size() == kDeepSkyCount);
        FUZZ_CHECK(catalogue.milkyWay().points.size() <= kPointStagingCapacity);
        FUZZ_CHECK(catalogue.constellationBoundaries().points.size() <= kPointStagingCapacity);
        for (const CometEntry &comet : catalogue.comets())
            FUZZ_CHECK(comet.label == cometLabel(comet.record));
    } else {
        // A failed load is never silent, and it ends the program.
        FUZZ_CHECK(messages.shown > 0);
        FUZZ_CHECK(result.exitCode == kFatalExitCode);
    }
    return 0;
}
