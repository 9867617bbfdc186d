/*
 * Lets a derived band provider react to attribute updates and build its editors on demand. The
 * derived class binds attributes through bindings(), and each successful update comes back to it
 * through the virtual onAttributeChanged(). Its edit widget factories wait in a map and run only
 * when createEditWidgets() is called.
 */
#include "ToolsProvider/BandToolProvider.h"

#include "ToolsProvider/utils/AttributeValues.h"
#include "utils/SorvindKeys.h"

#include <Utilities/BindingNotificationWrapper.h>

namespace ToolsProvider {

// The wrapper is released with deleteLater() instead of delete, so dropping the last reference
// while it is emitting a signal does not destroy it in the middle of that emission.
BandToolProvider::BandToolProvider(const QString &identification)
    : ToolProvider(identification)
    , m_bindings(new Utilities::BindingNotificationWrapper(),
                 [](Utilities::BindingNotificationWrapper *wrapper) { wrapper->deleteLater(); })
{
    // Passing this as the context object ends the connection with the provider, although the
    // wrapper may live on until the event loop deletes it.
    connect(m_bindings.get(), &Utilities::BindingNotificationWrapper::updateSuccessful, this,
            [this](const QVariant &boundValue, const QString &path, const QVariant &newValue,
                   const QVariant &) { onAttributeChanged(boundValue, path, newValue); });
}

BandToolProvider::~BandToolProvider() = default;

QIcon BandToolProvider::getIcon()
{
    return QIcon(QStringLiteral(":/Sorvind/Resources/rangebandprovider.png"));
}

bool BandToolProvider::isValid()
{
    return m_valid;
}

bool BandToolProvider::hasEditWidgets()
{
    return !m_editWidgetFactories.isEmpty();
}

QList<QPair<QString, QPointer<QWidget>>> BandToolProvider::createEditWidgets(QWidget *parent)
{
    QList<QPair<QString, QPointer<QWidget>>> widgets;
    for (auto factory = m_editWidgetFactories.constBegin();
         factory != m_editWidgetFactories.constEnd(); ++factory)
        widgets.append({factory.key(), factory.value()(parent)});
    return widgets;
}

Utilities::BindingNotificationWrapper &BandToolProvider::bindings() const
{
    return *m_bindings;
}

void BandToolProvider::setEditWidgetFactory(const QString &id, const EditWidgetFactory &factory)
{
    m_editWidgetFactories.insert(id, factory);
}

void BandToolProvider::setValid(bool valid)
{
    m_valid = valid;
}

QString BandToolProvider::basePathOption()
{
    return ::utils::Keys::AppConfigBasePath();
}

void BandToolProvider::deleteFolder(const QString &path)
{
    utils::DeleteAttribute(path);
}

} // namespace ToolsProvider
