/*
 * Declares a report section for a pattern plot together with its data source and row type. The
 * rows are filled in generateDetail and emptied in clearRows, which the inherited clearData calls
 * before it lets go of the diagrams.
 */
#pragma once

#include "PDTestResultSectionSupport.h"

#include <QString>
#include <QStringList>

namespace ReportGeneration::Generators {

struct PDTestResultSourceData
{
    QString phase;
    // Not owned: the plot comes from a diagram the generator keeps, so the row must be cleared
    // before that diagram is released.
    QwtPlot *plot = nullptr;
};

// The phase-resolved PD pattern of the analysed core and the two analysis areas of the pattern
// view.
class PDTestResultSectionGenerator : public ReportDiagrams::DiagramSectionGenerator
{
public:
    class PDTestResultDataSource : public ReportDiagrams::ColumnsDataSource<PDTestResultSourceData>
    {
    public:
        PDTestResultDataSource(const QString &sectionId, QObject *parent);

    protected:
        QVariant readColumn(const PDTestResultSourceData &row, int column, bool *ok) const override;
    };

    PDTestResultSectionGenerator(NCReport *report, ReportInformationSource *informationSource,
                                 const QString &sectionId, QObject *parent);
    ~PDTestResultSectionGenerator() override;

    QString getTitle() const override;

protected:
    bool generateDetail() override;
    void clearRows() override;

private:
    PDTestResultDataSource *dataSource;
    QStringList regionsOfInterest;
};

} // namespace ReportGeneration::Generators
