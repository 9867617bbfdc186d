/*
 * Binds the legend check box to the "enabled" attribute in the constructor; the mapper then does
 * the work, so no slot is needed here.
 */
#include "Widgets/LegendEditWidget.h"

#include "ui_LegendEditWidget.h"

#include <Shared/Diagrams/Specification/LegendSpecification.h>

#include <Utilities/CheckBoxToAttributeMapper.h>
#include <Utilities/CoreLibrary.h>

namespace Widgets {

// The base class is built before m_ui, so the callback only captures this and reads m_ui when it
// is called.
LegendEditWidget::LegendEditWidget(
    const Shared::GuiContexts::ReaderInterface::ConstPtr &context,
    const std::shared_ptr<const Shared::Diagrams::Specification::LegendSpecification>
        &specification,
    QWidget *parent)
    : TranslatableWidget(parent, [this] { m_ui->retranslateUi(this); })
    , GuiContextVisitor(context)
    , m_ui(std::make_unique<Ui::LegendEditWidget>())
    , m_specification(specification)
{
    // Has to run first, because it creates the check box that is handed to the mapper.
    m_ui->setupUi(this);
    // Every legend's tool id is "legend", so this is the provider's attribute.
    new Utilities::CheckBoxToAttributeMapper(
        m_ui->chkEnableLegend, Utilities::GetAppConfigRepositoryInterface(), m_ui->chkEnableLegend,
        getAttributePath(Shared::GuiContexts::Modules, QStringLiteral("legend")),
        QStringLiteral("enabled"), false, Utilities::CheckBoxToAttributeMapper::AttributeToWidget);
}

LegendEditWidget::~LegendEditWidget() = default;

} // namespace Widgets
