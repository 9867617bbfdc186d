#pragma once

#include "LegacySections.h"

#include <QByteArray>

namespace Analysis::Import {

// "Calibration.cal": INI text, the marker CR LF "TDR_graph" CR LF, then at most
// "TDR_graph_length" big-endian doubles; a trailing part shorter than a double reads as 0.0.
// Section "TDR_Calibration" always exists and holds the graph (QVector<double>) under
// "TDR_graph"; without the marker the graph is empty. Fails only when the file cannot be opened.
LegacyReadResult readCalibrationFile(const QString &path);
// The same from the file's bytes.
LegacySections readCalibrationData(const QByteArray &bytes);

} // namespace Analysis::Import
