#include "Editor.h"

#include <Catalog/CatalogAttributes.h>
#include <Catalog/DacDataEntryMonitor.h>
#include <Catalog/EntryFromValue.h>
#include <Catalog/PropertyWidgets.h>

#include <CommonDRELM/DataEntry.h>
#include <CommonDRELM/DataEntryPropertyDisplayWidget.h>
#include <CommonDRELM/DateTimeClock.h>

#include <Utilities/AbstractButtonsToAttributeValueMapper.h>
#include <Utilities/CoreLibrary.h>
#include <Utilities/NotificationWrapper.h>

#include <Bramlet/AppData/Interfaces/DataElementInterface.h>
#include <Bramlet/AppData/Interfaces/DataElementQueryInterface.h>
#include <Bramlet/AppData/Interfaces/DataEntryInterface.h>
#include <Bramlet/AppData/Interfaces/DataEntryManipulationInterface.h>

#include <QCoreApplication>
#include <QHBoxLayout>
#include <QLabel>
#include <QPushButton>
#include <QSpacerItem>
#include <QStackedWidget>
#include <QVBoxLayout>

namespace Catalog {

namespace {

QString EditorFormText(const char *text)
{
    return QCoreApplication::translate("Editor", text);
}

QPushButton *EditorFlatButton(QWidget *parent, const char *name)
{
    auto *button = new QPushButton(parent);
    button->setObjectName(QLatin1String(name));
    button->setFlat(true);
    button->setIconSize(QSize(24, 24));
    return button;
}

void EditorSetPointSize(QWidget *widget, int points)
{
    QFont font = widget->font();
    font.setPointSize(points);
    widget->setFont(font);
}

} // namespace

Editor::Editor(const Shared::GuiContexts::ReaderInterface::ConstPtr &reader,
               const Shared::Layout::Orientation &orientation, const QString &typeKey,
               const QString &classification, const QString &entryName,
               const QStringList &basicPropertyNames, const QIcon &createIcon,
               const QString &typeName, const QString &typeNamePlural, bool createAllowed)
    : Shared::Layout::LayoutElementWidget(orientation, nullptr)
    , DataEntryConsumer(reader, typeKey, classification, entryName, basicPropertyNames)
    , m_currentNotification(std::make_shared<Utilities::NotificationWrapper>(
          typePath(Attributes::cCurrent), true, false))
    , m_actionNotification(std::make_shared<Utilities::NotificationWrapper>(
          typePath(Attributes::cCurrentAction), true, false))
    , m_actionMapper(new Utilities::AbstractButtonsToAttributeValueMapper(
          this, Utilities::GetAppConfigRepositoryInterface(), typePath(Attributes::cCurrentAction)))
    , m_entryMonitor(new DacDataEntryMonitor(typePath(Attributes::cEntry)),
                     [](DacDataEntryMonitor *monitor) { monitor->deleteLater(); })
    , m_dataEntryMonitor(
          std::make_shared<Utilities::DataEntryMonitor>(QStringLiteral("%1_monitor").arg(typeKey)))
    , m_createAllowed(createAllowed)
{
    setupForm();
    m_btnToggleViewMode->setChecked(true);

    connect(m_dataEntryMonitor.get(), &Utilities::DataEntryMonitor::loadStatusChanged, this,
            &Editor::onLoadStatusChanged);
    m_dataEntryMonitor->initializeEntryMonitor(classification, entryName, nullptr);

    applyTypeNames(typeName, typeNamePlural);
    if (m_createAllowed)
        m_btnCreate->setIcon(createIcon);

    m_btnCreate->setVisible(m_createAllowed);
    m_swEditModes->setCurrentIndex(!m_showsStoredElement);
    updateSaveButton();
}

Editor::~Editor()
{
    // The notifications first: their handlers reach this object.
    m_currentNotification.reset();
    m_actionNotification.reset();
}

void Editor::setupForm()
{
    if (objectName().isEmpty())
        setObjectName(QStringLiteral("Editor"));
    resize(572, 324);
    setMinimumWidth(400);

    auto *verticalLayout = new QVBoxLayout(this);
    verticalLayout->setObjectName(QStringLiteral("verticalLayout"));
    verticalLayout->setContentsMargins(0, 0, 0, 0);
    m_swEditModes = new QStackedWidget(this);
    m_swEditModes->setObjectName(QStringLiteral("swEditModes"));
    verticalLayout->addWidget(m_swEditModes);

    auto *pageEditFields = new QWidget();
    pageEditFields->setObjectName(QStringLiteral("pageEditFields"));
    auto *editFieldsLayout = new QVBoxLayout(pageEditFields);
    editFieldsLayout->setObjectName(QStringLiteral("verticalLayoutEditFieldsPage"));
    m_verticalLayoutProperties = new QVBoxLayout();
    m_verticalLayoutProperties->setObjectName(QStringLiteral("verticalLayoutProperties"));
    editFieldsLayout->addLayout(m_verticalLayoutProperties);
    editFieldsLayout->addItem(
        new QSpacerItem(20, 40, QSizePolicy::Minimum, QSizePolicy::Expanding));
    editFieldsLayout->setStretch(1, 1);

    auto *buttonsLayout = new QHBoxLayout();
    buttonsLayout->setObjectName(QStringLiteral("horizontalLayoutButtons"));
    buttonsLayout->setContentsMargins(-1, 0, -1, -1);
    m_btnToggleViewMode = EditorFlatButton(pageEditFields, "btnToggleViewMode");
    m_btnToggleViewMode->setCheckable(true);
    m_btnToggleViewMode->setMinimumSize(125, 30);
    EditorSetPointSize(m_btnToggleViewMode, 10);
    m_btnToggleViewMode->setIcon(QIcon(QStringLiteral(":/Pellwick/Resources/setup.png")));
    buttonsLayout->addWidget(m_btnToggleViewMode);
    buttonsLayout->addItem(new QSpacerItem(40, 20, QSizePolicy::Expanding, QSizePolicy::Minimum));

    m_widgetWarning = new QWidget(pageEditFields);
    m_widgetWarning->setObjectName(QStringLiteral("widgetWarning"));
    auto *warningLayout = new QHBoxLayout(m_widgetWarning);
    warningLayout->setObjectName(QStringLiteral("horizontalLayoutWarning"));
    warningLayout->setSpacing(3);
    warningLayout->setContentsMargins(0, 0, 0, 0);
    auto *labelWarningIcon = new QLabel(m_widgetWarning);
    labelWarningIcon->setObjectName(QStringLiteral("labelWarningIcon"));
    labelWarningIcon->setPixmap(QPixmap(QStringLiteral(":/Pellwick/Resources/warning.png")));
    warningLayout->addWidget(labelWarningIcon);
    m_labelWarning = new QLabel(m_widgetWarning);
    m_labelWarning->setObjectName(QStringLiteral("labelWarning"));
    EditorSetPointSize(m_labelWarning, 10);
    warningLayout->addWidget(m_labelWarning);
    warningLayout->setStretch(1, 1);
    buttonsLayout->addWidget(m_widgetWarning);
    buttonsLayout->addItem(new QSpacerItem(40, 20, QSizePolicy::Expanding, QSizePolicy::Minimum));

    m_btnCreateNew = EditorFlatButton(pageEditFields, "btnCreateNew");
    m_btnCreateNew->setMinimumSize(125, 30);
    EditorSetPointSize(m_btnCreateNew, 10);
    m_btnCreateNew->setIcon(QIcon(QStringLiteral(":/Pellwick/Resources/save.png")));
    buttonsLayout->addWidget(m_btnCreateNew);
    editFieldsLayout->addLayout(buttonsLayout);
    m_swEditModes->addWidget(pageEditFields);

    auto *pageNo = new QWidget();
    pageNo->setObjectName(QStringLiteral("pageNo"));
    auto *noLayout = new QVBoxLayout(pageNo);
    noLayout->setObjectName(QStringLiteral("verticalLayoutNoPage"));
    m_lblNo = new QLabel(pageNo);
    m_lblNo->setObjectName(QStringLiteral("lblNo"));
    QFont noFont = m_lblNo->font();
    noFont.setPointSize(13);
    noFont.setBold(false);
    m_lblNo->setFont(noFont);
    m_lblNo->setWordWrap(true);
    noLayout->addWidget(m_lblNo);
    noLayout->addItem(new QSpacerItem(20, 40, QSizePolicy::Minimum, QSizePolicy::Expanding));
    m_btnSearch = EditorFlatButton(pageNo, "btnSearch");
    m_btnSearch->setMinimumHeight(30);
    m_btnSearch->setIcon(QIcon(QStringLiteral(":/Pellwick/Resources/search.png")));
    noLayout->addWidget(m_btnSearch);
    m_btnCreate = EditorFlatButton(pageNo, "btnCreate");
    m_btnCreate->setMinimumHeight(30);
    noLayout->addWidget(m_btnCreate);
    noLayout->addItem(new QSpacerItem(20, 40, QSizePolicy::Minimum, QSizePolicy::Expanding));
    noLayout->setStretch(1, 2);
    noLayout->setStretch(4, 8);
    m_swEditModes->addWidget(pageNo);

    retranslateForm();
    m_swEditModes->setCurrentIndex(0);

    connect(m_btnToggleViewMode, &QPushButton::clicked, this,
            &Editor::on_btnToggleViewMode_clicked);
    connect(m_btnCreateNew, &QPushButton::clicked, this, &Editor::on_btnCreateNew_clicked);
}

void Editor::retranslateForm()
{
    m_btnToggleViewMode->setText(EditorFormText("Show All Options"));
    m_btnToggleViewMode->setProperty("subStyle", EditorFormText("flat24IconStyle"));
    m_labelWarning->setText(EditorFormText("Invalid or empty information entered"));
    m_btnCreateNew->setText(EditorFormText("Save"));
    m_btnCreateNew->setProperty("subStyle", EditorFormText("flat24IconStyle"));
    m_lblNo->setText(
        EditorFormText("No active %1 defined, please select one of the following actions:"));
    m_btnSearch->setText(EditorFormText("Search existing %1"));
    m_btnSearch->setProperty("subStyle", EditorFormText("flat32IconStyle"));
    m_btnCreate->setText(EditorFormText("Create new %1"));
    m_btnCreate->setProperty("subStyle", EditorFormText("flat32IconStyle"));
}

void Editor::applyTypeNames(const QString &typeName, const QString &typeNamePlural)
{
    m_btnSearch->setText(EditorFormText("Search existing %1").arg(typeNamePlural));
    m_lblNo->setText(
        EditorFormText("No active %1 defined, please select one of the following actions:")
            .arg(typeName));
    if (m_createAllowed)
        m_btnCreate->setText(EditorFormText("Create new %1").arg(typeName));
}

void Editor::initializeUi()
{
    connect(m_currentNotification.get(), &Utilities::NotificationWrapper::updateSuccessful, this,
            [this](const QString &, const QVariant &newValue, const QVariant &) {
                onCurrentElementChanged(newValue.toString());
            });
    m_currentNotification->setActive(true);
    connect(m_actionNotification.get(), &Utilities::NotificationWrapper::updateSuccessful, this,
            [this](const QString &, const QVariant &newValue, const QVariant &) {
                onCurrentActionChanged(newValue.toString());
            });
    m_actionNotification->setActive(true);

    m_actionMapper->addButtonToValueMapping(m_btnSearch, QVariant(Attributes::cActionSearch));
    if (m_createAllowed)
        m_actionMapper->addButtonToValueMapping(m_btnCreate, QVariant(Attributes::cActionCreate));

    on_btnToggleViewMode_clicked();
}

void Editor::retranslateUi()
{
    retranslateForm();
    applyTypeNames(getTypeName(), getTypeNamePlural());
}

void Editor::updateSaveButton()
{
    m_btnCreateNew->setVisible(m_createAllowed && !m_showsStoredElement);
}

void Editor::onCurrentActionChanged(const QString &action)
{
    m_widgetWarning->hide();
    m_btnToggleViewMode->setFocus(Qt::OtherFocusReason);
    if (action == Attributes::cActionCreate) {
        m_showsStoredElement = false;
        m_currentEntry = createNewEntry();
        // The notification of this write shows the new item.
        WriteCatalogAttribute(typePath(Attributes::cCurrent), QString());
    } else {
        m_swEditModes->setCurrentIndex(m_showsStoredElement ? 0 : 1);
    }
    updateSaveButton();
}

void Editor::onCurrentElementChanged(const QString &uuid)
{
    m_currentElementUuid = uuid;
    m_showsStoredElement = false;
    if (!uuid.isEmpty()) {
        const auto element = m_dataEntryMonitor->getElement(uuid);
        const auto query = element ? element->getQueryInterface() : nullptr;
        const auto parsed = query ? query->getParsedData() : nullptr;
        m_currentEntry = parsed ? EntryFromValue<CommonDRELM::DataEntryPtr>(*parsed) : nullptr;
        m_showsStoredElement = m_currentEntry != nullptr;
    }
    m_swEditModes->setCurrentIndex(m_showsStoredElement || m_currentEntry ? 0 : 1);
    updateSaveButton();
    updatePropertyWidgets(true);
}

void Editor::onLoadStatusChanged(const Utilities::DataEntryMonitor::LoadStatus &loadStatus)
{
    if (loadStatus != Utilities::DataEntryMonitor::Loaded)
        return;
    // Written back unchanged, so that the current item shows once the entry is there.
    const QString path = typePath(Attributes::cCurrent);
    WriteCatalogAttribute(path, ReadCatalogText(path));
}

void Editor::updatePropertyWidgets(bool force)
{
    if (!m_showsStoredElement || force)
        DiscardPropertyWidgets(findChildren<CommonDRELM::DataEntryPropertyDisplayWidget *>());
    if (!m_currentEntry)
        return;

    const QStringList basicNames = getBasicPropertyNames();
    BuildPropertyWidgets(
        this, getContext(), m_currentEntry, m_currentElementUuid, m_showsStoredElement, QString(),
        [this, &basicNames](CommonDRELM::DataEntryPropertyDisplayWidget *widget,
                            const QString &propertyName) {
            PlacePropertyWidget(this, m_verticalLayoutProperties, widget, propertyName,
                                m_btnToggleViewMode->isChecked() ||
                                    basicNames.contains(propertyName));
        });
}

void Editor::on_btnToggleViewMode_clicked()
{
    if (!m_currentEntry)
        return;
    const bool all = m_btnToggleViewMode->isChecked();
    const QStringList basicNames = getBasicPropertyNames();
    for (const QString &propertyName : m_currentEntry->getPropertyNames()) {
        const bool visible = all || basicNames.contains(propertyName);
        for (auto *widget : FindPropertyWidgets(this, QString(), propertyName))
            widget->setVisible(visible);
    }
}

void Editor::on_btnCreateNew_clicked()
{
    m_showsStoredElement = false;
    if (!m_currentEntry)
        return;

    const bool valid =
        ApplyPropertyWidgetValues(this, *m_currentEntry, QString(), false,
                                  [this](const QString &name, const QVariant &value) {
                                      return m_currentEntry->set(name, value);
                                  });

    QString uuid;
    const auto entry = m_entryMonitor->getNamedEntry();
    if (entry && valid)
        uuid = entry->getManipulationInterface()->appendDataElement(
            CommonDRELM::GetCurrentDateTimeMSecs(), Bramlet::AppData::parsed,
            QVariant::fromValue(m_currentEntry), Bramlet::Notification::PostCreate);
    const bool saved = !uuid.isEmpty();

    m_showsStoredElement = saved;
    m_widgetWarning->setVisible(!saved);
    // The element's own uuid: the loader makes only this element current, and the editor does
    // so at once, so that no later arrival of the same type replaces it.
    WriteCatalogAttribute(typePath(Attributes::cLastCreated), uuid);
    if (!saved)
        return;
    WriteCatalogAttribute(typePath(Attributes::cCurrent), uuid);
    WriteCatalogAttribute(typePath(Attributes::cCurrentAction), Attributes::cActionInfo);
}

} // namespace Catalog
