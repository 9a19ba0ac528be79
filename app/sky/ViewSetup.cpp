#include "sky/ViewSetup.h"

#include "catalogue/Settings.h"
#include "common/DecimalText.h"
#include "sky/Projection.h"
#include "sky/TimeArguments.h"

namespace nocturva {
void applySettings(Projection &projection, const Settings &settings)
{
    const LocationSettings &site = settings.location;
    projection.setTimeArguments(timeArgumentsOf(settings));
    projection.latitudeDegrees =
        siteLatitudeDegrees(decimalInt(site.latitudeDegrees), decimalInt(site.latitudeMinutes), !site.north);
    projection.viewAzimuthDegrees = angleOfTexts(settings.display.azimuthDegrees, settings.display.azimuthMinutes);
    projection.viewAltitudeDegrees = angleOfTexts(settings.display.altitudeDegrees, settings.display.altitudeMinutes);
    projection.setFieldOfViewLevel(settings.display.fieldOfViewLevel());
}

}  // namespace nocturva
