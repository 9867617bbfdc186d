/*
 * Gives access to one property of another object across threads. A write is checked on the calling
 * thread, then sent as a signal to the wrapper's own slot, which Qt queues when the caller is in
 * another thread. Setting the parent takes the same route.
 */
#include "MetaPropertyWrapper.h"

#include <QCoreApplication>
#include <QDynamicPropertyChangeEvent>
#include <QThread>

namespace Shared {

MetaPropertyWrapper::MetaPropertyWrapper(QObject *parent)
{
    settleInGuiThread(parent);
}

MetaPropertyWrapper::MetaPropertyWrapper(QObject *parent, const QMetaProperty &property,
                                         QObject *object)
    : m_property(property), m_object(object)
{
    connect(this, &MetaPropertyWrapper::propertyWriteRequest, this,
            &MetaPropertyWrapper::onPropertyWriteRequest);
    settleInGuiThread(parent);
}

// Builds a new wrapper on the same property; connections and event filters set up on the other one
// are not taken over.
MetaPropertyWrapper::MetaPropertyWrapper(const MetaPropertyWrapper &other)
    : MetaPropertyWrapper(other.parent(), other.m_property, other.m_object)
{}

MetaPropertyWrapper::~MetaPropertyWrapper() = default;

QString MetaPropertyWrapper::name() const
{
    return QString::fromLatin1(m_property.name());
}

bool MetaPropertyWrapper::readProperty(const QMetaType::Type &type, QVariant &result) const
{
    const QObject *object = m_object.data();
    if (!object)
        return false;
    result = m_property.read(object);
    if (type == QMetaType::UnknownType)
        return true;
    // On failure the result has already been overwritten, so callers must not rely on its old
    // value.
    return result.convert(type);
}

bool MetaPropertyWrapper::writeProperty(const QVariant &value) const
{
    // Tests only whether the types can convert: text "abc" passes for an int property, and the
    // slot then drops it. True therefore means handed over, not written.
    if (!m_object || !value.canConvert(m_property.userType()))
        return false;
    Q_EMIT propertyWriteRequest(value);
    return true;
}

QMetaProperty MetaPropertyWrapper::property() const
{
    return m_property;
}

QObject *MetaPropertyWrapper::object() const
{
    return m_object.data();
}

bool MetaPropertyWrapper::eventFilter(QObject *watched, QEvent *event)
{
    // Only dynamic properties send this event; the names are compared by content.
    if (watched && watched == m_object && event->type() == QEvent::DynamicPropertyChange &&
        static_cast<QDynamicPropertyChangeEvent *>(event)->propertyName() == m_property.name())
        Q_EMIT propertyChanged(m_property.read(watched));
    return false;
}

void MetaPropertyWrapper::onPropertyWriteRequest(const QVariant &value)
{
    // The object may have died while the request was queued, so it is looked up again.
    QObject *object = m_object.data();
    if (!object)
        return;
    QVariant converted = value;
    if (converted.convert(m_property.userType()))
        object->setProperty(m_property.name(), converted);
}

void MetaPropertyWrapper::onMoveToNewParent(QObject *newParent)
{
    setParent(newParent);
}

void MetaPropertyWrapper::settleInGuiThread(QObject *parent)
{
    const QCoreApplication *application = QCoreApplication::instance();
    // Qt refuses to move an object that has a parent, which is why the constructors do not pass
    // theirs to QObject.
    if (application && QThread::currentThread() != application->thread())
        moveToThread(application->thread());
    connect(this, &MetaPropertyWrapper::movingToNewParent, this,
            &MetaPropertyWrapper::onMoveToNewParent);
    // After a move this is queued, so the parent is set only once the GUI thread handles events;
    // without a move it is set at once.
    Q_EMIT movingToNewParent(parent);
}

} // namespace Shared
