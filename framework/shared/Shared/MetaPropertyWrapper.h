#pragma once

#include <Shared/Export.h>

#include <QMetaProperty>
#include <QMetaType>
#include <QObject>
#include <QPointer>
#include <QVariant>

namespace Shared {

// Stands for one property of another Qt object: read from any thread, written always in the
// GUI thread, where the wrapper lives.
class QUENBY_EXPORT MetaPropertyWrapper : public QObject
{
    Q_OBJECT

public:
    explicit MetaPropertyWrapper(QObject *parent = nullptr);
    MetaPropertyWrapper(QObject *parent, const QMetaProperty &property, QObject *object);
    MetaPropertyWrapper(const MetaPropertyWrapper &other);
    ~MetaPropertyWrapper() override;

    QString name() const;
    // Reads on the calling thread; converts to type unless it is QMetaType::UnknownType.
    bool readProperty(const QMetaType::Type &type, QVariant &result) const;
    // Hands the value to the wrapper's thread, which writes it; does not wait for the write.
    bool writeProperty(const QVariant &value) const;

    // The wrapped property and its object (null once the object is gone), for callers that
    // read or write in the wrapper's thread themselves.
    QMetaProperty property() const;
    QObject *object() const;

    // Reports dynamic-property changes of the wrapped name once installed on the object.
    bool eventFilter(QObject *watched, QEvent *event) override;

Q_SIGNALS:
    void propertyWriteRequest(const QVariant &value) const;
    void propertyChanged(const QVariant &value) const;
    void movingToNewParent(QObject *newParent) const;

private Q_SLOTS:
    void onPropertyWriteRequest(const QVariant &value);
    void onMoveToNewParent(QObject *newParent);

private:
    // Moves the wrapper to the GUI thread; the parent is set there, at once or queued.
    void settleInGuiThread(QObject *parent);

    QMetaProperty m_property;
    // Guarded: a wrapper whose parent is not the object may outlive it.
    QPointer<QObject> m_object;
};

using MetaPropertyWrapperPtr = QPointer<MetaPropertyWrapper>;

} // namespace Shared

// Known to Qt by this name; it converts to QObject*.
Q_DECLARE_METATYPE(Shared::MetaPropertyWrapperPtr)
