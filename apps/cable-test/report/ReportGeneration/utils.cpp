/*
 * Looks up the report template and the ordered section identifiers of a measure mode in two
 * constant tables. The overloads that take an information source get the mode from
 * GetMeasureMode() and then use the same lookups. The order of the identifiers is also the order
 * of the pages in the editor form.
 */
#include "utils.h"

#include "ReportInformationSource.h"
#include "SectionIds.h"

#include <Analysis/DacAnalysisContextVisitor.h>

#include <CommonDRELM/DAC/DacEnumerations.h>
#include <Shared/Logging/Log.h>

#include <QFile>

namespace ReportGeneration::utils {

namespace {

// The table of templates copies these strings during static initialisation, so they have to stay
// defined above it in this file.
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

// Keep the modes in step with ReportTemplateFileNames: a mode found in only one table would have a
// template without sections or sections without a template. The VLF list leaves out PdTestResult
// and DfAnalysis and puts its two own results before PdLocationMapping.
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
    // Opened only to test that the resource is readable; the destructor closes it on return. A
    // mode without an entry gives an empty name and is caught before open() is tried.
    QFile file(fileName);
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
    // A mode without an entry gives an empty list, here without a warning.
    return SectionIdsByMeasureMode.value(measureMode);
}

int GetMeasureMode(const ReportInformationSource &informationSource)
{
    const auto visitor = informationSource.getAnalysisVisitor();
    if (!visitor || !visitor->hasAnalysisContext()) {
        MODULE_LOG().warning() << "ReportGeneration::utils::GetMeasureMode() called without valid "
                                  "analysis visitor instance or "
                               << "without analysis context";
        // The overloads below look this 0 up like any other mode.
        return 0;
    }
    return visitor->getAnalysisContext()->getTestInformation().getMeasureMode();
}

QString GetReportTemplateFileName(const ReportInformationSource &informationSource)
{
    return GetReportTemplateFileName(GetMeasureMode(informationSource));
}

QStringList GetSectionIds(const ReportInformationSource &informationSource)
{
    return GetSectionIds(GetMeasureMode(informationSource));
}

} // namespace ReportGeneration::utils
