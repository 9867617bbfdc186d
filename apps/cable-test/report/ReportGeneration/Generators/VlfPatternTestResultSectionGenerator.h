#pragma once

#include "PDTestResultSectionSupport.h"

#include <QString>
#include <QStringList>

namespace ReportGeneration::Generators {

struct VlfPatternTestResultSourceData
{
    QString phase;
    ReportDiagrams::DiagramPtr risingEdge;
    ReportDiagrams::DiagramPtr fallingEdge;
};

// The phase-resolved PD patterns of the analysed core for the rising and the falling edge of the
// VLF voltage, and the two analysis areas of the pattern views.
class VlfPatternTestResultSectionGenerator : public ReportDiagrams::DiagramSectionGenerator
{
public:
    class VlfPatternTestResultDataSource
        : public ReportDiagrams::ColumnsDataSource<VlfPatternTestResultSourceData>
    {
    public:
        VlfPatternTestResultDataSource(const QString &sectionId, QObject *parent);

    protected:
        QVariant readColumn(const VlfPatternTestResultSourceData &row, int column,
                            bool *ok) const override;
    };

    VlfPatternTestResultSectionGenerator(NCReport *report,
                                         ReportInformationSource *informationSource,
                                         const QString &sectionId, QObject *parent);
    ~VlfPatternTestResultSectionGenerator() override;

    QString getTitle() const override;

protected:
    bool generateDetail() override;
    void clearRows() override;

private:
    VlfPatternTestResultDataSource *dataSource;
    QStringList regionsOfInterest;
};

} // namespace ReportGeneration::Generators
