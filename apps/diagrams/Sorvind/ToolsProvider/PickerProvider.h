#pragma once

#include "ToolsProvider/ToolProvider.h"

#include <Shared/Diagrams/Interfaces/CustomPickerClassInterface.h>
#include <Shared/Diagrams/Interfaces/CustomPickerClassRepositoryInterface.h>

#include <QHash>

namespace ToolsProvider {

// The provider of picker tool containers: one custom picker ("picker", "zoomer", "distance")
// per picker tool, created from the published custom picker repository. A removed tool takes
// its Qwt picker or zoomer off the canvas with its custom picker.
class PickerProvider : public ToolProvider
{
public:
    using CustomPickerPtr = Shared::Diagrams::Interfaces::CustomPickerClassInterfacePtr;

    explicit PickerProvider(const QString &identification);
    ~PickerProvider() override;

    bool isValid() override;
    QString getName() override;
    // Every custom picker is asked; all must allow it.
    bool queryTool(const int &request, const QVariant &value) override;
    bool hasEditWidgets() override;
    QList<QPair<QString, QPointer<QWidget>>> createEditWidgets(QWidget *parent) override;
    void prepareReplot() override;
    QStringList mergeToolContainer(const ContainerConstPtr &container) override;
    QStringList subtractToolContainer(const ContainerConstPtr &container) override;
    void onEnableStateChange(const QString &toolId, bool value) override;

    CustomPickerPtr customPicker(const QString &toolId) const;

private:
    CustomPickerPtr
    createCustomPicker(const Shared::GuiContexts::ReaderInterface::ConstPtr &context,
                       const QString &name) const;

    QHash<QString, CustomPickerPtr> m_pickers;
};

// Registers the custom picker classes "picker", "distance" and "zoomer".
void RegisterCustomPickerClasses(
    Shared::Diagrams::Interfaces::CustomPickerClassRepositoryInterface &repository);

} // namespace ToolsProvider
