#include "GuiContextVisitor.h"

#include <Bramlet/AppConfig/Interfaces/RepositoryInterface.h>

namespace Utilities {

GuiContextVisitor::GuiContextVisitor(const Shared::GuiContexts::ReaderInterface::ConstPtr &context)
    : m_context(context)
{}

GuiContextVisitor::~GuiContextVisitor() = default;

Shared::GuiContexts::ReaderInterface::ConstPtr GuiContextVisitor::getContext() const
{
    return m_context;
}

QString GuiContextVisitor::getContext(const Shared::GuiContexts::Type &type) const
{
    return getAttributePath(type, QStringList());
}

QString GuiContextVisitor::getAttributePath(const Shared::GuiContexts::Type &type,
                                            const QStringList &elements) const
{
    // The repository's path operations are not const.
    const auto appConfig =
        std::const_pointer_cast<Bramlet::AppConfig::Interfaces::RepositoryInterface>(
            getAppConfig());
    if (!appConfig)
        return QString();
    const QStringList context = m_context ? m_context->getGuiContextByType(type) : QStringList();
    return appConfig->getPathFromPathElements(context + elements);
}

} // namespace Utilities
