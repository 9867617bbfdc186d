#include "UpdateMessageStyle.h"

#include <Utilities/CoreLibrary.h>
#include <Utilities/GuiContextVisitor.h>

#include <Bramlet/AppConfig/Interfaces/RepositoryInterface.h>

#include <QFontMetrics>
#include <QPushButton>

namespace SoftwareUpdate {

namespace {

QString UpdateMessageStyleText(const QString &path)
{
    const auto appConfig = Utilities::GetAppConfigRepositoryInterface();
    const auto query = appConfig ? appConfig->getAttributesQueryInterface() : nullptr;
    const auto attribute = query ? query->getAttribute(path) : nullptr;
    return attribute ? attribute->getValue<QString>(QString()) : QString();
}

} // namespace

bool ApplyDefaultButtonStyle(QWidget *widget)
{
    if (!widget)
        return false;
    widget->setProperty("subStyle", QStringLiteral("defaultButton"));
    if (auto *button = qobject_cast<QPushButton *>(widget)) {
        button->setFlat(true);
        button->setMinimumWidth(
            qMax(button->minimumWidth(),
                 QFontMetrics(button->font()).horizontalAdvance(button->text()) + 12));
    }
    return true;
}

QString
GetMainWidgetStyleSheet(const std::shared_ptr<const Shared::GuiContexts::ReaderInterface> &reader)
{
    const Utilities::GuiContextVisitor visitor(reader);
    const QString moduleName = UpdateMessageStyleText(
        visitor.getAttributePath(Shared::GuiContexts::Type(0), "module_name"));
    if (moduleName.isEmpty())
        return QString();
    return UpdateMessageStyleText(
        visitor.getAttributePath(Shared::GuiContexts::Widgets, moduleName, "main", "styleSheet"));
}

} // namespace SoftwareUpdate
