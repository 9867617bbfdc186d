#pragma once

#include <SeriesDataProvider/utils/CurveProviderSupport.h>

#include <Shared/ScaleTransform.h>

#include <Utilities/Diagrams/SeriesDataProvider/utils/SeriesCurveDataProvider.h>
#include <Utilities/NotificationWrapper.h>

#include <QObject>

namespace SeriesDataProvider {

// The recorded signal of a TDR calibration ("dactdrdata", "dacanalysistdrdata") or its fitted
// damping curve A e^(-a (i - s)) ("dactdrdampingdata", "dacanalysistdrdampingdata"), scaled by
// "Saturation" / "AbsoluteMaximumValue", over a time axis in microseconds. The live names draw
// the newest calibration of the entry; the analysis names the one whose uuid the attribute at
// "selected_tdr_calibration_uuid" holds.
class DacTdrDataProvider
    : public QObject,
      public Utilities::Diagrams::SeriesDataProvider::utils::SeriesCurveDataProvider
{
    Q_OBJECT

public:
    explicit DacTdrDataProvider(const QString &name);
    ~DacTdrDataProvider() override;

    bool initializeProvider(const QMap<QString, QVariant> &options) override;
    bool isValid() const override;
    quint64 getLastDataTimeStamp() const override;
    int getDataSamples(QVector<double> &samples,
                       const Shared::Diagrams::QwtRegion &regionOfInterest) const override;
    QPointF readSamplePoint(const int &index, const QVector<double> &samples) override;

public Q_SLOTS:
    virtual void onNewDataElementReceived(const QString &uuid);
    virtual void onDataElementUpdateReceived(const QString &uuid);
    void refreshSelection(const QString &uuid);

private:
    bool drawsDampingCurve() const;

    utils::DrawnElement m_element;
    // Published whole: the sample loads read it on worker threads while a refresh changes it.
    utils::Published<Shared::ScaleTransform> m_timeTransform;
    Utilities::NotificationWrapper::Ptr m_calibrationSelection;
};

} // namespace SeriesDataProvider
