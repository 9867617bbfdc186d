#pragma once

#include <SeriesDataProvider/utils/CurveProviderSupport.h>

#include <Utilities/Diagrams/SeriesDataProvider/utils/SeriesCurveDataProvider.h>
#include <Utilities/NotificationWrapper.h>

#include <QObject>
#include <QStringList>

namespace SeriesDataProvider {

// The samples of a shot's channel, point i = (i, sample i), optionally corrected. Created as
// "dacrawdata" it draws the newest element of a raw-data entry and follows every added one;
// created as "dacshotdata" it draws the element whose uuid the attribute at
// "shot_selection_path" holds.
class DacRawDataProvider
    : public QObject,
      public Utilities::Diagrams::SeriesDataProvider::utils::SeriesCurveDataProvider
{
    Q_OBJECT

public:
    explicit DacRawDataProvider(const QString &name);
    ~DacRawDataProvider() override;

    // False when the options are incomplete for the mode or the name is no mode's.
    bool initializeProvider(const QMap<QString, QVariant> &options) override;
    bool isValid() const override;
    quint64 getLastDataTimeStamp() const override;
    // The region is not used.
    int getDataSamples(QVector<double> &samples,
                       const Shared::Diagrams::QwtRegion &regionOfInterest) const override;
    QPointF readSamplePoint(const int &index, const QVector<double> &samples) override;

public Q_SLOTS:
    virtual void onNewDataElementReceived(const QString &uuid);
    virtual void onDataElementUpdateReceived(const QString &uuid);
    // Without a drawn element, the newest one of the entry the monitor has (newly) found.
    void onEntryStatusReceived();
    void refreshShotSelection(const QString &shotUuid);

protected:
    // The drawn element's entry, with the warnings of a missing or foreign value.
    CommonDRELM::DataEntryConstPtr currentEntry() const;

private:
    bool initializeRawDataMode();
    bool initializeShotMode();

    utils::DrawnElement m_element;
    QStringList m_propertyPath;
    Utilities::NotificationWrapper::Ptr m_correctionSwitch;
    bool m_correctionEnabled = false;
    Utilities::NotificationWrapper::Ptr m_shotSelection;
};

} // namespace SeriesDataProvider
