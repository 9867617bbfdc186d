/*
 * Builds the widgets of the mode block and the general block in code and hands them back as plain
 * structs of pointers. The Add functions create and name the widgets without texts, so the
 * matching Retranslate function has to run once before the page is shown and again after a change
 * of language. The widgets belong to their Qt parents, not to the structs, which are valid only as
 * long as the page lives.
 */
#include "ConfigurationForm.h"

#include <QCheckBox>
#include <QComboBox>
#include <QCoreApplication>
#include <QHBoxLayout>
#include <QLabel>
#include <QPushButton>
#include <QSignalBlocker>
#include <QToolButton>
#include <QVBoxLayout>

namespace LayoutElements::Configuration::Form {

namespace {

// Auto-exclusive works among buttons with the same parent widget, so both mode buttons must be
// created with the same parent. A further auto-exclusive button in that parent would join the
// group.
QPushButton *ConfigurationModeButton(QWidget *parent, const char *objectName, const bool &checked)
{
    auto *button = new QPushButton(parent);
    button->setObjectName(QLatin1String(objectName));
    QFont font = button->font();
    font.setPointSize(10);
    font.setBold(true);
    button->setFont(font);
    button->setFixedWidth(300);
    button->setFlat(true);
    button->setCheckable(true);
    button->setAutoExclusive(true);
    button->setChecked(checked);
    button->setProperty("subStyle", QStringLiteral("homeButton"));
    return button;
}

} // namespace

// The widget's own font is copied and changed in size and weight only, so that family and other
// traits stay as inherited.
QLabel *Caption(QWidget *parent, const char *objectName, const int &pointSize, const bool &bold)
{
    auto *label = new QLabel(parent);
    label->setObjectName(QLatin1String(objectName));
    QFont font = label->font();
    font.setPointSize(pointSize);
    font.setBold(bold);
    label->setFont(font);
    return label;
}

QToolButton *IconButton(QWidget *parent, const char *objectName, const QString &icon,
                        const char *subStyle)
{
    auto *button = new QToolButton(parent);
    button->setObjectName(QLatin1String(objectName));
    button->setIcon(QIcon(icon));
    button->setIconSize(QSize(24, 24));
    button->setAutoRaise(true);
    button->setToolButtonStyle(Qt::ToolButtonIconOnly);
    button->setProperty("subStyle", QLatin1String(subStyle));
    return button;
}

ModeBlock AddModeBlock(QWidget *page, QVBoxLayout *layout, const char *captionName,
                       const char *containerName, const char *containerLayoutName,
                       const char *advancedRowName)
{
    ModeBlock block;
    block.caption = Caption(page, captionName, 10, true);
    layout->addWidget(block.caption);
    block.container = new QWidget(page);
    block.container->setObjectName(QLatin1String(containerName));
    auto *containerLayout = new QVBoxLayout(block.container);
    containerLayout->setObjectName(QLatin1String(containerLayoutName));
    containerLayout->setContentsMargins(0, 0, 0, 0);
    // Simple starts checked and advanced unchecked, so the group has a checked button before
    // ShowMode() is first called.
    block.simple = ConfigurationModeButton(block.container, "pbSimpleMode", true);
    containerLayout->addWidget(block.simple);
    auto *row = new QHBoxLayout();
    row->setObjectName(QLatin1String(advancedRowName));
    block.advanced = ConfigurationModeButton(block.container, "pbAdvancedMode", false);
    block.toolTip = IconButton(block.container, "tbAdvancedModeToolTip",
                               QStringLiteral(":/Pellwick/Resources/info.png"), "noStyle");
    QFont font = block.toolTip->font();
    font.setPointSize(8);
    font.setBold(true);
    block.toolTip->setFont(font);
    row->addWidget(block.advanced);
    row->addWidget(block.toolTip);
    // The expanding spacer takes the spare width and keeps the button and its info icon together
    // at the left.
    row->addItem(new QSpacerItem(40, 20, QSizePolicy::Expanding, QSizePolicy::Minimum));
    containerLayout->addLayout(row);
    layout->addWidget(block.container);
    return block;
}

GeneralBlock AddGeneralBlock(QWidget *page, QVBoxLayout *layout)
{
    GeneralBlock block;
    block.caption = Caption(page, "lblGeneralSettingCaption", 10, true);
    block.autorange = new QCheckBox(page);
    block.autorange->setObjectName(QStringLiteral("chkAutorangeVoltageAxis"));
    QFont font = block.autorange->font();
    font.setPointSize(10);
    block.autorange->setFont(font);
    layout->addWidget(block.caption);
    layout->addWidget(block.autorange);
    return block;
}

// The context is a run-time value, so lupdate cannot collect these texts from the calls here: the
// translations have to exist under each context that is passed in. Without one, translate()
// returns the source text.
void RetranslateModeBlock(const ModeBlock &block, const char *context, const char *caption,
                          const char *toolTip)
{
    block.caption->setText(QCoreApplication::translate(context, caption));
    block.simple->setText(QCoreApplication::translate(context, "Simple Mode"));
    block.advanced->setText(QCoreApplication::translate(context, "Advanced Mode"));
    block.toolTip->setToolTip(QCoreApplication::translate(context, toolTip));
}

void RetranslateGeneralBlock(const GeneralBlock &block, const char *context)
{
    block.caption->setText(QCoreApplication::translate(context, "General settings:"));
    block.autorange->setText(QCoreApplication::translate(context, "Voltage axis autorange"));
}

// Qt refuses to uncheck the checked button of an exclusive group, so setting both is needed. With
// simple false while simple is checked, the first call does nothing and the second checks
// advanced, which then unchecks simple.
void ShowMode(const ModeBlock &block, const bool &simple)
{
    block.simple->setChecked(simple);
    block.advanced->setChecked(!simple);
}

// The blocker keeps a selection made by code from reaching slots that would write it back as if
// the user had chosen it. findData() returns -1 for an unknown value, which clears the selection.
void SelectByValue(QComboBox *comboBox, const QString &value)
{
    const QSignalBlocker blocker(comboBox);
    comboBox->setCurrentIndex(
        comboBox->findData(value, Qt::UserRole, Qt::MatchExactly | Qt::MatchCaseSensitive));
}

} // namespace LayoutElements::Configuration::Form
