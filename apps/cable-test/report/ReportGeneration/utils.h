#pragma once

#include <QHash>
#include <QString>
#include <QStringList>

// What a measure mode (CommonDRELM::DAC::DacDeviceMode) makes of a report: its template and the
// order of its sections. Modes without an entry have neither.
namespace ReportGeneration {
class ReportInformationSource;
}

namespace ReportGeneration::utils {

extern const QHash<int, QString> ReportTemplateFileNames;
extern const QHash<int, QStringList> SectionIdsByMeasureMode;

// The template resource of the mode when it can be opened for reading; else empty, with a
// warning that names the mode.
QString GetReportTemplateFileName(int measureMode);
QStringList GetSectionIds(int measureMode);

// The measure mode of the analysed test; 0, with a warning, without an analysis context.
int GetMeasureMode(const ReportInformationSource &informationSource);
QString GetReportTemplateFileName(const ReportInformationSource &informationSource);
QStringList GetSectionIds(const ReportInformationSource &informationSource);

} // namespace ReportGeneration::utils
