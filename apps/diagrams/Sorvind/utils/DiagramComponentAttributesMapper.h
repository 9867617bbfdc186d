#pragma once

#include <Shared/GuiContexts/ReaderInterface.h>

#include <Utilities/FrameworkVisitor.h>

#include <QList>
#include <QMap>
#include <QMetaType>
#include <QObject>
#include <QPair>
#include <QStringList>
#include <QVariant>

#include <memory>

namespace Utilities {
class BindingNotificationWrapper;
}

namespace utils {

// The identifiers of the enabled and uuid bindings of one tool.
struct EnabledTag
{
    QString toolId;
};
struct UuidTag
{
    QString uuid;
};

// Mirrors the enabled state, a uuid and further properties of components (tools, the diagram
// itself) in attributes below the modules path of its context, and reports changes of them by
// anybody. GUI thread only.
class DiagramComponentAttributesMapper : public QObject, public Utilities::FrameworkVisitor
{
    Q_OBJECT

public:
    using Properties = QList<QPair<QStringList, QVariant>>;
    using EnableStates = QList<QPair<QString, bool>>;

    explicit DiagramComponentAttributesMapper(QObject *parent = nullptr);
    ~DiagramComponentAttributesMapper() override;

    // Applies a changed property of a component; nothing in the base.
    virtual void onPropertyChange(const QStringList &id, const QVariant &value);

    // Takes the context (also a null one, which then writes nothing), writes or creates
    // <tool>/enabled and a new braced <tool>/uuid per enable state, then sets the properties.
    void
    initializeComponentAttributes(const Shared::GuiContexts::ReaderInterface::ConstPtr &context,
                                  const Properties &properties, const EnableStates &enableStates);
    // Binds (once per path) and writes or creates the attribute of the id; ids naming "enabled"
    // are refused with a warning.
    void setProperty(const QStringList &id, const QVariant &value);
    Shared::GuiContexts::ReaderInterface::ConstPtr getContext() const;

    // Ascending.
    QStringList getUuids() const;
    QString getToolIdByUuid(const QString &uuid) const;
    // The smallest uuid recorded for the tool.
    QString getUuidByToolId(const QString &toolId) const;

public Q_SLOTS:
    // Enables or disables a component; nothing in the base.
    virtual void onEnableStateChange(const QString &toolId, bool value);

Q_SIGNALS:
    void propertyChanged(QStringList id, QVariant value);
    void enableStateChanged(QString toolId, bool value);

private Q_SLOTS:
    void onPropertyChanged(const QVariant &id, const QString &path, const QVariant &value);

private:
    QString modulesPath(const QStringList &elements);
    void writeOrCreate(const QString &path, const QVariant &value);

    Shared::GuiContexts::ReaderInterface::ConstPtr m_context;
    std::shared_ptr<Utilities::BindingNotificationWrapper> m_bindings;
    QStringList m_boundPaths;
    QMap<QString, QString> m_uuids;
};

} // namespace utils

Q_DECLARE_METATYPE(utils::EnabledTag)
Q_DECLARE_METATYPE(utils::UuidTag)
