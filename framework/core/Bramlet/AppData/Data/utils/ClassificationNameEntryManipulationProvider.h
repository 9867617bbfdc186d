#pragma once

#include <Bramlet/AppData/Interfaces/DataEntryInterface.h>
#include <Bramlet/AppData/Interfaces/DataEntryManipulationInterface.h>

#include <QList>
#include <QPair>

namespace Bramlet::AppData::Data::utils {

// The manipulation interface of a classification-name entry: forwards each call to one of the
// entries that its link attribute names, found anew on every call. Appends go to the first.
class ClassificationNameEntryManipulationProvider
    : public Interfaces::DataEntryManipulationInterface
{
public:
    using Member = QPair<QString, std::shared_ptr<Interfaces::DataEntryInterface>>;

    explicit ClassificationNameEntryManipulationProvider(const QString &linkPath);
    ~ClassificationNameEntryManipulationProvider() override;

    QString appendDataElement(const quint64 &timestamp, const ElementDataType &type,
                              const QVariant &value, const Notification::CreatePoint &point,
                              quint64 *index = nullptr) override;
    bool changeDataElementActivationByUuid(const QString &uuid, const bool &active) override;
    bool changeDataElementActivationByIndex(const quint64 &index, const bool &active) override;
    bool readDataElementValueByUuid(const QString &uuid, QVariant &value) const override;
    bool writeDataElementValueByUuid(const QString &uuid, const ElementDataType &type,
                                     const QVariant &value) override;
    bool readDataElementValueByIndex(const quint64 &index, QVariant &value) const override;
    bool writeDataElementValueByIndex(const quint64 &index, const ElementDataType &type,
                                      const QVariant &value) override;

    // The linked entries in link order, each with its node id.
    QList<Member> getMembers() const;

private:
    // The member holding the element at the index across all members, and the index within it.
    std::shared_ptr<Interfaces::DataEntryInterface> memberByIndex(quint64 &index) const;
    std::shared_ptr<Interfaces::DataEntryInterface> memberByUuid(const QString &uuid) const;

    const QString m_linkPath;
};

} // namespace Bramlet::AppData::Data::utils
