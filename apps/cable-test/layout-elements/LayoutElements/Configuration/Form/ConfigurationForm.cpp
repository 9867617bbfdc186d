/*
 * Puts given values into the mode buttons and combo boxes of a form.
 */
#include "ConfigurationForm.h"

#include <QComboBox>
#include <QPushButton>
#include <QSignalBlocker>

namespace LayoutElements::Configuration::Form {

void ShowMode(QPushButton *simpleMode, QPushButton *advancedMode, const bool &simple)
{
    simpleMode->setChecked(simple);
    advancedMode->setChecked(!simple);
}

void SelectByValue(QComboBox *comboBox, const QString &value)
{
    const QSignalBlocker blocker(comboBox);
    // findData returns -1 when nothing matches, and setting index -1 clears the selection.
    comboBox->setCurrentIndex(
        comboBox->findData(value, Qt::UserRole, Qt::MatchExactly | Qt::MatchCaseSensitive));
}

} // namespace LayoutElements::Configuration::Form
