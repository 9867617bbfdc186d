#pragma once

#include <CommonDRELM/Widgets/QueryWidgets/EnumerationPropertySearchWidget.h>

namespace CommonDRELM::Widgets::QueryWidgets {

// A choice of the devices the stored tests used; it fills itself from the tests once the event
// loop runs and grows with every test added or updated.
class UsedDevicesPropertySearchWidget : public EnumerationPropertySearchWidget
{
    Q_OBJECT

public:
    UsedDevicesPropertySearchWidget(
        const Shared::GuiContexts::ReaderInterface::ConstPtr &guiContext,
        const QString &classification, const QString &entryName, const QStringList &propertyPath,
        QWidget *parent);
    ~UsedDevicesPropertySearchWidget() override;

private Q_SLOTS:
    void initialize();
    void handleNewElement(const QString &testUuid) override;
};

} // namespace CommonDRELM::Widgets::QueryWidgets
