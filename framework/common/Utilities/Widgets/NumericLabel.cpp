/*
 * Shows a number as text in a child label and lets the user choose from a context menu how it is
 * converted. setup() builds the converter, picks a start value, fills the menu and formats once;
 * later calls of setValue() only format again. The menu slots store a representation name and
 * parameter, which refreshRepresentation() hands to the converter before it formats the kept
 * number. That number stays in m_value as a double apart from its text, so switching the
 * representation back and forth loses no precision.
 */
#include "NumericLabel.h"

#include "ui_NumericLabel.h"

#include <Shared/Logging/Log.h>
#include <Utilities/Widgets/NumericLabel_p.h>

#include <QAction>
#include <QActionGroup>
#include <QContextMenuEvent>
#include <QEvent>
#include <QLocale>
#include <QMenu>

#include <algorithm>

namespace Utilities::Widgets {

namespace {

using NumericLabelSiPrefix = Shared::Conversion::UnitConversion::SiPrefix;

// These strings are looked up with hasRepresentationName() and passed to setRepresentation(), so
// they must match the names the converter knows.
const QString NumericLabelBestFit = QStringLiteral("bestFit");
const QString NumericLabelFixedPrefix = QStringLiteral("fixedPrefix");
const QString NumericLabelUnformatted = QStringLiteral("unformatted");

// Gets the prefix back from the text of a menu entry, which initializeMenuInternal() builds as
// prefix plus unit. The entries carry no other data, so their text must stay parseable. The unit
// is parsed too but dropped.
NumericLabelSiPrefix NumericLabelPrefixOfText(const QString &text)
{
    NumericLabelSiPrefix prefix = Shared::Conversion::UnitConversion::NoPrefix;
    QString unit;
    Shared::Conversion::UnitConversion::ParseStringToSiPrefixAndUnit(text, prefix, unit);
    return prefix;
}

} // namespace

NumericLabel::NumericLabel(QWidget *parent)
    : QWidget(parent)
    , m_ui(new Ui::NumericLabel)
    , m_conversionMenu(new QMenu(this))
    , m_fixedPrefixMenu(new QMenu(this))
    , m_automaticAction(new QAction(tr("Automatic Conversion"), this))
    , m_fixedAction(new QAction(tr("Fixed Conversion"), this))
    , m_noConversionAction(new QAction(tr("No Conversion"), this))
    , m_conversionGroup(new QActionGroup(this))
    , m_prefixGroup(new QActionGroup(this))
    , m_converter([] { return QLocale::system(); })
{
    m_ui->setupUi(this);
    m_ui->numericLabel->setFont(font());

    for (QAction *action : {m_automaticAction, m_fixedAction, m_noConversionAction}) {
        m_conversionGroup->addAction(action);
        action->setCheckable(true);
    }
    m_conversionGroup->setExclusive(true);
    // setChecked() does not emit QMenu::triggered, so no slot runs here and the representation
    // name stays empty until setup() chooses one.
    m_noConversionAction->setChecked(true);
    m_fixedAction->setMenu(m_fixedPrefixMenu);

    m_conversionMenu->addSeparator();
    m_conversionMenu->addAction(m_automaticAction);
    m_conversionMenu->addAction(m_fixedAction);
    m_conversionMenu->addAction(m_noConversionAction);

    connect(m_conversionMenu, &QMenu::triggered, this, &NumericLabel::onActionTriggered);
    connect(m_fixedPrefixMenu, &QMenu::triggered, this,
            &NumericLabel::onFixedPrefixActionTriggered);
}

NumericLabel::~NumericLabel()
{
    delete m_ui;
}

// All work depends on a changed identification: a repeated call with the same one keeps the
// converter, its options and the current value, and only reports the result again.
bool NumericLabel::setup(const std::shared_ptr<const Shared::GuiContexts::ReaderInterface> &reader,
                         const QString &identification, const QMap<QString, QVariant> &options)
{
    if (identification != m_converter.getIdentification()) {
        // The converter gets the function CurrentLanguage and not a fixed locale, so the language
        // can be asked for again after it has changed.
        m_converter = Utilities::Conversion::NamedConverter(
            reader, identification, Private::CurrentLanguage,
            qMakePair(NumericLabelBestFit, QVariant()), std::function<void()>());
        for (auto it = options.constBegin(); it != options.constEnd(); ++it) {
            if (m_converter.hasOption(it.key())) {
                m_converter.setOption(it.key(), it.value());
            } else {
                MODULE_LOG().debug()
                    << "NumericLabel::setup() skipped unavailable option=" << it.key()
                    << " for converter=" << identification;
            }
        }
        // The start value is the number nearest to zero inside the range: a range of 5 to 10
        // starts at 5, -10 to -5 starts at -5, and -1 to 1 starts at 0.
        const auto unit = m_converter.getSpecification().getUnitSpecification();
        if (unit.getMaximumRange() < 0)
            m_value = unit.getMaximumRange();
        else if (unit.getMinimumRange() > 0)
            m_value = unit.getMinimumRange();
        else
            m_value = 0;
        // The menu comes first because it also selects the default representation that the refresh
        // applies.
        initializeMenuInternal();
        refreshRepresentation();
    }
    return !m_converter.isDefault();
}

bool NumericLabel::addCustomSubMenu(QMenu *menu)
{
    if (!menu)
        return false;
    // Adding an action that a widget already has moves it to the end. Adding the earlier actions
    // again therefore puts them below the new menu and its separator, and the menu added last
    // stands on top. The caller keeps ownership of the menu.
    const QList<QAction *> previous = m_conversionMenu->actions();
    m_conversionMenu->addMenu(menu);
    m_conversionMenu->addSeparator();
    m_conversionMenu->addActions(previous);
    return true;
}

void NumericLabel::changeEvent(QEvent *event)
{
    if (event && event->type() == QEvent::LanguageChange)
        refreshRepresentation();
    QWidget::changeEvent(event);
}

double NumericLabel::getValue() const
{
    return m_value;
}

// Changes made through this reference do not update the shown text by themselves. A representation
// set this way lasts only until the next refreshRepresentation(), which applies the stored one
// again.
Utilities::Conversion::NamedConverter &NumericLabel::getConverter()
{
    return m_converter;
}

Utilities::Conversion::NamedConverter NumericLabel::getConverter() const
{
    return m_converter;
}

NumericLabelSiPrefix NumericLabel::getInputPrefix() const
{
    return m_converter.getSpecification().getUnitSpecification().getInputPrefix();
}

QLabel *NumericLabel::label() const
{
    return m_ui->numericLabel;
}

void NumericLabel::contextMenuEvent(QContextMenuEvent *event)
{
    // exec() returns only after the menu has closed; the slots for a chosen action run before
    // that.
    m_conversionMenu->exec(event->globalPos());
}

void NumericLabel::onActionTriggered(QAction *action)
{
    if (action == m_automaticAction) {
        m_representationName = NumericLabelBestFit;
        m_representationParameter = QVariant();
    } else if (action == m_fixedAction) {
        // Without a chosen prefix there is nothing to fix the representation to.
        const QAction *checked = m_prefixGroup->checkedAction();
        if (!checked)
            return;
        m_representationName = NumericLabelFixedPrefix;
        m_representationParameter = QVariant::fromValue(NumericLabelPrefixOfText(checked->text()));
    } else if (action == m_noConversionAction) {
        m_representationName = NumericLabelUnformatted;
        m_representationParameter = QVariant();
    } else {
        // A choice in the prefix submenu is reported by the parent menu as well and ends here;
        // onFixedPrefixActionTriggered() handles it.
        return;
    }
    refreshRepresentation();
}

void NumericLabel::onFixedPrefixActionTriggered(QAction *action)
{
    if (!m_prefixGroup->actions().contains(action))
        return;
    // Choosing an entry of the submenu does not check the action that opens it, so the mode is
    // marked here. The exclusive group then unchecks the other two modes.
    m_fixedAction->setChecked(true);
    m_representationName = NumericLabelFixedPrefix;
    m_representationParameter = QVariant::fromValue(NumericLabelPrefixOfText(action->text()));
    refreshRepresentation();
}

void NumericLabel::initializeMenuInternal()
{
    const bool bestFit = m_converter.hasRepresentationName(NumericLabelBestFit);
    const bool fixedPrefix = m_converter.hasRepresentationName(NumericLabelFixedPrefix);
    const auto unit = m_converter.getSpecification().getUnitSpecification();
    QVector<NumericLabelSiPrefix> prefixes = unit.getEnabledPrefixes();

    m_automaticAction->setVisible(bestFit);
    // With a single enabled prefix there is nothing to choose, so the entry is hidden.
    m_fixedAction->setVisible(fixedPrefix && prefixes.size() > 1);
    m_noConversionAction->setVisible(true);

    // The slot for fixed prefixes accepts whatever the group contains, so entries of the previous
    // converter leave the group before clear() deletes them.
    for (QAction *action : m_fixedPrefixMenu->actions())
        m_prefixGroup->removeAction(action);
    m_fixedPrefixMenu->clear();

    if (m_fixedAction->isVisible()) {
        std::sort(prefixes.begin(), prefixes.end());
        for (const NumericLabelSiPrefix &prefix : qAsConst(prefixes)) {
            QAction *action = m_fixedPrefixMenu->addAction(
                Shared::Conversion::UnitConversion::ConvertSiPrefixToString(prefix) +
                unit.getUnitString());
            action->setCheckable(true);
            m_prefixGroup->addAction(action);
            // The input prefix is preselected, which gives "Fixed Conversion" a prefix to use. If
            // it is not among the enabled ones, no entry is checked.
            action->setChecked(prefix == getInputPrefix());
        }
    }

    m_representationParameter = QVariant();
    // The default is the first representation available in the order best fit, fixed prefix,
    // unformatted. The fixed one starts with the input prefix, even when its menu entry is hidden
    // because only one prefix is enabled.
    if (bestFit) {
        m_automaticAction->setChecked(true);
        m_representationName = NumericLabelBestFit;
    } else if (fixedPrefix) {
        m_fixedAction->setChecked(true);
        m_representationName = NumericLabelFixedPrefix;
        m_representationParameter = QVariant::fromValue(getInputPrefix());
    } else {
        m_noConversionAction->setChecked(true);
        m_representationName = NumericLabelUnformatted;
    }
}

void NumericLabel::refreshRepresentation()
{
    m_converter.setRepresentation(qMakePair(m_representationName, m_representationParameter));
    m_ui->numericLabel->setText(m_converter.convertValue(m_value));
}

// Formats with the representation set by the last refresh, so frequent value updates do not set it
// again.
void NumericLabel::setValueInternal(const double &value)
{
    m_value = value;
    m_ui->numericLabel->setText(m_converter.convertValue(value));
}

} // namespace Utilities::Widgets
