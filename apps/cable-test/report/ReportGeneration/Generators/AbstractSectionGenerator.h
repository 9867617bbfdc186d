#pragma once

#include <QObject>
#include <QString>
#include <QStringList>

class NCReport;
class NCReportDataSource;
class NCReportGraphRenderer;
class QWidget;

namespace ReportGeneration {
class ReportDataSourceQwtPlotRenderer;
class ReportDataSourceWidgetRenderer;
class ReportInformationSource;
} // namespace ReportGeneration

namespace ReportGeneration::Generators {

// One section of a report: its editor page, and per generation its parameters, renderers and
// data source, handed to the report object in the phases header, detail and footer.
class AbstractSectionGenerator : public QObject
{
    Q_OBJECT

public:
    AbstractSectionGenerator(NCReport *report, ReportInformationSource *informationSource,
                             const QString &sectionId, QObject *parent);
    ~AbstractSectionGenerator() override;

    // Clears the section's data, then runs the phases; the first that fails is logged with the
    // report's last error and ends the section.
    bool generate();
    // The section's editor page, made on the first call.
    QWidget *getEditorWidget();

    virtual QString getTitle() const = 0;

protected:
    virtual QWidget *createEditorWidget();
    virtual bool generateHeader();
    virtual bool generateDetail();
    // Adds the comment parameter (section id + "Comment"), also when the comment is empty.
    virtual bool generateFooter();
    virtual QString getComment();
    virtual void clearData();

    QString getSectionId() const { return sectionId; }
    NCReport *getReport() const { return report; }
    ReportInformationSource *getInformationSource() const { return informationSource; }
    // Names the renderer section id + suffix and hands it to the report; the section keeps it.
    void registerRenderer(NCReportGraphRenderer *renderer, const QString &suffix);
    // The same for a renderer that follows the current row of the data source.
    void registerPlotRenderer(ReportDataSourceQwtPlotRenderer *renderer,
                              NCReportDataSource *dataSource, const QString &suffix);
    void registerWidgetRenderer(ReportDataSourceWidgetRenderer *renderer,
                                NCReportDataSource *dataSource, const QString &suffix);
    // "L1", and "L2", "L3" when the analysed test's cable is a multi-core cable.
    QStringList getPhaseNames() const;

private:
    QString sectionId;
    NCReport *report;
    ReportInformationSource *informationSource;
    QWidget *editorWidget = nullptr;
};

} // namespace ReportGeneration::Generators
