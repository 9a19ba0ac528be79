#include "common/BuildInfo.h"

#include <ephra.h>

#include <cstdio>

namespace nocturva {

const char *productName()
{
    return NOCTURVA_PRODUCT_NAME;
}

const char *productVersion()
{
    return NOCTURVA_VERSION;
}

const char *legalNotice()
{
    return NOCTURVA_LEGAL_NOTICE;
}

const char *homePageAddress()
{
    return NOCTURVA_HOME_PAGE;
}

std::string versionReport()
{
    // The library line asks the library itself, so a stale libephra.so
    // beside a newer program shows up here.
    char text[160];
    std::snprintf(text, sizeof text, "star (%s) %s\nEPHRA.DLL (libephra) %.2f\n", productName(), productVersion(),
                  DLL_Version());
    return text;
}

}  // namespace nocturva
