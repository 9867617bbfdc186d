#pragma once

#include <ReportGeneration/AbstractDataSource.h>
#include <ReportGeneration/Generators/AbstractSectionGenerator.h>

#include <Shared/GuiContexts/ReaderInterface.h>

#include <QPointer>
#include <QString>

#include <memory>

class QStandardItemModel;
class QTableView;
class QWidget;

namespace ReportGeneration {
class ReportDataSourceWidgetRenderer;
}
namespace Analysis {
class DacAnalysisContext;
class DacAnalysisContextVisitor;
class DacTestContent;
class DacTestDataInformation;
} // namespace Analysis
namespace CommonDRELM::Entries::Cable {
class CableV1;
}

namespace ReportGeneration::Generators {

// The first section of every report: when, for whom, where and by whom the test was made, what
// was tested and how much was measured, and one drawing per cable core.
class TestSetupSectionGenerator : public AbstractSectionGenerator
{
    Q_OBJECT

public:
    struct TestSetupSourceData
    {
        QString coreName;
        QWidget *widget = nullptr; // owned by the widget renderer
    };

    // Rows of core name and core drawing; columns section id + "CablePhase" and + "Widget".
    class TestSetupDataSource : public AbstractDataSource<TestSetupSourceData>
    {
    public:
        TestSetupDataSource(const QString &sectionId, QObject *parent);
        int columnIndexByName(const QString &column) const override;
        QVariant value(int column, bool *ok = nullptr, int role = -1) const override;
        QVariant value(const QString &column, bool *ok = nullptr, int role = -1) const override;
    };

    TestSetupSectionGenerator(NCReport *report, ReportInformationSource *informationSource,
                              const QString &sectionId, QObject *parent);
    ~TestSetupSectionGenerator() override;

    QString getTitle() const override;

    TestSetupDataSource *getDataSource() const { return dataSource; }
    QTableView *getTableView() const { return tableView; }

    // "n/a" without a span; otherwise hours (not wrapped at a day), minutes and seconds.
    static QString FormatDuration(qint64 seconds);

protected:
    bool generateDetail() override;
    QString getComment() override;

private:
    // The stages of a run: who, where and when; what was measured; the cable, its table and one
    // drawing per core.
    void addParameter(const char *suffix, const QString &text);
    void addPartyParameters(const Analysis::DacTestContent &content);
    void addMeasuredParameters(const Analysis::DacAnalysisContext &analysis,
                               const Analysis::DacAnalysisContextVisitor &visitor,
                               const Analysis::DacTestContent &content);
    // Adds the shot count (the duration for VLF); the note on a default inductance, if any.
    QString addShotCountParameter(const Analysis::DacTestDataInformation &data);
    // Adds the length, topology and U0; the length.
    double addCableParameters(const CommonDRELM::Entries::Cable::CableV1 &cable,
                              const Shared::GuiContexts::ReaderInterface::ConstPtr &context);
    void addCableTable(const CommonDRELM::Entries::Cable::CableV1 &cable);
    void addCoreDrawings(const CommonDRELM::Entries::Cable::CableV1 &cable, double cableLength,
                         const Shared::GuiContexts::ReaderInterface::ConstPtr &analysisContext);

    ReportDataSourceWidgetRenderer *widgetRenderer;
    QTableView *tableView;
    TestSetupDataSource *dataSource;
    // The model of the last run; it stays until the next run replaces it.
    std::unique_ptr<QStandardItemModel> cableModel;
};

} // namespace ReportGeneration::Generators
