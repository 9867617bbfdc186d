#pragma once

#include "AbstractSectionGenerator.h"

namespace ReportGeneration::Generators {

// The operator's conclusion: only the comment of its editor page.
class ConclusionSectionGenerator : public AbstractSectionGenerator
{
    Q_OBJECT

public:
    ConclusionSectionGenerator(NCReport *report, ReportInformationSource *informationSource,
                               const QString &sectionId, QObject *parent);
    ~ConclusionSectionGenerator() override;

    QString getTitle() const override;

protected:
    bool generateDetail() override;
    QString getComment() override;
};

} // namespace ReportGeneration::Generators
