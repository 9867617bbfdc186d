/*
 * Holds the fixed table of test set series and the range check that matches a voltage to a row.
 * The rows adjoin and exclude their lower border, so a shared border belongs to the row below it.
 */
#include "DacDeviceSeriesEntry.h"

bool DacDeviceSeriesEntry::contains(const double &maximumHighVoltage) const
{
    // An empty range contains nothing; otherwise both borders count as inside until the flags
    // below exclude them.
    if (range.isEmpty() || maximumHighVoltage < range.lower || maximumHighVoltage > range.upper)
        return false;
    if ((range.borderFlags & Shared::DoubleInterval::ExcludeLower) &&
        maximumHighVoltage == range.lower)
        return false;
    return !((range.borderFlags & Shared::DoubleInterval::ExcludeUpper) &&
             maximumHighVoltage == range.upper);
}

QVector<DacDeviceSeriesEntry> DacDeviceSeriesTable()
{
    const auto row = [](const double &lower, const double &upper, const double &inductance,
                        const char *picture) {
        return DacDeviceSeriesEntry{{lower, upper, Shared::DoubleInterval::ExcludeLower},
                                    inductance,
                                    QStringLiteral(":/CommonDRELM/Devices/") +
                                        QLatin1String(picture),
                                    true};
    };
    // So 40.0 falls in the second row and 40.1 in the third. The first row also provides the
    // fallback picture, so its place matters.
    return {row(0.0, 30.0, 0.99, "dac_device_series1_small.png"),
            row(30.0, 40.0, 1.0, "dac_device_series2_small.png"),
            row(40.0, 60.0, 1.48, "dac_device_series3_small.png"),
            row(60.0, 180.0, 4.4, "dac_device_series4.png"),
            row(180.0, 300.0, 2.52, "dac_device_series5.png")};
}
