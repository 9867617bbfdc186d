#pragma once

#include <CommonDRELM/Export.h>

#include <Shared/Interval.h>

#include <QString>
#include <QVector>

// One series of DAC test sets: its range of maximum high voltage (kV), default inductance and
// picture. A row that a lookup did not find has found false and everything else zero or empty.
struct TRASTOR_EXPORT DacDeviceSeriesEntry
{
    Shared::DoubleInterval range;
    double inductance = 0.0;
    QString picture;
    bool found = false;

    bool contains(const double &maximumHighVoltage) const;
};

// The series in lookup order: above 0 up to 30, 40, 60, 180 and 300 kV.
TRASTOR_EXPORT QVector<DacDeviceSeriesEntry> DacDeviceSeriesTable();
