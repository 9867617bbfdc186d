#include "LayoutApplicationNameTranslator.h"

#include <Utilities/CoreLibrary.h>

#include <Bramlet/AppConfig/Interfaces/RepositoryInterface.h>

namespace Utilities::Layout {

LayoutApplicationNameTranslator::LayoutApplicationNameTranslator(
    const Shared::GuiContexts::ReaderInterface::ConstPtr &context,
    const std::shared_ptr<const Shared::Layout::LayoutApplication> &application)
    : Utilities::GuiContextVisitor(context)
    , m_application(application)
    , m_repository(Utilities::GetAppConfigRepositoryInterface())
{}

LayoutApplicationNameTranslator::~LayoutApplicationNameTranslator() = default;

QString LayoutApplicationNameTranslator::translate(const char *context, const char *sourceText,
                                                   const char *, int) const
{
    const QString source = QString::fromUtf8(sourceText);
    if (!m_application)
        return source;
    if (QString::fromUtf8(context) != m_application->getIdentification() ||
        source != QLatin1String("name"))
        return QString();

    QString language;
    if (m_repository) {
        const QStringList base =
            getContext()
                ? getContext()->getGuiContextByType(static_cast<Shared::GuiContexts::Type>(0))
                : QStringList();
        const auto attribute = m_repository->getAttributesQueryInterface()->getAttribute(
            m_repository->getPathFromPathElements(base + QStringList{"current_language"}));
        if (attribute)
            language = attribute->getValue<QString>(QString());
    }
    return m_application->getApplicationNameTranslation(language);
}

} // namespace Utilities::Layout
