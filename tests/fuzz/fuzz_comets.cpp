// COMET.DAT records through the sky update: every comet is placed, or left
// where it was, within a bounded number of Kepler steps, and a placed comet
// has a unit direction.
#include "FuzzSupport.h"
#include "catalogue/Catalogue.h"
#include "catalogue/Settings.h"
#include "common/DecimalText.h"
#include "sky/CometOrbit.h"
#include "ephra.h"

#include <cmath>
#include <cstdint>
#include <cstring>

using namespace nocturva;

extern "C" int LLVMFuzzerTestOneInput(const uint8_t *data, size_t size)
{
    std::vector<CometEntry> comets;
    for (std::size_t offset = 0; offset + sizeof(CometRecord) <= size && comets.size() < 64;
         offset += sizeof(CometRecord)) {
        CometEntry entry;
        std::memcpy(&entry.record, data + offset, sizeof(CometRecord));
        entry.record.visible = 1;
        entry.record.dir = {111, 222, 333};
        comets.push_back(entry);
    }
    const double jdNow = DLL_YMD2JD(2024, 1, 15) + 21.5 / 24;
    const double earth[3] = {-0.43, 0.88, 0.0};
    UpdateComets(comets, earth, 23.44, jdNow);

    for (const CometEntry &comet : comets) {
        const CometRecord &r = comet.record;
        const UnitVec16 d = r.dir;
        if (!(d.x == 111 && d.y == 222 && d.z == 333)) {
            const double length = std::sqrt(double(d.x) * d.x + double(d.y) * d.y + double(d.z) * d.z);
            FUZZ_CHECK(length > 32760 && length < 32768);
        }
        // The orbit of any elements is solved within the bound.
        const double periDay = decimalReal(fieldText(r.periDay));
        const double whole = std::trunc(std::fmod(periDay, 1e6));
        const double jdPeri = DLL_YMD2JD(decimalInt(fieldText(r.periYear)), decimalInt(fieldText(r.periMonth)),
                                         static_cast<int>(whole)) + (periDay - std::trunc(periDay));
        int steps = -1;
        cometOrbitPlanePosition(decimalReal(fieldText(r.ecc)), decimalReal(fieldText(r.q)), jdNow - jdPeri, &steps);
        FUZZ_CHECK(steps >= 0 && steps <= kMaxKeplerSteps);
    }
    return 0;
}
