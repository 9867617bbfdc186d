#pragma once

// The report sections on opened tests of real SQLite measurement files, with the diagram module
// loaded and its creations recorded; the sections' rows read through their data sources.
#include "../LayoutElements/Analysis/Views/AnalysisViewsTestSupport.h"
#include "PdfText.h"

#include <ReportGeneration/ReportInformationSource.h>

#include <NCReport.h>
#include <NCReportDataSource.h>

#include <QBuffer>
#include <QCoreApplication>
#include <QFile>
#include <QJsonDocument>
#include <QJsonObject>
#include <QPointer>
#include <QTemporaryDir>
#include <QUuid>

#include <qwt_plot.h>

#include <memory>

namespace ReportSectionTests {

using namespace AnalysisViewsTests;
using ReportGeneration::ReportInformationSource;
using ReportTests::InOrder;
using ReportTests::PdfText;

// One shot fired on each core, for open().
inline QList<QPair<QString, ShotV1>> ShotsOnCores(const QStringList &cores)
{
    QList<QPair<QString, ShotV1>> shots;
    for (const QString &core : cores) {
        ShotV1 shot;
        shot.set(QStringLiteral("CoreName"), core);
        shots.append({QUuid::createUuid().toString(), shot});
    }
    return shots;
}

class ReportSectionTest : public AnalysisViewsTest
{
protected:
    void TearDown() override
    {
        source.reset();
        // Widgets of released diagrams go before the diagram module.
        QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
        AnalysisViewsTest::TearDown();
    }

    // The information source of the analysis instance, made on first use (after open).
    ReportInformationSource *informationSource()
    {
        if (!source)
            source = std::make_unique<ReportInformationSource>(context, name);
        return source.get();
    }

    // The data source the section owns.
    static NCReportDataSource *dataSourceOf(const QObject &section)
    {
        return section.findChild<NCReportDataSource *>();
    }
    // The column of every row, read by its full name.
    static QVariantList columnOf(const QObject &section, const QString &column)
    {
        NCReportDataSource *rows = dataSourceOf(section);
        QVariantList values;
        for (int row = 0; rows && row < rows->rowCount(); ++row) {
            rows->seek(row);
            values << rows->value(column);
        }
        return values;
    }
    static QStringList textsOf(const QObject &section, const QString &column)
    {
        QStringList texts;
        for (const QVariant &value : columnOf(section, column))
            texts << value.toString();
        return texts;
    }
    static QList<QPointer<QwtPlot>> plotsOf(const QObject &section, const QString &column)
    {
        QList<QPointer<QwtPlot>> plots;
        for (const QVariant &value : columnOf(section, column))
            plots << value.value<QwtPlot *>();
        return plots;
    }
    // The specification folder holding the module's resources less the entry.
    void loadModuleWithout(const QStringList &resources, const QString &entry)
    {
        for (const QString &resource : resources) {
            QFile file(QStringLiteral(":/Diagrams/Pellwick/") + resource);
            ASSERT_TRUE(file.open(QIODevice::ReadOnly)) << resource.toStdString();
            QJsonObject all = QJsonDocument::fromJson(file.readAll()).object();
            all.remove(entry);
            QFile copy(specifications.filePath(resource));
            ASSERT_TRUE(copy.open(QIODevice::WriteOnly));
            copy.write(QJsonDocument(all).toJson());
        }
        ASSERT_NO_FATAL_FAILURE(loadViewsModule(specifications.path()));
    }
    // Sets the template from the text.
    void useTemplate(const QByteArray &text)
    {
        QBuffer definition;
        definition.setData(text);
        definition.open(QIODevice::ReadOnly);
        report.setReportDefinition(definition);
        ASSERT_FALSE(report.hasError()) << report.lastErrorMsg().toStdString();
    }

    QTemporaryDir specifications;
    NCReport report;
    std::unique_ptr<ReportInformationSource> source;
};

} // namespace ReportSectionTests
