/*
 * Ties the check box to an attribute of the main widget in the configuration repository, so the
 * two widgets need no pointer to each other.
 */
#include "NolleryControl.h"

#include "ui_NolleryControl.h"

#include <Utilities/CheckBoxToAttributeMapper.h>

#include <Bramlet/AppConfig/Interfaces/RepositoryInterface.h>

NolleryControl::NolleryControl(const Shared::GuiContexts::ReaderInterface::ConstPtr &context)
    : ApplicationControlWidget(context, QStringLiteral(MODULE_NAME), nullptr)
    , m_ui(std::make_unique<Ui::NolleryControl>())
{
    m_ui->setupUi(this);
    const auto repository = getAppConfig();
    // Without a repository the whole control is greyed out and no mapper is made, so m_mapper may
    // be null.
    setEnabled(repository != nullptr);
    if (!repository)
        return;
    const QString mainPath =
        getAttributePath(Shared::GuiContexts::Widgets, getApplicationIdentification(),
                         ApplicationWidget::MainWidgetType);
    // Held as a member, so the mapper is gone before the base class deletes the check box.
    m_mapper = std::make_shared<Utilities::CheckBoxToAttributeMapper>(
        nullptr, repository, m_ui->chkActive, mainPath, QStringLiteral("enabled"), false,
        Utilities::CheckBoxToAttributeMapper::AttributeToWidget);
}

NolleryControl::~NolleryControl() = default;
