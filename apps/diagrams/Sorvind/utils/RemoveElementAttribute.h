#pragma once

#include "utils/ElementRequestAnswer.h"

#include <Bramlet/AppConfig/Interfaces/CustomAttributeDataInterface.h>

#include <QObject>
#include <QString>
#include <QVariant>

namespace utils {

// The object behind a diagram's "remove" attribute: written uuids (separated by white space)
// become a removeElementRequested signal, reads give the diagram's last answer.
class RemoveElementAttribute : public QObject,
                               public Bramlet::AppConfig::Interfaces::CustomAttributeDataInterface
{
    Q_OBJECT
    Q_INTERFACES(Bramlet::AppConfig::Interfaces::CustomAttributeDataInterface)

public:
    explicit RemoveElementAttribute(QObject *parent = nullptr);
    ~RemoveElementAttribute() override;

    bool read(const QVariant &stored, QVariant &value) const override;
    bool write(QVariant &stored, const QVariant &value) const override;

public Q_SLOTS:
    void onReadValueChanged(const QString &obj);

Q_SIGNALS:
    void removeElementRequested(const QVariant &uuid) const;

private:
    ElementRequestAnswer m_answer;
};

} // namespace utils
