#include "ConclusionSectionGenerator.h"

#include "PDTestResultSectionSupport.h"

#include <NCReport.h>

#include <QCoreApplication>
#include <QTextDocumentFragment>

namespace ReportGeneration::Generators {

ConclusionSectionGenerator::ConclusionDataSource::ConclusionDataSource(const QString &sectionId,
                                                                       QObject *parent)
    : ColumnsDataSource(sectionId, {QStringLiteral("Comment")}, parent)
{}

QVariant ConclusionSectionGenerator::ConclusionDataSource::readColumn(const QString &row, int,
                                                                      bool *) const
{
    return row;
}

ConclusionSectionGenerator::ConclusionSectionGenerator(NCReport *report,
                                                       ReportInformationSource *informationSource,
                                                       const QString &sectionId, QObject *parent)
    : AbstractSectionGenerator(report, informationSource, sectionId, parent)
    , dataSource(new ConclusionDataSource(sectionId, this))
{}

ConclusionSectionGenerator::~ConclusionSectionGenerator()
{
    delete dataSource;
}

QString ConclusionSectionGenerator::getTitle() const
{
    return QCoreApplication::translate("ReportGeneration::Generators::ConclusionSectionGenerator",
                                       "Conclusion");
}

bool ConclusionSectionGenerator::generateDetail()
{
    dataSource->setID(getSectionId() + QStringLiteral("DS"));
    const QString comment = getComment();
    if (!QTextDocumentFragment::fromHtml(comment).toPlainText().trimmed().isEmpty())
        dataSource->rows.append(comment);
    getReport()->addCustomDataSource(dataSource);
    return !getReport()->hasError();
}

void ConclusionSectionGenerator::clearData()
{
    dataSource->rows.clear();
}

QString ConclusionSectionGenerator::getComment()
{
    return ReportDiagrams::EditorCommentHtml(getEditorWidget());
}

} // namespace ReportGeneration::Generators
