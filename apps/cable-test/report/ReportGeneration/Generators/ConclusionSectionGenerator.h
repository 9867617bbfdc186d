#pragma once

#include "AbstractSectionGenerator.h"
#include "PDTestResultSectionSupport.h"

namespace ReportGeneration::Generators {

// The operator's conclusion: only the comment of its editor page. Its data source has one row
// while there is a comment and none without, so that the report leaves an empty conclusion out
// instead of a page that holds only the heading.
class ConclusionSectionGenerator : public AbstractSectionGenerator
{
    Q_OBJECT

public:
    class ConclusionDataSource : public ReportDiagrams::ColumnsDataSource<QString>
    {
    public:
        ConclusionDataSource(const QString &sectionId, QObject *parent);

    protected:
        QVariant readColumn(const QString &row, int column, bool *ok) const override;
    };

    ConclusionSectionGenerator(NCReport *report, ReportInformationSource *informationSource,
                               const QString &sectionId, QObject *parent);
    ~ConclusionSectionGenerator() override;

    QString getTitle() const override;

protected:
    bool generateDetail() override;
    QString getComment() override;
    void clearData() override;

private:
    ConclusionDataSource *dataSource;
};

} // namespace ReportGeneration::Generators
