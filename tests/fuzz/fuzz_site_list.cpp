// LOCATION.CSV: any bytes give rows or an error that refuses the whole
// list; a list that was read, once written, reads back as the same text.
#include "FuzzSupport.h"
#include "catalogue/ObservingSite.h"

#include <cstdint>

using namespace nocturva;

extern "C" int LLVMFuzzerTestOneInput(const uint8_t *data, size_t size)
{
    const SiteListRead read = parseSiteList(fuzz::bytesOf(data, size), kPickerMaxRows);
    if (read.error != SiteListError::None) {
        FUZZ_CHECK(read.sites.empty() && read.line >= 0);
        return 0;
    }
    FUZZ_CHECK(read.sites.size() <= kPickerMaxRows);
    for (const ObservingSite &site : read.sites) {
        // Names that cannot be stored are refused by the editor before any write.
        if (siteNameProblem(site.name))
            return 0;
    }
    const std::string written = formatSiteList(read.sites);
    const SiteListRead again = parseSiteList(written, std::nullopt);
    FUZZ_CHECK(again.error == SiteListError::None);
    FUZZ_CHECK(again.sites.size() == read.sites.size());
    FUZZ_CHECK(formatSiteList(again.sites) == written);
    return 0;
}
