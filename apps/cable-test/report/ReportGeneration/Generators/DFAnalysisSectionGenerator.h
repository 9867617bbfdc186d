#pragma once

#include "PDTestResultSectionSupport.h"

#include <QString>

namespace ReportGeneration::Generators {

// One row per diagram of the DF analysis.
struct DFAnalysisSourceData
{
    QString description;
    QwtPlot *plot = nullptr;
};

// The detailed analysis: per phase the frequency, capacitance, damping factor and tan delta of
// the test summary over U/U0, each diagram with its caption.
class DFAnalysisSectionGenerator : public ReportDiagrams::DiagramSectionGenerator
{
public:
    class DFAnalysisDataSource : public ReportDiagrams::ColumnsDataSource<DFAnalysisSourceData>
    {
    public:
        DFAnalysisDataSource(const QString &sectionId, QObject *parent);

    protected:
        QVariant readColumn(const DFAnalysisSourceData &row, int column, bool *ok) const override;
    };

    DFAnalysisSectionGenerator(NCReport *report, ReportInformationSource *informationSource,
                               const QString &sectionId, QObject *parent);
    ~DFAnalysisSectionGenerator() override;

    QString getTitle() const override;

protected:
    bool generateDetail() override;
    void clearRows() override;

private:
    DFAnalysisDataSource *dataSource;
};

} // namespace ReportGeneration::Generators
