/*
 * Declares the report section for VLF voltage diagrams together with its row type and data source;
 * the section fills the rows and the data source hands them out by column number.
 */
#pragma once

#include "PDTestResultSectionSupport.h"

#include <QString>

namespace ReportGeneration::Generators {

struct VlfAnalysisSourceData
{
    QString description;
    // Shares the diagram taken from the information source; the plot itself is fetched from it
    // when the column is read.
    ReportDiagrams::DiagramPtr plot;
};

// The two voltage-over-time diagrams of the VLF analysis overview as they stand on the screen.
class VlfAnalysisSectionGenerator : public ReportDiagrams::DiagramSectionGenerator
{
public:
    class VlfAnalysisDataSource : public ReportDiagrams::ColumnsDataSource<VlfAnalysisSourceData>
    {
    public:
        VlfAnalysisDataSource(const QString &sectionId, QObject *parent);

    protected:
        QVariant readColumn(const VlfAnalysisSourceData &row, int column, bool *ok) const override;
    };

    VlfAnalysisSectionGenerator(NCReport *report, ReportInformationSource *informationSource,
                                const QString &sectionId, QObject *parent);
    ~VlfAnalysisSectionGenerator() override;

    QString getTitle() const override;

protected:
    bool generateDetail() override;
    void clearRows() override;

private:
    // Created in the constructor and deleted in the destructor, so one object serves repeated
    // runs.
    VlfAnalysisDataSource *dataSource;
};

} // namespace ReportGeneration::Generators
