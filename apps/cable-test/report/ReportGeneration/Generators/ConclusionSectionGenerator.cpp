/*
 * Produces a section that consists of a title and the HTML comment of its editor page, with no
 * parameters, data source or plots of its own.
 */
#include "ConclusionSectionGenerator.h"

#include "PDTestResultSectionSupport.h"

#include <QCoreApplication>

namespace ReportGeneration::Generators {

ConclusionSectionGenerator::ConclusionSectionGenerator(NCReport *report,
                                                       ReportInformationSource *informationSource,
                                                       const QString &sectionId, QObject *parent)
    : AbstractSectionGenerator(report, informationSource, sectionId, parent)
{}

ConclusionSectionGenerator::~ConclusionSectionGenerator() = default;

QString ConclusionSectionGenerator::getTitle() const
{
    return QCoreApplication::translate("ReportGeneration::Generators::ConclusionSectionGenerator",
                                       "Conclusion");
}

bool ConclusionSectionGenerator::generateDetail()
{
    // Nothing has to be prepared, so this step cannot fail; the content comes from getComment.
    return true;
}

QString ConclusionSectionGenerator::getComment()
{
    // Without an editor page of the expected type the result is an empty string.
    return ReportDiagrams::EditorCommentHtml(getEditorWidget());
}

} // namespace ReportGeneration::Generators
