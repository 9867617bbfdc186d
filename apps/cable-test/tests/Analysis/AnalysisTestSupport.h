#pragma once

// Repositories of the framework core for the analysis tests, and reads of the entries the
// analysis writes.
#include "../PellwickTestSupport.h"

#include <CommonDRELM/DAC/DataEntryLookup.h>

#include <Bramlet/AppData/Interfaces/DataElementInterface.h>
#include <Bramlet/AppData/Interfaces/DataElementQueryInterface.h>
#include <Bramlet/AppData/Interfaces/DataEntryInterface.h>
#include <Bramlet/AppData/Interfaces/DataEntryManipulationInterface.h>
#include <Bramlet/AppData/Interfaces/DataEntryQueryInterface.h>
#include <Bramlet/AppData/Interfaces/RepositoryDataEntryInterface.h>
#include <Bramlet/AppData/Interfaces/RepositoryInterface.h>

#include <Analysis/DacTestInformation.h>
#include <Analysis/utils/StorageEntryHelpers.h>

#include <Catalog/DacCatalogStorage.h>

#include <CommonDRELM/Entries/Cable/CableCoreV1.h>
#include <CommonDRELM/Entries/Cable/CableJointV1.h>
#include <CommonDRELM/Entries/Cable/CableV1.h>
#include <CommonDRELM/Entries/Results/Space2D/DacRawDataV1.h>
#include <CommonDRELM/Entries/Results/Space2D/SampleInformationV1.h>
#include <CommonDRELM/Entries/Test/ShotV1.h>
#include <CommonDRELM/Entries/Test/TestV1.h>

#include <Bramlet/AppData/Interfaces/RepositoryStorageInterface.h>
#include <Bramlet/AppData/Interfaces/StorageInterface.h>
#include <Bramlet/AppData/Storages/StorageCreateData.h>

#include <Utilities/CoreLibrary.h>

#include <Testing/Repositories.h>
#include <Testing/SyntheticShots.h>

#include <QDateTime>

namespace AnalysisTests {

using EntryPtr = std::shared_ptr<Bramlet::AppData::Interfaces::DataEntryInterface>;
using PellwickTests::AppConfig;
using ElementPtr = std::shared_ptr<Bramlet::AppData::Interfaces::DataElementInterface>;

using Testing::AppData;

inline QList<ElementPtr> Elements(const EntryPtr &entry)
{
    using Query = Bramlet::AppData::Interfaces::DataEntryQueryInterface;
    return entry ? entry->getQueryInterface()->getDataElements(
                       Bramlet::AppData::AllElements,
                       Query::PostProcessor(Query::PassThroughFilter()))
                 : QList<ElementPtr>();
}

template<typename T> T ValueOf(const ElementPtr &element)
{
    const auto value = element ? element->getQueryInterface()->getParsedData() : nullptr;
    return value ? value->value<T>() : T();
}

// A volatile entry of T's class outside any storage with one element of the value; the
// element's uuid.
template<typename T>
QString AppendVolatile(const QString &name, const T &value, EntryPtr *entry = nullptr)
{
    const EntryPtr created = CommonDRELM::DAC::utils::CreateDataEntryWithFullInformation(
        T::Category(), Bramlet::AppData::CategoryType(1),
        QStringLiteral("%1_%2").arg(T::Category(), T::Version()), name, QString(),
        Bramlet::AppData::PersistenceType(2), 0);
    if (entry)
        *entry = created;
    return created ? created->getManipulationInterface()->appendDataElement(
                         quint64(QDateTime::currentMSecsSinceEpoch()), Bramlet::AppData::parsed,
                         QVariant::fromValue(value), Bramlet::Notification::PostCreate)
                   : QString();
}

// A SQLite storage (a measurement file) at the path, made when missing; null when it cannot be
// opened. Its name is the one the main program gives the file. With LoadNoData its entries stay
// in the file until they are asked for.
inline std::shared_ptr<Bramlet::AppData::Interfaces::StorageInterface>
CreateMeasurementStorage(const QString &file,
                         const Bramlet::AppData::LoadDataHint &hint = Bramlet::AppData::LoadData)
{
    Bramlet::AppData::Storages::StorageConnectionOptions options;
    options.connectionMode = Bramlet::AppData::Storages::Create;
    options.loadDataHint = hint;
    options.connectionData = Catalog::DacCatalogStorage::StorageUrl(file).path(QUrl::FullyDecoded);
    const QString name = Catalog::DacCatalogStorage::StorageName(file);
    if (!AppData()->getStorageInterface()->createStorage(
            QStringLiteral("sqlite"), name, options, Bramlet::Notification::PostCreate, QString()))
        return nullptr;
    return AppData()->getStorageInterface()->getStorage(name);
}

// A cable of the length with one core per list of joint offsets.
inline CommonDRELM::Entries::Cable::CableV1
CableWithJoints(const double length, const QList<QList<double>> &offsetsPerCore)
{
    using CommonDRELM::Entries::Cable::CableCoreV1;
    using CommonDRELM::Entries::Cable::CableJointV1;
    QList<CableCoreV1> cores;
    for (const QList<double> &offsets : offsetsPerCore) {
        QList<CableJointV1> joints;
        for (const double offset : offsets) {
            CableJointV1 joint;
            joint.set(QStringLiteral("Offset"), offset);
            joints << joint;
        }
        CableCoreV1 core;
        core.set(QStringLiteral("Joints"), QVariant::fromValue(joints));
        cores << core;
    }
    CommonDRELM::Entries::Cable::CableV1 cable;
    cable.set(QStringLiteral("Length"), length);
    cable.set(QStringLiteral("Cores"), QVariant::fromValue(cores));
    return cable;
}

// Stores the test in the storage; the information that names it, incomplete when it cannot be
// stored.
inline Analysis::DacTestInformation
StoreTest(const std::shared_ptr<Bramlet::AppData::Interfaces::StorageInterface> &storage,
          const CommonDRELM::Entries::Test::TestV1 &test)
{
    const QString testUuid = Analysis::utils::appendEntryElement(storage, test);
    const EntryPtr testEntry =
        Analysis::utils::getOrCreateStorageEntry<CommonDRELM::Entries::Test::TestV1>(
            AppData(), storage, 0, Bramlet::AppData::LoadNoData);
    if (!testEntry)
        return {};
    return Analysis::DacTestInformation(storage->getName(), testEntry->getUuid(), testUuid,
                                        std::make_shared<CommonDRELM::Entries::Test::TestV1>(test));
}

// A shot at 105 MHz whose PD channel holds single-sample-wide pulses (with half-height flanks)
// of the given levels.
inline CommonDRELM::Entries::Test::ShotV1 PulseShot(const QVector<QPair<int, qint32>> &pulses,
                                                    const int count = 4000)
{
    Testing::SyntheticShotSpec spec;
    spec.sampleRate = 105e6;
    spec.samples = quint64(count);
    CommonDRELM::Entries::Test::ShotV1 shot = Testing::MakeSyntheticShot(spec);
    QVector<qint32> values(count, 0);
    for (const auto &[position, level] : pulses) {
        values[position - 1] = level / 2;
        values[position] = level;
        values[position + 1] = level / 2;
    }
    CommonDRELM::Entries::Results::Space2D::SampleInformationV1 samples;
    samples.setSampleData(values);
    auto rawData = shot.get(QStringLiteral("RawData"))
                       .value<CommonDRELM::Entries::Results::Space2D::DacRawDataV1>();
    rawData.set(QStringLiteral("SamplesPd"), QVariant::fromValue(samples));
    shot.set(QStringLiteral("RawData"), QVariant::fromValue(rawData));
    return shot;
}

} // namespace AnalysisTests
