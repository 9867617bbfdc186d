#pragma once

#include <ReportGeneration/AbstractDataSource.h>
#include <ReportGeneration/Generators/AbstractSectionGenerator.h>

#include <QString>
#include <QStringList>

#include <memory>

namespace Analysis {
class DacTestContent;
}

namespace Bramlet::AppConfig::Interfaces {
class RepositoryInterface;
}

namespace CommonDRELM::Entries::Calibration {
class DacTdrCalibrationV1;
}

class QwtPlot;

namespace Shared::Diagrams::Interfaces {
class DiagramInterface;
}

namespace ReportGeneration {
class ReportDataSourceQwtPlotRenderer;
}

namespace ReportGeneration::Generators {

// The TDR calibration selected in the analysis: the analysed core, the calibration's
// attenuation and relative magnitude, the cable's velocity and the calibration's diagram with
// its length axis fitted to the calibration's samples.
class TDRCalibrationResultSectionGenerator : public AbstractSectionGenerator
{
    Q_OBJECT

public:
    struct TdrCalibrationSourceData
    {
        QString phase;
        QwtPlot *plot = nullptr; // owned by the diagram the section keeps
    };

    class TdrCalibrationDataSource : public AbstractDataSource<TdrCalibrationSourceData>
    {
    public:
        TdrCalibrationDataSource(const QString &sectionId, QObject *parent);
        int columnIndexByName(const QString &column) const override;
        QVariant value(int column, bool *ok = nullptr, int role = -1) const override;
        QVariant value(const QString &column, bool *ok = nullptr, int role = -1) const override;
    };

    TDRCalibrationResultSectionGenerator(NCReport *report,
                                         ReportInformationSource *informationSource,
                                         const QString &sectionId, QObject *parent);
    ~TDRCalibrationResultSectionGenerator() override;

    QString getTitle() const override;

    TdrCalibrationDataSource *getDataSource() const { return dataSource; }

    // "+ 4 dB", "- 12 dB": the attenuation step of the gain index, clamped to the table.
    static QString FormatGain(int gainIndex);

protected:
    bool generateDetail() override;
    QString getComment() override;
    void clearData() override;

private:
    // The stages of the detail: the labelled parameters, then the calibration's diagram with
    // its length axis fitted to the calibration's samples (false without diagram repository).
    void addParameters(
        const Analysis::DacTestContent &content, const QString &coreName,
        const std::shared_ptr<const CommonDRELM::Entries::Calibration::DacTdrCalibrationV1>
            &calibration);
    bool
    addDiagram(const QString &selectionPath,
               const std::shared_ptr<const CommonDRELM::Entries::Calibration::DacTdrCalibrationV1>
                   &calibration,
               double velocity);
    void fitLengthAxis(
        const QString &instanceId,
        const std::shared_ptr<const CommonDRELM::Entries::Calibration::DacTdrCalibrationV1>
            &calibration,
        double velocity);

    ReportDataSourceQwtPlotRenderer *plotRenderer;
    TdrCalibrationDataSource *dataSource;
    // Kept until the next clearData, so that no row or renderer outlives its plot.
    std::shared_ptr<Shared::Diagrams::Interfaces::DiagramInterface> diagram;
    // The axis attributes written for that diagram, removed with it.
    std::shared_ptr<Bramlet::AppConfig::Interfaces::RepositoryInterface> axisConfig;
    QStringList axisAttributes;
};

} // namespace ReportGeneration::Generators
