#pragma once

#include <QString>

class QCheckBox;
class QComboBox;
class QLabel;
class QPushButton;
class QToolButton;
class QVBoxLayout;
class QWidget;

// The parts that the measurement and the analysis configuration pages share: the mode block,
// the general block, their texts and the selection of a combo-box entry by its value.
namespace LayoutElements::Configuration::Form {

// The mode caption, the container with "Simple Mode" and, in a row, "Advanced Mode" with its
// info button.
struct ModeBlock
{
    QLabel *caption = nullptr;
    QWidget *container = nullptr;
    QPushButton *simple = nullptr;
    QPushButton *advanced = nullptr;
    QToolButton *toolTip = nullptr;
};

// The caption "General settings:" and the voltage-axis autorange check box.
struct GeneralBlock
{
    QLabel *caption = nullptr;
    QCheckBox *autorange = nullptr;
};

// A label of the point size, bold when asked.
QLabel *Caption(QWidget *parent, const char *objectName, const int &pointSize, const bool &bold);
// An auto-raised tool button without text showing the icon at 24 x 24, styled by subStyle.
QToolButton *IconButton(QWidget *parent, const char *objectName, const QString &icon,
                        const char *subStyle);

// Adds the mode block to the layout; the container and the button row carry the names given.
ModeBlock AddModeBlock(QWidget *page, QVBoxLayout *layout, const char *captionName,
                       const char *containerName, const char *containerLayoutName,
                       const char *advancedRowName);
GeneralBlock AddGeneralBlock(QWidget *page, QVBoxLayout *layout);
// The texts of both blocks, translated in the context; the tool tip of the info button differs.
void RetranslateModeBlock(const ModeBlock &block, const char *context, const char *caption,
                          const char *toolTip);
void RetranslateGeneralBlock(const GeneralBlock &block, const char *context);
// Checks the button of the mode; the buttons are auto-exclusive, so exactly one stays checked.
void ShowMode(const ModeBlock &block, const bool &simple);

// With the combo box's signals blocked, the first entry whose value (user data) equals the text
// becomes current; none when no entry does.
void SelectByValue(QComboBox *comboBox, const QString &value);

} // namespace LayoutElements::Configuration::Form
