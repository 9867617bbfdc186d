/*
 * Maps a housing type to the resource path of its picture.
 */
#include "PdDetectorImages.h"

namespace CommonDRELM::Widgets {

// The display flag matters for the rack housing alone; a pelicase gives the same path with true or
// false. Any housing without its own case falls to the default, so the result is never empty.
QString PdDetectorImagePath(const Hardware::Housing &housing, const bool &hasDisplay)
{
    const QString folder = QStringLiteral(":/CommonDRELM/Devices/");
    switch (housing) {
    case Hardware::RackHousing:
        return folder + (hasDisplay ? QStringLiteral("pd_detector_rack_with_display.png")
                                    : QStringLiteral("pd_detector_rack_no_display.png"));
    case Hardware::PelicaseHousing:
        return folder + QStringLiteral("pd_detector_pelicase.png");
    case Hardware::MonitoringHousing:
        return folder + QStringLiteral("pd_detector_monitoring.png");
    default:
        return folder + QStringLiteral("pd_detector_unknown_type.png");
    }
}

} // namespace CommonDRELM::Widgets
