/*
 * Maps a measure mode to its report template and its ordered section ids through two constant
 * tables. The template lookup also proves that the resource can be opened, while the section
 * lookup is a plain table read.
 */
#include "utils.h"

#include "SectionIds.h"

#include <CommonDRELM/DAC/DacEnumerations.h>
#include <Shared/Logging/Log.h>

#include <QFile>

namespace ReportGeneration::utils {

namespace {

// Defined ahead of the tables because objects at namespace scope in one source file are
// initialised from top to bottom, and the tables copy these strings.
const QString SingleSideTemplate = QStringLiteral(":/Pellwick/Report/SingleSideReport.ncr");
const QString VlfTemplate = QStringLiteral(":/Pellwick/Report/VlfReport.ncr");

QStringList SingleSideSectionIds()
{
    using namespace ReportGeneration::SectionIds;
    return {TestSetup,  TdrCalibration, PdTestResult, PdLocationMapping,
            DfAnalysis, Conclusion,     Appendix};
}

} // namespace

const QHash<int, QString> ReportTemplateFileNames{
    {CommonDRELM::DAC::DacMeasurementMode, SingleSideTemplate},
    {CommonDRELM::DAC::TwoSideMeasurementMode, SingleSideTemplate},
    {CommonDRELM::DAC::VlfMeasurementMode, VlfTemplate},
};

// The VLF list has two results of its own in place of PdTestResult and leaves out DfAnalysis; the
// other two modes share one list.
const QHash<int, QStringList> SectionIdsByMeasureMode{
    {CommonDRELM::DAC::DacMeasurementMode, SingleSideSectionIds()},
    {CommonDRELM::DAC::TwoSideMeasurementMode, SingleSideSectionIds()},
    {CommonDRELM::DAC::VlfMeasurementMode,
     {SectionIds::TestSetup, SectionIds::TdrCalibration, SectionIds::VlfTestResult,
      SectionIds::VlfPatternTestResult, SectionIds::PdLocationMapping, SectionIds::Conclusion,
      SectionIds::Appendix}},
};

QString GetReportTemplateFileName(int measureMode)
{
    const QString fileName = ReportTemplateFileNames.value(measureMode);
    QFile file(fileName);
    // The file is opened just as a test and closes when it goes out of scope; callers get the
    // name, not the open file.
    if (fileName.isEmpty() || !file.open(QIODevice::ReadOnly)) {
        MODULE_LOG().warning()
            << "ReportGeneration::utils::GetReportTemplateFileName() no report file template for "
               "measuremode="
            << CommonDRELM::DAC::utils::ConvertDacDeviceModeToString(
                   static_cast<CommonDRELM::DAC::DacDeviceMode>(measureMode));
        return QString();
    }
    return fileName;
}

QStringList GetSectionIds(int measureMode)
{
    // An unknown mode gives an empty list, without the warning that the template lookup logs.
    return SectionIdsByMeasureMode.value(measureMode);
}

} // namespace ReportGeneration::utils
