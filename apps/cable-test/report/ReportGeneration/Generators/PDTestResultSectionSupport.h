#pragma once

#include "AbstractSectionGenerator.h"

#include <ReportGeneration/AbstractDataSource.h>

#include <QMap>
#include <QString>
#include <QStringList>
#include <QVariant>

#include <memory>
#include <vector>

class NCReport;
class QwtPlot;

namespace Analysis {
class DacAnalysisContextVisitor;
}

namespace Shared::Diagrams::Interfaces {
class DiagramInterface;
class DiagramRepositoryInterface;
} // namespace Shared::Diagrams::Interfaces

namespace ReportGeneration {
class ReportInformationSource;
}

// What the diagram sections of a report share: the diagram repository, the diagrams they create
// and style for printing, the analysis areas of the pattern views and the data sources that read
// their columns by name.
namespace ReportGeneration::Generators::ReportDiagrams {

using DiagramPtr = std::shared_ptr<Shared::Diagrams::Interfaces::DiagramInterface>;
using RepositoryPtr = std::shared_ptr<Shared::Diagrams::Interfaces::DiagramRepositoryInterface>;

// The repository of the source's context. available is false while the diagram module has not
// published it; repository may still be null when it is available.
struct Repository
{
    bool available = false;
    RepositoryPtr repository;
};
Repository FindRepository(const ReportInformationSource &source);

// The placeholder pair that switches off the self-refreshing series of a report diagram.
QMap<QString, QString> DirectRefreshOff();

// A new diagram of the specification; null when the repository does not know it or makes none.
DiagramPtr CreateDiagram(const RepositoryPtr &repository, const QString &specificationId,
                         const QString &instanceId, const QMap<QString, QString> &placeholders);

// White, auto-filled background and the suite's global style sheet.
void StylePlot(QwtPlot *plot, const ReportInformationSource &source);

// "Analysis area from ..." with the four rulers of the two phase bands of the analysis, read
// modulo 360 with the sign of the stored value. A ruler not stored reads as the DAC pattern's
// default position of its band from the repository's specification, else as 0. Translated in
// the context.
QString AnalysisAreaText(const char *context, const Analysis::DacAnalysisContextVisitor &visitor,
                         const RepositoryPtr &repository);
// Adds the section's "RegionsOfInterest" parameter: the analysis-area line, as the lines of the
// parameter. Added again once the pattern diagrams exist, since they create the band attributes
// they show.
QStringList AddRegionsOfInterest(NCReport *report, const QString &sectionId, const char *context,
                                 const Analysis::DacAnalysisContextVisitor &visitor,
                                 const RepositoryPtr &repository);
// The placeholders of a pattern diagram of the analysed test; the test identifier empty without
// analysis context.
QMap<QString, QString> PatternPlaceholders(const Analysis::DacAnalysisContextVisitor &visitor);
// The core selected in the analysis; empty when none is stored.
QString SelectedCoreName(const Analysis::DacAnalysisContextVisitor &visitor);

// The diagram's plot as a column value; clears ok and gives an invalid value without a diagram.
QVariant DiagramPlotValue(const DiagramPtr &diagram, bool *ok);
// The comment typed into the section's editor page, as HTML.
QString EditorCommentHtml(QWidget *editorPage);

// Rows of a section read by column name (section id + column) or index.
template<typename Row> class ColumnsDataSource : public AbstractDataSource<Row>
{
public:
    ColumnsDataSource(const QString &sectionId, const QStringList &columns, QObject *parent)
        : AbstractDataSource<Row>(sectionId, parent)
    {
        for (const QString &column : columns)
            columnNames << sectionId + column;
    }

    int columnIndexByName(const QString &column) const override
    {
        return columnNames.indexOf(column);
    }
    QVariant value(const QString &column, bool *ok, int role) const override
    {
        return value(columnIndexByName(column), ok, role);
    }
    QVariant value(int column, bool *ok, int) const override
    {
        if (ok)
            *ok = column >= 0 && column < columnNames.size();
        if (column < 0 || column >= columnNames.size())
            return QVariant();
        return readColumn(this->currentData(), column, ok);
    }

protected:
    // Column index within the columns given; ok is set already and may be cleared.
    virtual QVariant readColumn(const Row &row, int column, bool *ok) const = 0;

private:
    QStringList columnNames;
};

// A section whose rows show plots: its plot renderer, the diagrams it keeps until its next
// clearData (so that no row or renderer outlives a plot) and the comment of its editor page.
class DiagramSectionGenerator : public AbstractSectionGenerator
{
public:
    DiagramSectionGenerator(NCReport *report, ReportInformationSource *informationSource,
                            const QString &sectionId, QObject *parent);
    ~DiagramSectionGenerator() override;

protected:
    QString getComment() override;
    // Empties the renderer's plots and the rows, then lets the kept diagrams go.
    void clearData() override;
    virtual void clearRows() = 0;
    void keepDiagram(const DiagramPtr &diagram) { diagrams.push_back(diagram); }

    ReportDataSourceQwtPlotRenderer *plotRenderer;

private:
    std::vector<DiagramPtr> diagrams;
};

} // namespace ReportGeneration::Generators::ReportDiagrams
