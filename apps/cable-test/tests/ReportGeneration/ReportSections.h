/*
 * Supplies expected section ids as fresh lists in report order, and a generator stub for reading
 * phase names. The ids are the bare ones, without the DS suffix of the data sources.
 */
#pragma once

// The section orders of the two report kinds, and a section that shows its phases.
#include <ReportGeneration/Generators/AbstractSectionGenerator.h>

#include <QStringList>

namespace ReportTests {

inline QStringList SingleSideSectionIds()
{
    return {QStringLiteral("testSetup"),    QStringLiteral("tdrCalibration"),
            QStringLiteral("pdTestResult"), QStringLiteral("pdLocationMapping"),
            QStringLiteral("dfAnalysis"),   QStringLiteral("conclusion"),
            QStringLiteral("appendix")};
}

// The appendix id is listed here too, although the VLF template has no appendix detail to print
// it.
inline QStringList VlfSectionIds()
{
    return {QStringLiteral("testSetup"),         QStringLiteral("tdrCalibration"),
            QStringLiteral("vlfTestResult"),     QStringLiteral("vlfPatternTestResult"),
            QStringLiteral("pdLocationMapping"), QStringLiteral("conclusion"),
            QStringLiteral("appendix")};
}

// The public using declaration lets a test call getPhaseNames directly, whatever access the base
// class gives it.
class PhaseNamesSection : public ReportGeneration::Generators::AbstractSectionGenerator
{
public:
    explicit PhaseNamesSection(ReportGeneration::ReportInformationSource *source)
        : AbstractSectionGenerator(nullptr, source, QStringLiteral("pdTestResult"), nullptr)
    {}
    QString getTitle() const override { return QString(); }
    using AbstractSectionGenerator::getPhaseNames;
};

} // namespace ReportTests
