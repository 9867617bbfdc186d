/*
 * Lets the user edit one axis' limits, automatic scaling and symmetry, with the form's controls
 * tied to attributes below the modules path. The constructor fills the form, binds the controls
 * for a numeric axis and ends in updateState(), which derives read-only flags and visibility from
 * the checked buttons and the axis specification. The click handlers run updateState() again, so
 * the buttons' checked state is what the rest of the form follows. Both buttons must therefore
 * hold their stored state before anything is derived from them.
 */
#include "Widgets/AxisScalingEditWidget.h"

#include "ToolsProvider/AxisProvider.h"
#include "utils/SorvindKeys.h"

#include "ui_AxisScalingEditWidget.h"

#include <Shared/Diagrams/DiagramEnumerations.h>
#include <Shared/Diagrams/Specification/AxisOptionsSpecification.h>

#include <Utilities/AttributeWrapper.h>
#include <Utilities/ButtonCheckedFlagToAttributeValueMapper.h>
#include <Utilities/CheckBoxToAttributeMapper.h>
#include <Utilities/Diagrams/AxisScaleDraw.h>
#include <Utilities/Diagrams/AxisScalingTypeSelection.h>

#include <Bramlet/AppConfig/Interfaces/RepositoryInterface.h>

namespace Widgets {
namespace {

using AxisEditFlags = Utilities::Widgets::NumericLineEdit::ReadOnlyFlags;

// Read-only covers both the text field and its buttons; setting one flag alone would leave the
// other way of changing the value open.
AxisEditFlags AxisEditReadOnly(bool readOnly)
{
    return readOnly ? AxisEditFlags(Utilities::Widgets::NumericLineEdit::ReadOnlyButtons |
                                    Utilities::Widgets::NumericLineEdit::ReadOnlyLineEdit)
                    : AxisEditFlags(Utilities::Widgets::NumericLineEdit::NotReadOnly);
}

// Yields an empty string for a null axis, for missing options and for an option that is not a
// string. The type is compared rather than converted: a formatting stored as the number 3 gives ""
// here, while toString() alone would give "3".
QString AxisEditFormatting(const Shared::Diagrams::Specification::AxisSpecificationConstPtr &axis)
{
    const auto options = axis ? axis->getOptions() : nullptr;
    const QVariant formatting =
        options ? options->getOptionById(QStringLiteral("formatting")) : QVariant();
    return formatting.type() == QVariant::String ? formatting.toString() : QString();
}

} // namespace

AxisScalingEditWidget::AxisScalingEditWidget(
    const Shared::GuiContexts::ReaderInterface::ConstPtr &context,
    const Shared::Diagrams::Specification::AxisSpecificationConstPtr &axis, QWidget *parent)
    : TranslatableWidget(parent, [this] { retranslate(); })
    , GuiContextVisitor(context)
    , m_ui(std::make_unique<Ui::AxisScalingEditWidget>())
    , m_axis(axis)
    , m_converter(Utilities::Diagrams::GetConverterFromAxisSpecification(context, axis, {}))
{
    m_ui->setupUi(this);
    connect(m_ui->btnClose, &QToolButton::clicked, this, &QWidget::close);
    retranslate();
    // Any other axis, a null one included, gets the fixed page, and its limit edits are never
    // initialized.
    if (isNumeric()) {
        initializeBindings();
    } else {
        m_ui->scalingTypes->setCurrentWidget(m_ui->pageFixed);
        m_ui->wMinimum->hide();
        m_ui->wMaximum->hide();
        m_ui->btnSymmetric->hide();
        m_ui->btnReset->hide();
    }
    // Stands outside the numeric branch, so an axis of another domain gets the selection too. With
    // one allowed type or none there is nothing to choose and no selection is added.
    if (m_axis && m_axis->getAllowedAxisScalingTypes().size() > 1)
        m_ui->verticalLayoutFrame->addWidget(new Utilities::Diagrams::AxisScalingTypeSelection(
            context, m_axis, Shared::GuiContexts::Modules, QStringLiteral("scaling_type"), this));
    // Comes last because it reads the checked state that initializeBindings() has set.
    updateState();
}

// Defined here, where the generated form class is complete; the header only forward-declares it,
// and the unique_ptr needs the full type to delete it.
AxisScalingEditWidget::~AxisScalingEditWidget() = default;

bool AxisScalingEditWidget::isNumeric() const
{
    return m_axis && m_axis->getAxisDomain() == Shared::Diagrams::AxisDomainNumeric;
}

// Any one of three reasons suffices: automatic scaling is checked, the scaling is fixed, or the
// axis has no range for its maximum. The state comes from the check box and not from the
// attribute, so a click takes effect at once.
bool AxisScalingEditWidget::isMaximumReadOnly() const
{
    return m_ui->chkAutoScaling->isChecked() || ::utils::IsAxisScalingFixed(m_axis) ||
           !::utils::HasAxisMaximumRange(m_axis);
}

bool AxisScalingEditWidget::isMinimumReadOnly() const
{
    return m_ui->chkAutoScaling->isChecked() || ::utils::IsAxisScalingFixed(m_axis) ||
           !::utils::HasAxisMinimumRange(m_axis);
}

// A fixed scaling outweighs the symmetry option of the axis.
bool AxisScalingEditWidget::isSymmetryOffered() const
{
    return !::utils::IsAxisScalingFixed(m_axis) && ::utils::IsAxisSymmetryEnabled(m_axis);
}

void AxisScalingEditWidget::setSymmetricIcon(bool checked)
{
    m_ui->btnSymmetric->setIcon(QIcon(checked
                                          ? QStringLiteral(":/Sorvind/Resources/link.png")
                                          : QStringLiteral(":/Sorvind/Resources/link_break.png")));
}

void AxisScalingEditWidget::initializeBindings()
{
    const auto appConfig = getAppConfig();
    const QString formatting = AxisEditFormatting(m_axis);
    // An attribute without a valid value counts as false.
    const auto readBool = [this](const char *name) {
        const QVariant value =
            Utilities::AttributeWrapper(
                getAppConfig(),
                getAttributePath(Shared::GuiContexts::Modules, QString::fromLatin1(name)),
                Bramlet::Notification::AnyUpdatePoint)
                .getValue<QVariant>();
        return value.isValid() && value.toBool();
    };
    // The box's state decides the read-only flags handed to the edits.
    const bool automaticAllowed = ::utils::IsAxisAutoScalingAllowed(m_axis);
    m_ui->chkAutoScaling->setChecked(automaticAllowed && readBool("auto_scaling"));

    // A limit's range, where the axis has one, bounds what can be typed.
    const auto bindLimit = [&](Utilities::Widgets::NumericLineEdit *edit, const QString &name,
                               bool readOnly, bool hasRange, const QPair<double, double> &range) {
        edit->initialize<double>(getContext(), getContext(), Shared::GuiContexts::Modules, name,
                                 formatting, true, true, 0.0, 0.0, AxisEditReadOnly(readOnly));
        if (hasRange) {
            edit->setMinimum(range.first);
            edit->setMaximum(range.second);
        }
    };
    // The limits are computed even for an axis without a range; bindLimit then ignores them.
    bindLimit(m_ui->wEditMaximum, QStringLiteral("maximum"), isMaximumReadOnly(),
              ::utils::HasAxisMaximumRange(m_axis),
              ::utils::GetAxisMaximumRangeLimits(m_converter, m_axis));
    bindLimit(m_ui->wEditMinimum, QStringLiteral("minimum"), isMinimumReadOnly(),
              ::utils::HasAxisMinimumRange(m_axis),
              ::utils::GetAxisMinimumRangeLimits(m_converter, m_axis));

    const bool fixed = ::utils::IsAxisScalingFixed(m_axis);
    const bool adjustable = ::utils::IsAxisAdjustable(m_axis);
    m_ui->scalingTypes->setCurrentWidget(fixed ? m_ui->pageFixed : m_ui->pageAutomatic);
    m_ui->chkAutoScaling->setVisible(automaticAllowed);
    m_ui->chkAutoScaling->setEnabled(adjustable);
    // Reset depends on the axis being adjustable, not on automatic scaling: it stays visible while
    // the box is checked.
    m_ui->btnReset->setVisible(adjustable);
    m_ui->btnSymmetric->setVisible(isSymmetryOffered());

    const QString modules = getContext(Shared::GuiContexts::Modules);
    if (automaticAllowed)
        new Utilities::CheckBoxToAttributeMapper(
            m_ui->chkAutoScaling, appConfig, m_ui->chkAutoScaling, modules,
            QStringLiteral("auto_scaling"), false,
            Utilities::CheckBoxToAttributeMapper::AttributeToWidget);
    if (isSymmetryOffered()) {
        const bool symmetrical = readBool("symmetrical");
        m_ui->btnSymmetric->setChecked(symmetrical);
        // setChecked() does not emit clicked(), so the click handler does not run here and the
        // icon has to be set by hand.
        setSymmetricIcon(symmetrical);
        new Utilities::ButtonCheckedFlagToAttributeValueMapper(
            m_ui->btnSymmetric, appConfig,
            getAttributePath(Shared::GuiContexts::Modules, QStringLiteral("symmetrical")),
            m_ui->btnSymmetric);
    }
    m_ui->wMinimum->show();
    m_ui->wMaximum->show();
    updateGeometry();
}

void AxisScalingEditWidget::updateState()
{
    // The constructor has hidden the symmetry button and the limits of such an axis; going on
    // could show the button again.
    if (!isNumeric())
        return;
    m_ui->wEditMaximum->setReadOnlyFlags(AxisEditReadOnly(isMaximumReadOnly()));
    m_ui->wEditMinimum->setReadOnlyFlags(AxisEditReadOnly(isMinimumReadOnly()));
    const bool symmetric = m_ui->btnSymmetric->isChecked();
    const bool referenceMaximum = ::utils::IsAxisSymmetryReferenceMaximum(m_axis);
    // Without symmetry both limits show. With it one remains: if the maximum is the reference,
    // symmetric = true and referenceMaximum = true hide the minimum and keep the maximum;
    // otherwise it is the other way round.
    m_ui->wEditMinimum->setVisible(!symmetric || !referenceMaximum);
    m_ui->lblMinimum->setVisible(!symmetric || !referenceMaximum);
    m_ui->wEditMaximum->setVisible(!symmetric || referenceMaximum);
    m_ui->lblMaximum->setVisible(!symmetric || referenceMaximum);
    m_ui->btnSymmetric->setVisible(isSymmetryOffered());
}

// Checking the box makes both limits read-only, and unchecking it frees those that have a range on
// an axis that is not fixed. The handler itself writes no attribute.
void AxisScalingEditWidget::on_chkAutoScaling_clicked(bool)
{
    updateState();
    updateGeometry();
}

void AxisScalingEditWidget::on_btnSymmetric_clicked(bool checked)
{
    setSymmetricIcon(checked);
    updateState();
    // Without a repository the icon and the visible limits still change, but nothing is stored.
    if (const auto appConfig = getAppConfig())
        appConfig->getAttributesManipulationInterface()->writeAttributeValue(
            getAttributePath(Shared::GuiContexts::Modules, QStringLiteral("symmetrical")),
            QVariant(checked), Bramlet::Notification::AnyUpdatePoint);
}

// Puts the default interval of the axis into both edits, as double, the type they were initialized
// with.
void AxisScalingEditWidget::on_btnReset_clicked()
{
    const auto interval =
        ::utils::GetAxisDefaultInterval(m_converter, m_axis, QwtInterval(0.0, 1000.0));
    m_ui->wEditMaximum->setValue<double>(interval.second);
    m_ui->wEditMinimum->setValue<double>(interval.first);
}

void AxisScalingEditWidget::retranslate()
{
    m_ui->retranslateUi(this);
    const QString title =
        m_axis ? m_axis->getTitleTranslation(::utils::Keys::CurrentLanguage()) : QString();
    // Must follow retranslateUi(), which puts the form's own texts back. A null axis leaves the
    // title empty.
    m_ui->chkAutoScaling->setText(tr("Autoscale %1 axis").arg(title));
}

} // namespace Widgets
