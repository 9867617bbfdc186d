#pragma once

#include <QMetaProperty>
#include <QObject>
#include <QPointer>
#include <QVariant>

namespace Bramlet::AppConfig::Backends::utils {

// Stands for one property of a Qt object. It is a child of the object, made in the object's
// thread, so it dies with the object; reads and writes run in the object's thread and wait
// for it there.
class ObjectPropertyWrapper : public QObject
{
    Q_OBJECT

public:
    // Call in the object's thread.
    ObjectPropertyWrapper(QObject *object, const QMetaProperty &property);
    ~ObjectPropertyWrapper() override;

    QString name() const;
    // The property's current value into value, converted to type unless it is 0.
    bool readProperty(const int &type, QVariant &value) const;
    // Converts the value to the property's type and sets it; false when the object is gone,
    // the value does not convert or the property refuses it.
    bool writeProperty(const QVariant &value) const;

private:
    const QMetaProperty m_property;
    const QPointer<QObject> m_object;
};

using ObjectPropertyWrapperPtr = QPointer<ObjectPropertyWrapper>;

} // namespace Bramlet::AppConfig::Backends::utils
