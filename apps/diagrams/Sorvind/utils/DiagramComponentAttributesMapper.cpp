/*
 * Connects component state with configuration attributes in both directions. Setup and
 * setProperty() bind a path and then write it; updates come back through the binding wrapper to
 * one handler, which tells the kinds of binding apart by the type of their id. That handler calls
 * the virtual hooks first and then emits the signals. Paths depend on the context, so
 * initializeComponentAttributes() has to run before setProperty().
 */
#include "utils/DiagramComponentAttributesMapper.h"

#include "utils/SorvindKeys.h"

#include <Shared/Logging/Log.h>

#include <Utilities/BindingNotificationWrapper.h>

#include <Bramlet/AppConfig/AccessMode.h>
#include <Bramlet/AppConfig/Interfaces/RepositoryInterface.h>

#include <QUuid>

namespace utils {
// The wrapper is released with deleteLater(), so its deletion waits for the event loop and cannot
// happen inside one of its own signals.
DiagramComponentAttributesMapper::DiagramComponentAttributesMapper(QObject *parent)
    : QObject(parent)
    , m_bindings(new Utilities::BindingNotificationWrapper(),
                 [](Utilities::BindingNotificationWrapper *wrapper) { wrapper->deleteLater(); })
{
    connect(m_bindings.get(), &Utilities::BindingNotificationWrapper::updateSuccessful, this,
            [this](const QVariant &id, const QString &path, const QVariant &value,
                   const QVariant &) { onPropertyChanged(id, path, value); });
}

DiagramComponentAttributesMapper::~DiagramComponentAttributesMapper() = default;

void DiagramComponentAttributesMapper::onPropertyChange(const QStringList &, const QVariant &)
{}

void DiagramComponentAttributesMapper::onEnableStateChange(const QString &, bool)
{}

// Gives an empty string as long as the configuration or the context is absent.
QString DiagramComponentAttributesMapper::modulesPath(const QStringList &elements)
{
    const auto appConfig = getAppConfig();
    if (!appConfig || !m_context)
        return QString();
    return appConfig->getPathFromPathElements(
        m_context->getGuiContextByType(Shared::GuiContexts::Modules) + elements);
}

// An existing attribute keeps its access mode and only gets the value; a new one is created
// readable and writable.
void DiagramComponentAttributesMapper::writeOrCreate(const QString &path, const QVariant &value)
{
    const auto appConfig = getAppConfig();
    if (!appConfig)
        return;
    if (appConfig->getAttributesQueryInterface()->getAttribute(path))
        appConfig->getAttributesManipulationInterface()->writeAttributeValue(
            path, value, Bramlet::Notification::AnyUpdatePoint);
    else
        appConfig->getAttributesManipulationInterface()->createAttribute(
            path, value, Bramlet::Notification::PostCreate, Bramlet::AppConfig::ReadWriteAccess);
}

void DiagramComponentAttributesMapper::initializeComponentAttributes(
    const Shared::GuiContexts::ReaderInterface::ConstPtr &context, const Properties &properties,
    const EnableStates &enableStates)
{
    m_context = context;
    if (!m_context)
        return;
    for (const auto &state : enableStates) {
        const QString enabledPath = modulesPath({state.first, Keys::Enabled()});
        // The tag type marks this binding as an enabled state, which a plain QStringList id could
        // not do.
        m_bindings->addBinding(QVariant::fromValue(EnabledTag{state.first}), enabledPath);
        writeOrCreate(enabledPath, state.second);
        const QString uuid = QUuid::createUuid().toString(QUuid::WithBraces);
        // Keyed by uuid, so finding a tool is a direct lookup while the reverse direction searches
        // the values.
        m_uuids.insert(uuid, state.first);
        const QString uuidPath = modulesPath({state.first, Keys::Uuid()});
        m_bindings->addBinding(QVariant::fromValue(UuidTag{uuid}), uuidPath);
        writeOrCreate(uuidPath, uuid);
    }
    for (const auto &property : properties)
        setProperty(property.first, property.second);
}

void DiagramComponentAttributesMapper::setProperty(const QStringList &id, const QVariant &value)
{
    // Compares whole elements, ignoring case: {"ruler", "Enabled"} is refused, {"ruler",
    // "enabledColor"} passes. Enabled states have their own tagged binding and would otherwise be
    // reported as ordinary properties.
    if (id.contains(Keys::Enabled(), Qt::CaseInsensitive)) {
        MODULE_LOG().warning() << "DiagramComponentAttributesMapper::setProperty(const "
                                  "QStringList &id, const QVariant &value)"
                               << " could not set property with name 'enabled'.";
        return;
    }
    const QString path = modulesPath(id);
    // A second binding on the same path would report each change twice.
    if (!m_boundPaths.contains(path)) {
        m_bindings->addBinding(QVariant(id), path);
        m_boundPaths << path;
    }
    writeOrCreate(path, value);
}

Shared::GuiContexts::ReaderInterface::ConstPtr DiagramComponentAttributesMapper::getContext() const
{
    return m_context;
}

QStringList DiagramComponentAttributesMapper::getUuids() const
{
    return m_uuids.keys();
}

QString DiagramComponentAttributesMapper::getToolIdByUuid(const QString &uuid) const
{
    return m_uuids.value(uuid);
}

QString DiagramComponentAttributesMapper::getUuidByToolId(const QString &toolId) const
{
    // QMap::key() walks the keys in ascending order and stops at the first match; an unknown tool
    // gives an empty string.
    return m_uuids.key(toolId);
}

void DiagramComponentAttributesMapper::onPropertyChanged(const QVariant &id, const QString &,
                                                         const QVariant &value)
{
    // Stays empty for the tagged bindings, whose ids are no string lists.
    const QStringList list =
        id.userType() == QMetaType::QStringList ? id.toStringList() : QStringList();
    if (id.userType() == qMetaTypeId<EnabledTag>()) {
        const QString toolId = id.value<EnabledTag>().toolId;
        // The hook runs before the signal, so listeners find the component already switched.
        onEnableStateChange(toolId, value.toBool());
        Q_EMIT enableStateChanged(toolId, value.toBool());
    } else if (id.userType() != qMetaTypeId<UuidTag>()) {
        onPropertyChange(list, value);
    }
    // Emitted for every kind of binding. An enabled change therefore sends both signals, this one
    // with an empty id, and a uuid change sends only this one, also with an empty id.
    Q_EMIT propertyChanged(list, value);
}

} // namespace utils
