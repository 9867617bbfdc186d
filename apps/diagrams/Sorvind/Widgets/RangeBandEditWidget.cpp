/*
 * Connects a check box straight to the setActive slot of a range band and labels it with the
 * band's translated name. The band may be null; the box is then unchecked and has no effect.
 */
#include "Widgets/RangeBandEditWidget.h"

#include "ToolsProvider/utils/RangeBand/RangeBand.h"
#include "utils/SorvindKeys.h"

#include "ui_RangeBandEditWidget.h"

#include <Shared/Diagrams/Specification/RangeBandSpecification.h>
#include <Shared/Logging/Log.h>

namespace Widgets {

RangeBandEditWidget::RangeBandEditWidget(
    const Shared::GuiContexts::ReaderInterface::ConstPtr &context,
    const std::shared_ptr<const Shared::Diagrams::Specification::RangeBandSpecification>
        &specification,
    const QPointer<ToolsProvider::utils::RangeBand::RangeBand> &band, QWidget *parent)
    : TranslatableWidget(parent, [this] { retranslateUi(); })
    , GuiContextVisitor(context)
    , m_ui(std::make_unique<Ui::RangeBandEditWidget>())
    , m_specification(specification)
    , m_band(band)
{
    m_ui->setupUi(this);
    retranslateUi();
    // Shows the band's present state. setChecked does not emit clicked, so only a user's click
    // reaches the band, and Qt drops the connection when the band is destroyed.
    m_ui->cbActive->setChecked(m_band && m_band->isActive());
    if (m_band)
        connect(m_ui->cbActive, &QCheckBox::clicked, m_band,
                &ToolsProvider::utils::RangeBand::RangeBand::setActive);
}

RangeBandEditWidget::~RangeBandEditWidget() = default;

void RangeBandEditWidget::retranslateUi()
{
    // Runs first, because it puts back the form's own texts, and the label with the band's name
    // has to replace the one from the form.
    m_ui->retranslateUi(this);
    if (!m_specification) {
        MODULE_LOG().warning() << "RangeBandEditWidget::retranslateUi() is called without a valid "
                                  "range band specification";
        return;
    }
    m_ui->cbActive->setText(
        tr("Activate %1")
            .arg(m_specification->getTranslationByLanguage(::utils::Keys::CurrentLanguage())));
}

} // namespace Widgets
