#pragma once

#include "AbstractSectionGenerator.h"
#include "PDTestResultSectionSupport.h"

#include <QString>

namespace ReportGeneration::Generators {

struct AppendixSourceData
{
    QString description;
    ReportDiagrams::DiagramPtr plot;
};

// The fixed appendix: recommendations for the PD test of distribution cables and the texts of
// the table of reference critical values.
class AppendixSectionGenerator : public AbstractSectionGenerator
{
    Q_OBJECT

public:
    class AppendixDataSource : public ReportDiagrams::ColumnsDataSource<AppendixSourceData>
    {
    public:
        AppendixDataSource(const QString &sectionId, QObject *parent);

    protected:
        QVariant readColumn(const AppendixSourceData &row, int column, bool *ok) const override;
    };

    AppendixSectionGenerator(NCReport *report, ReportInformationSource *informationSource,
                             const QString &sectionId, QObject *parent);
    ~AppendixSectionGenerator() override;

    QString getTitle() const override;

protected:
    bool generateDetail() override;
    void clearData() override;

private:
    AppendixDataSource *dataSource;
};

} // namespace ReportGeneration::Generators
