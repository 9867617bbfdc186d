/*
 * Offers a choice of values in a combo box and publishes when the choice changes. Each item
 * carries its identification as data, and m_texts keeps the matching text function, so the items
 * can be labelled anew after a language change. insertEnumeration() fills both together and they
 * must stay in step.
 */
#include "CommonDRELM/Widgets/QueryWidgets/EnumerationPropertySearchWidget.h"

#include "ui_EnumerationPropertySearchWidget.h"

#include <Shared/Logging/Log.h>

namespace CommonDRELM::Widgets::QueryWidgets {

EnumerationPropertySearchWidget::EnumerationPropertySearchWidget(
    const Shared::GuiContexts::ReaderInterface::ConstPtr &guiContext, const QString &classification,
    const QString &entryName, const QStringList &propertyPath, QWidget *parent)
    : DataEntryPropertyQueryWidget(guiContext, classification, entryName, propertyPath, parent)
    , m_ui(new Ui::EnumerationPropertySearchWidget)
{
    m_ui->setupUi(this);
}

EnumerationPropertySearchWidget::~EnumerationPropertySearchWidget()
{
    delete m_ui;
}

bool EnumerationPropertySearchWidget::insertEnumeration(
    const QString &identification, const std::function<QString()> &textFunction, const QIcon &icon)
{
    // Calling an empty std::function throws, so it is refused before it is stored.
    if (!textFunction) {
        MODULE_LOG().debug()
            << "EnumerationPropertySearchWidget::insertEnumeration() invalid string function "
               "provided";
        return false;
    }
    if (m_texts.contains(identification)) {
        MODULE_LOG().debug() << "EnumerationPropertySearchWidget::insertEnumeration() provided "
                                "enumeration id is available inside "
                             << "the combo box and could not be added a second time";
        return false;
    }
    // Stored before the item is added: the first item becomes current at once, which can already
    // publish.
    m_texts.insert(identification, textFunction);
    m_ui->cbEnumerations->addItem(icon, textFunction(), identification);
    return true;
}

bool EnumerationPropertySearchWidget::hasEnumeration(const QString &identification) const
{
    return m_texts.contains(identification);
}

void EnumerationPropertySearchWidget::retranslateUi()
{
    m_ui->retranslateUi(this);
    // Only the labels change here, not the choice, so the combo box stays silent meanwhile.
    const QSignalBlocker blocker(m_ui->cbEnumerations);
    for (int index = 0; index < m_ui->cbEnumerations->count(); ++index) {
        const QString identification =
            m_ui->cbEnumerations->itemData(index, Qt::UserRole).toString();
        // An identification missing from m_texts yields an empty function, and the item then shows
        // the identification itself.
        const std::function<QString()> text = m_texts.value(identification);
        m_ui->cbEnumerations->setItemText(index, text ? text() : identification);
    }
}

QVariant EnumerationPropertySearchWidget::getQuery() const
{
    return m_ui->cbEnumerations->currentData(Qt::UserRole);
}

// Connected by its name in setupUi(); renaming the slot or the combo box would break the
// connection.
void EnumerationPropertySearchWidget::on_cbEnumerations_currentIndexChanged(int index)
{
    // The index is -1 when nothing is chosen.
    if (index >= 0)
        publish();
}

} // namespace CommonDRELM::Widgets::QueryWidgets
