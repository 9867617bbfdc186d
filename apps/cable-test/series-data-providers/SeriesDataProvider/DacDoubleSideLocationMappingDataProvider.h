#pragma once

#include <Utilities/DataEntryMonitor.h>
#include <Utilities/Diagrams/SeriesDataProvider/utils/SeriesCurveDataProvider.h>

#include <QHash>
#include <QMutex>
#include <QObject>
#include <QStringList>

namespace SeriesDataProvider {

// The located discharges of one side of a double-sided test as dots (distance, charge): the
// newest element (x0, y0, x1, y1, ...) of every data entry that an active element of the shared
// source entry lists for the side "double_side_location_mapping_source_type"; an inactive
// element takes its entries away again.
class DacDoubleSideLocationMappingDataProvider
    : public QObject,
      public Utilities::Diagrams::SeriesDataProvider::utils::SeriesCurveDataProvider
{
    Q_OBJECT

public:
    explicit DacDoubleSideLocationMappingDataProvider(const QString &name);
    ~DacDoubleSideLocationMappingDataProvider() override;

    // False when the shared source entry cannot be had.
    bool initializeProvider(const QMap<QString, QVariant> &options) override;
    bool isValid() const override;
    quint64 getLastDataTimeStamp() const override;
    // The number of points: half the number of values.
    int getDataSamples(QVector<double> &samples,
                       const Shared::Diagrams::QwtRegion &regionOfInterest) const override;
    QPointF readSamplePoint(const int &index, const QVector<double> &samples) override;

public Q_SLOTS:
    void onSourceElementsUpdated(const QString &uuid);
    void onAddRequest(const QStringList &dataEntryUuids);
    void onRemoveRequest(const QStringList &dataEntryUuids);
    void onElementRefresh(const QString &entryUuid, const QString &elementUuid);

private:
    struct SourceRecord
    {
        // Empty for the newest element.
        QString elementUuid;
        Utilities::DataEntryMonitor::Ptr monitor;
    };

    void applySourceElement(
        const std::shared_ptr<const Bramlet::AppData::Interfaces::DataElementInterface> &element);

    Utilities::DataEntryMonitor::Ptr m_sourceMonitor;
    mutable QMutex m_sourceLock;
    QHash<QString, SourceRecord> m_sources;
    QString m_sourceType;
};

} // namespace SeriesDataProvider
