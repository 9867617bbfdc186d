#include "DataEntryModificationEditor.h"

#include <Catalog/CatalogAttributes.h>
#include <Catalog/DacDataEntryMonitor.h>
#include <Catalog/PropertyWidgets.h>

#include <CommonDRELM/DataEntryPropertyDisplayWidget.h>
#include <CommonDRELM/DateTimeClock.h>

#include <Shared/Logging/Log.h>

#include <Utilities/DataEntryMonitor.h>

#include <Bramlet/AppData/Interfaces/DataElementInterface.h>
#include <Bramlet/AppData/Interfaces/DataElementManipulationInterface.h>
#include <Bramlet/AppData/Interfaces/DataEntryInterface.h>
#include <Bramlet/AppData/Interfaces/DataEntryManipulationInterface.h>

#include <QCoreApplication>
#include <QHBoxLayout>
#include <QLabel>
#include <QPushButton>
#include <QSpacerItem>
#include <QStackedWidget>
#include <QVBoxLayout>

namespace Catalog::Widgets {

namespace {

QString ModificationEditorText(const char *text)
{
    return QCoreApplication::translate("Catalog::Widgets::DataEntryModificationEditor", text);
}

QPushButton *ModificationEditorButton(QWidget *parent, const char *name, const QString &icon)
{
    auto *button = new QPushButton(parent);
    button->setObjectName(QLatin1String(name));
    button->setIcon(QIcon(icon));
    button->setIconSize(QSize(24, 24));
    button->setFlat(true);
    QFont font = button->font();
    font.setPointSize(10);
    button->setFont(font);
    return button;
}

// The warning row "Invalid or empty information entered" of a button page; hidden.
QWidget *ModificationEditorWarning(QWidget *parent, const QString &prefix, QLabel *&label)
{
    auto *warning = new QWidget(parent);
    warning->setObjectName(QStringLiteral("widget%1Warning").arg(prefix));
    auto *row = new QHBoxLayout(warning);
    row->setObjectName(QStringLiteral("horizontalLayout%1Warning").arg(prefix));
    row->setSpacing(3);
    row->setContentsMargins(0, 0, 0, 0);
    auto *icon = new QLabel(warning);
    icon->setObjectName(QStringLiteral("label%1WarningIcon").arg(prefix));
    icon->setPixmap(QPixmap(QStringLiteral(":/Pellwick/Resources/warning.png")));
    row->addWidget(icon);
    label = new QLabel(warning);
    label->setObjectName(QStringLiteral("label%1Warning").arg(prefix));
    QFont font = label->font();
    font.setPointSize(10);
    label->setFont(font);
    row->addWidget(label);
    warning->hide();
    return warning;
}

// A page of the button stack: the warning row, a spacer and the button.
void ModificationEditorButtonPage(QStackedWidget *stack, const QString &name, QWidget *warning,
                                  QPushButton *button)
{
    auto *newPage = new QWidget();
    newPage->setObjectName(QStringLiteral("page%1").arg(name));
    auto *layout = new QVBoxLayout(newPage);
    layout->setObjectName(QStringLiteral("verticalLayoutPage%1").arg(name));
    auto *row = new QHBoxLayout();
    row->setObjectName(QStringLiteral("horizontalLayout%1").arg(name));
    warning->setParent(newPage);
    button->setParent(newPage);
    row->addWidget(warning);
    row->addItem(new QSpacerItem(40, 20, QSizePolicy::Expanding, QSizePolicy::Minimum));
    row->addWidget(button);
    layout->addLayout(row);
    stack->addWidget(newPage);
}

} // namespace

DataEntryModificationEditor::DataEntryModificationEditor(
    const Shared::GuiContexts::ReaderInterface::ConstPtr &reader, const QString &typeKey,
    const QString &classification, const QString &entryName, const QStringList &basicPropertyNames,
    const EditMode &mode, QWidget *parent)
    : Shared::Localization::TranslatableWidget(parent, [this] { retranslateForm(); })
    , DataEntryConsumer(reader, typeKey, classification, entryName, basicPropertyNames)
    , m_mode(mode)
    , m_entryMonitor(new DacDataEntryMonitor(typePath(Attributes::cEntry)),
                     [](DacDataEntryMonitor *monitor) { monitor->deleteLater(); })
{
    setupForm();
    QWidget *properties = m_swEntryDisplay->widget(0);
    for (const auto &[pageMode, buttons] :
         {std::pair{DisplayMode, 0}, {CreateMode, 1}, {ModifyMode, 2}})
        m_pages.insert(pageMode, qMakePair(m_swModificationButtons->widget(buttons), properties));
    // Another mode value selects no pages: both stacks keep their first.
    if (m_pages.contains(m_mode)) {
        m_swModificationButtons->setCurrentWidget(m_pages.value(m_mode).first);
        m_swEntryDisplay->setCurrentWidget(m_pages.value(m_mode).second);
    }
}

DataEntryModificationEditor::~DataEntryModificationEditor() = default;

void DataEntryModificationEditor::setupForm()
{
    if (objectName().isEmpty())
        setObjectName(QStringLiteral("Catalog__Widgets__DataEntryModificationEditor"));
    auto *verticalLayout = new QVBoxLayout(this);
    verticalLayout->setObjectName(QStringLiteral("verticalLayout"));
    verticalLayout->setContentsMargins(0, 0, 0, 0);

    m_swEntryDisplay = new QStackedWidget(this);
    m_swEntryDisplay->setObjectName(QStringLiteral("swEntryDisplay"));
    auto *pageProperties = new QWidget();
    pageProperties->setObjectName(QStringLiteral("pageProperties"));
    auto *propertiesLayout = new QVBoxLayout(pageProperties);
    propertiesLayout->setObjectName(QStringLiteral("verticalLayoutPageProperties"));
    propertiesLayout->setContentsMargins(0, 0, 0, 0);
    m_verticalLayoutProperties = new QVBoxLayout();
    m_verticalLayoutProperties->setObjectName(QStringLiteral("verticalLayoutProperties"));
    propertiesLayout->addLayout(m_verticalLayoutProperties);
    propertiesLayout->addItem(
        new QSpacerItem(20, 40, QSizePolicy::Minimum, QSizePolicy::Expanding));
    auto *optionsRow = new QHBoxLayout();
    optionsRow->setObjectName(QStringLiteral("horizontalLayoutOptionsButton"));
    m_btnToggleViewMode = ModificationEditorButton(
        pageProperties, "btnToggleViewMode", QStringLiteral(":/Pellwick/Resources/setup.png"));
    m_btnToggleViewMode->setCheckable(true);
    optionsRow->addWidget(m_btnToggleViewMode);
    optionsRow->addItem(new QSpacerItem(40, 20, QSizePolicy::Expanding, QSizePolicy::Minimum));
    propertiesLayout->addLayout(optionsRow);
    m_swEntryDisplay->addWidget(pageProperties);
    verticalLayout->addWidget(m_swEntryDisplay, 1);

    m_swModificationButtons = new QStackedWidget(this);
    m_swModificationButtons->setObjectName(QStringLiteral("swModificationButtons"));
    auto *pageDisplayMode = new QWidget();
    pageDisplayMode->setObjectName(QStringLiteral("pageDisplayMode"));
    m_swModificationButtons->addWidget(pageDisplayMode);
    const QString save = QStringLiteral(":/Pellwick/Resources/save.png");
    m_widgetCreateWarning =
        ModificationEditorWarning(this, QStringLiteral("Create"), m_labelCreateWarning);
    m_btnCreateNew = ModificationEditorButton(this, "btnCreateNew", save);
    ModificationEditorButtonPage(m_swModificationButtons, QStringLiteral("CreateNew"),
                                 m_widgetCreateWarning, m_btnCreateNew);
    m_widgetModifyWarning =
        ModificationEditorWarning(this, QStringLiteral("Modify"), m_labelModifyWarning);
    m_btnModifyEntry = ModificationEditorButton(this, "btnModifyEntry", save);
    ModificationEditorButtonPage(m_swModificationButtons, QStringLiteral("Modify"),
                                 m_widgetModifyWarning, m_btnModifyEntry);
    verticalLayout->addWidget(m_swModificationButtons);

    retranslateForm();
    connect(m_btnToggleViewMode, &QPushButton::clicked, this,
            &DataEntryModificationEditor::on_btnToggleViewMode_clicked);
    connect(m_btnCreateNew, &QPushButton::clicked, this,
            &DataEntryModificationEditor::on_btnCreateNew_clicked);
    connect(m_btnModifyEntry, &QPushButton::clicked, this,
            &DataEntryModificationEditor::on_btnModifyEntry_clicked);
}

void DataEntryModificationEditor::retranslateForm()
{
    setWindowTitle(ModificationEditorText("Form"));
    m_btnToggleViewMode->setText(ModificationEditorText("Show All Options"));
    m_labelCreateWarning->setText(ModificationEditorText("Invalid or empty information entered"));
    m_btnCreateNew->setText(ModificationEditorText("Create New "));
    m_labelModifyWarning->setText(ModificationEditorText("Invalid or empty information entered"));
    m_btnModifyEntry->setText(ModificationEditorText("Update"));
    for (auto *button : {m_btnToggleViewMode, m_btnCreateNew, m_btnModifyEntry})
        button->setProperty("subStyle", QStringLiteral("flat24IconStyle"));
}

void DataEntryModificationEditor::setCloseOnModify(const bool &closeOnModify)
{
    m_closeOnModify = closeOnModify;
}

void DataEntryModificationEditor::onDataEntryUpdate(const CommonDRELM::DataEntryPtr &entry,
                                                    const QString &elementId)
{
    bool accepted = true;
    if (!entry) {
        MODULE_LOG().warning()
            << "DataEntryModificationEditor::onDataEntryUpdate() provided data entry is a nullptr";
        accepted = false;
    }
    if (m_mode == ModifyMode && elementId.isEmpty()) {
        MODULE_LOG().warning()
            << "DataEntryModificationEditor::onDataEntryUpdate() element id is not available "
               "during modify "
            << "flag is set for this instance";
        accepted = false;
    }
    m_btnToggleViewMode->setEnabled(accepted || m_currentEntry);
    if (!accepted)
        return;
    m_currentEntry = entry;
    m_elementId = elementId;
    updatePropertyWidgets();
}

void DataEntryModificationEditor::updatePropertyWidgets()
{
    DiscardPropertyWidgets(findChildren<CommonDRELM::DataEntryPropertyDisplayWidget *>());
    if (!m_currentEntry)
        return;
    const QStringList basicNames = getBasicPropertyNames();
    BuildPropertyWidgets(
        this, getContext(), m_currentEntry, m_elementId, m_mode == DisplayMode, QString(),
        [this, &basicNames](CommonDRELM::DataEntryPropertyDisplayWidget *widget,
                            const QString &propertyName) {
            PlacePropertyWidget(this, m_verticalLayoutProperties, widget, propertyName,
                                m_btnToggleViewMode->isChecked() ||
                                    basicNames.contains(propertyName));
        });
}

void DataEntryModificationEditor::on_btnToggleViewMode_clicked()
{
    if (!m_currentEntry)
        return;
    const bool all = m_btnToggleViewMode->isChecked();
    const QStringList basicNames = getBasicPropertyNames();
    for (const QString &propertyName : m_currentEntry->getPropertyNames())
        for (auto *widget : FindPropertyWidgets(this, QString(), propertyName))
            widget->setVisible(all || basicNames.contains(propertyName));
}

bool DataEntryModificationEditor::applyPropertyWidgetValues()
{
    if (!m_currentEntry)
        return false;
    return ApplyPropertyWidgetValues(this, *m_currentEntry, QString(), false,
                                     [this](const QString &name, const QVariant &value) {
                                         return m_currentEntry->set(name, value);
                                     });
}

void DataEntryModificationEditor::finishStore(bool success, QWidget *warning)
{
    warning->setVisible(!success);
    if (success)
        Q_EMIT entryStored();
    if (success && m_closeOnModify)
        close();
}

void DataEntryModificationEditor::on_btnCreateNew_clicked()
{
    if (!m_currentEntry)
        return;
    const bool ok = applyPropertyWidgetValues();
    const auto storageEntry = m_entryMonitor->getNamedEntry();
    QString uuid;
    if (storageEntry && ok)
        uuid = storageEntry->getManipulationInterface()->appendDataElement(
            CommonDRELM::GetCurrentDateTimeMSecs(), Bramlet::AppData::parsed,
            QVariant::fromValue(m_currentEntry), Bramlet::Notification::PostCreate);
    const bool success = !uuid.isEmpty();
    if (success)
        WriteCatalogAttribute(typePath(Attributes::cCurrent), uuid);
    finishStore(success, m_widgetCreateWarning);
}

void DataEntryModificationEditor::on_btnModifyEntry_clicked()
{
    if (!m_currentEntry)
        return;
    Utilities::DataEntryMonitor monitor{QString()};
    monitor.initializeEntryMonitor(getClassification(), getEntryName(), nullptr);
    if (!applyPropertyWidgetValues())
        return;
    // An element the type's entry does not hold cannot be updated: a failure, not a success.
    bool success = false;
    if (const auto element = monitor.getElement(m_elementId)) {
        const auto manipulation = element->getManipulationInterface();
        success = manipulation->updateElement(
            Bramlet::AppData::parsed, QVariant::fromValue(m_currentEntry),
            CommonDRELM::GetCurrentDateTimeMSecs(), true, Bramlet::Notification::AnyUpdatePoint);
        manipulation->performCommand(Bramlet::AppData::Unload);
    }
    finishStore(success, m_widgetModifyWarning);
}

} // namespace Catalog::Widgets
