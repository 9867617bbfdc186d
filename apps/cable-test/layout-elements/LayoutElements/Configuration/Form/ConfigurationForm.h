#pragma once

#include <QString>

class QComboBox;
class QPushButton;

// What the measurement and the analysis configuration pages share beside their forms: the mode
// buttons and the selection of a combo-box entry by its value.
namespace LayoutElements::Configuration::Form {

// Checks the button of the mode; the buttons are auto-exclusive, so exactly one stays checked.
void ShowMode(QPushButton *simpleMode, QPushButton *advancedMode, const bool &simple);

// With the combo box's signals blocked, the first entry whose value (user data) equals the text
// becomes current; none when no entry does.
void SelectByValue(QComboBox *comboBox, const QString &value);

} // namespace LayoutElements::Configuration::Form
