#pragma once

#include <ReportGeneration/AbstractDataSource.h>
#include <ReportGeneration/Generators/AbstractSectionGenerator.h>

#include <QPointer>
#include <QString>

#include <memory>

class QStandardItemModel;
class QTableView;
class QWidget;

namespace ReportGeneration {
class ReportDataSourceWidgetRenderer;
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
    ReportDataSourceWidgetRenderer *widgetRenderer;
    QTableView *tableView;
    TestSetupDataSource *dataSource;
    // The model of the last run; it stays until the next run replaces it.
    std::unique_ptr<QStandardItemModel> cableModel;
};

} // namespace ReportGeneration::Generators
