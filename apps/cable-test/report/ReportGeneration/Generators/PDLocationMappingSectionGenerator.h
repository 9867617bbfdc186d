#pragma once

#include "PDTestResultSectionSupport.h"

#include <QString>
#include <QStringList>

namespace ReportGeneration::Generators {

struct PDLocationMappingSourceData
{
    QString phase;
    QwtPlot *plot = nullptr;
};

// Per phase the PD location mapping over the distance from the near end, and the histogram of
// the PD events over distance as the last row, "All".
class PDLocationMappingSectionGenerator : public ReportDiagrams::DiagramSectionGenerator
{
public:
    class PDLocationMappingDataSource
        : public ReportDiagrams::ColumnsDataSource<PDLocationMappingSourceData>
    {
    public:
        PDLocationMappingDataSource(const QString &sectionId, QObject *parent);

    protected:
        QVariant readColumn(const PDLocationMappingSourceData &row, int column,
                            bool *ok) const override;
    };

    PDLocationMappingSectionGenerator(NCReport *report, ReportInformationSource *informationSource,
                                      const QString &sectionId, QObject *parent);
    ~PDLocationMappingSectionGenerator() override;

    QString getTitle() const override;

protected:
    bool generateDetail() override;
    // Also removes the axis attributes written for the released diagrams.
    void clearData() override;
    void clearRows() override;

private:
    // Creates the diagram, ends its distance axis at the maximum and adds its row.
    void addDiagram(const ReportDiagrams::RepositoryPtr &repository, const QString &specificationId,
                    const QString &label, const QMap<QString, QString> &placeholders,
                    double axisMaximum);
    PDLocationMappingDataSource *dataSource;
    QStringList writtenAxisPaths;
};

} // namespace ReportGeneration::Generators
