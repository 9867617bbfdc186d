/*
 * Shows two check boxes for the grid lines of one axis and an icon drawn in that grid's own line
 * colours. The constructor binds each box to an attribute below the axis path, then draws the
 * icon, sets the texts and adjusts the minor box. After that a click on the major box changes the
 * minor box's visibility, while the mappers deal with the attributes. The specification may be
 * null: the axis name then stays empty and no icon is drawn.
 */
#include "Widgets/GridEditWidget.h"

#include "ToolsProvider/AxisProvider.h"

#include "ui_GridEditWidget.h"

#include <Shared/Diagrams/DiagramEnumerations.h>
#include <Shared/Diagrams/Specification/GridSpecification.h>

#include <Utilities/CheckBoxToAttributeMapper.h>
#include <Utilities/CoreLibrary.h>

#include <QImage>
#include <QTransform>

namespace Widgets {

GridEditWidget::GridEditWidget(
    const Shared::GuiContexts::ReaderInterface::ConstPtr &context,
    const std::shared_ptr<const Shared::Diagrams::Specification::GridSpecification> &specification,
    QWidget *parent)
    : TranslatableWidget(parent, [this] { retranslateUi(); })
    , GuiContextVisitor(context)
    , m_ui(std::make_unique<Ui::GridEditWidget>())
    , m_specification(specification)
{
    m_ui->setupUi(this);
    const QString axis = m_specification ? Shared::Diagrams::ConvertAxisIdentificationToString(
                                               m_specification->getAxisIdentification())
                                         : QString();
    const QString path = getAttributePath(Shared::GuiContexts::Modules, axis);
    new Utilities::CheckBoxToAttributeMapper(
        m_ui->chkEnableMajorGrid, Utilities::GetAppConfigRepositoryInterface(),
        m_ui->chkEnableMajorGrid, path, QStringLiteral("major_enabled"), false,
        Utilities::CheckBoxToAttributeMapper::AttributeToWidget);
    new Utilities::CheckBoxToAttributeMapper(
        m_ui->chkEnableMinorGrid, Utilities::GetAppConfigRepositoryInterface(),
        m_ui->chkEnableMinorGrid, path, QStringLiteral("minor_enabled"), false,
        Utilities::CheckBoxToAttributeMapper::AttributeToWidget);
    drawIcon();
    retranslateUi();
    // The clicked signal reports user clicks only, so the first visibility is set by hand, after
    // the mapper has been attached to the major box.
    m_ui->chkEnableMinorGrid->setVisible(m_ui->chkEnableMajorGrid->isChecked());
}

GridEditWidget::~GridEditWidget() = default;

void GridEditWidget::retranslateUi()
{
    m_ui->retranslateUi(this);
    const QwtPlot::Axis axis =
        m_specification ? m_specification->getAxisIdentification() : QwtPlot::axisCnt;
    m_ui->labelAxisIdentification->setText(
        tr("Grid for %1 axis").arg(::utils::GetTranslatedAxisName(axis)));
}

void GridEditWidget::on_chkEnableMajorGrid_clicked(bool checked)
{
    m_ui->chkEnableMinorGrid->setVisible(checked);
}

void GridEditWidget::drawIcon()
{
    QImage image(QStringLiteral(":/Sorvind/Resources/grid_enable_template.png"), "PNG");
    if (image.isNull() || !m_specification)
        return;
    // The template is used through its colour table: entry 0 colours the minor lines, entry 1 the
    // major lines and entry 2 the background. An invalid grid line takes the background colour, so
    // its lines vanish from the icon.
    const QRgb background = image.color(2);
    const auto lines = [this](Shared::Diagrams::GridIdentification kind) {
        return m_specification->getGridLineForGridIdentification(kind);
    };
    const auto minor = lines(Shared::Diagrams::GridMinor);
    image.setColor(0, minor.isValid() ? minor.getGridPen().color().rgb() : background);
    const auto major = lines(Shared::Diagrams::GridMajor);
    image.setColor(1, major.isValid() ? major.getGridPen().color().rgb() : background);
    // Qwt numbers yLeft 0, yRight 1 and xBottom 2, so this picks the two y axes and turns the icon
    // by 90 degrees for them.
    if (m_specification->getAxisIdentification() < QwtPlot::xBottom)
        image = image.transformed(QTransform().rotate(90, Qt::ZAxis), Qt::FastTransformation);
    m_ui->lblIcon->setPixmap(QPixmap::fromImage(image));
}

} // namespace Widgets
