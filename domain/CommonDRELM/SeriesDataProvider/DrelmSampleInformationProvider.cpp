#include "CommonDRELM/SeriesDataProvider/DrelmSampleInformationProvider.h"

#include <CommonDRELM/DataEntryProperty.h>
#include <CommonDRELM/Entries/Results/Space2D/SampleInformationV1.h>
#include <CommonDRELM/Entries/Results/Space2D/SampleInformationV2.h>

namespace CommonDRELM::SeriesDataProvider {
namespace {

// The samples of a record of that version; false when the value holds none.
template<typename Record>
bool SampleInformationSamples(const QVariant &value,
                              QVector<Entries::Results::Space2D::SampleData> &samples)
{
    if (!value.canConvert<Record>())
        return false;
    if (!value.value<Record>().getSampleData(samples))
        samples.clear();
    return true;
}

} // namespace

DrelmSampleInformationProvider::DrelmSampleInformationProvider(const QString &source)
    : QObject(nullptr), SeriesCurveDataProvider(source, true)
{}

DrelmSampleInformationProvider::~DrelmSampleInformationProvider() = default;

bool DrelmSampleInformationProvider::initializeProvider(const QMap<QString, QVariant> &options)
{
    m_follower.stop();
    m_propertyPath.clear();
    setOptions(options);
    const QString propertyName = GetStringOption(*this, QStringLiteral("property_name"));
    if (propertyName.isEmpty() || !m_follower.follow(*this, false))
        return false;
    m_follower.showNewestActiveElement();
    m_propertyPath = QStringList{propertyName};
    m_follower.connectSlots(this, &DrelmSampleInformationProvider::onNewDataElementReceived,
                            &DrelmSampleInformationProvider::onDataElementUpdateReceived);
    return true;
}

bool DrelmSampleInformationProvider::isValid() const
{
    return bool(m_follower.current());
}

quint64 DrelmSampleInformationProvider::getLastDataTimeStamp() const
{
    return m_follower.timeStamp();
}

int DrelmSampleInformationProvider::getDataSamples(QVector<double> &samples,
                                                   const Shared::Diagrams::QwtRegion &) const
{
    samples.clear();
    if (!isValid())
        return 0;
    const DataEntryConstPtr entry = m_follower.currentEntry(
        "DrelmSampleInformationProvider::getDataSamples() retrieve nullptr data for element uuid=",
        "DrelmSampleInformationProvider::getDataSamples() retrieved invalid "
        "CommonDRELM::DataEntryConstPtr from ");
    DataEntryProperty property;
    if (!entry || !entry->findNestedProperty(m_propertyPath, property))
        return 0;
    QVector<Entries::Results::Space2D::SampleData> records;
    const QVariant value = property.getValue();
    if (!SampleInformationSamples<Entries::Results::Space2D::SampleInformationV1>(value, records))
        SampleInformationSamples<Entries::Results::Space2D::SampleInformationV2>(value, records);
    samples.resize(records.size());
    for (int index = 0; index < records.size(); ++index)
        samples[index] = records.at(index).value;
    return samples.size();
}

QPointF DrelmSampleInformationProvider::readSamplePoint(const int &index,
                                                        const QVector<double> &samples)
{
    if (index < 0 || index >= samples.size())
        return QPointF(0.0, 0.0);
    return QPointF(index, samples.at(index));
}

void DrelmSampleInformationProvider::onNewDataElementReceived(const QString &uuid)
{
    if (m_follower.showAddedElement(uuid))
        triggerRefresh();
}

void DrelmSampleInformationProvider::onDataElementUpdateReceived(const QString &uuid)
{
    m_follower.adoptUpdatedElement(uuid);
    if (m_follower.isCurrent(uuid))
        triggerRefresh();
}

} // namespace CommonDRELM::SeriesDataProvider
