#pragma once

#include <QHash>
#include <QString>
#include <QStringList>

// What a measure mode (CommonDRELM::DAC::DacDeviceMode) makes of a report: its template and the
// order of its sections. Modes without an entry have neither.
namespace ReportGeneration::utils {

extern const QHash<int, QString> ReportTemplateFileNames;
extern const QHash<int, QStringList> SectionIdsByMeasureMode;

// The template resource of the mode when it can be opened for reading; else empty, with a
// warning that names the mode.
QString GetReportTemplateFileName(int measureMode);
QStringList GetSectionIds(int measureMode);

} // namespace ReportGeneration::utils
