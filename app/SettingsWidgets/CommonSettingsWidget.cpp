#include "CommonSettingsWidget.h"

#include "AdvancedSettingsPassword.h"

#include <Shared/Helpers/Helpers.h>
#include <Shared/Logging/Log.h>

#include <Utilities/AttributeLists.h>
#include <Utilities/CoreLibrary.h>
#include <Utilities/NotificationWrapper.h>
#include <Utilities/ScopedSignalBlocker.h>

#include <Bramlet/AppConfig/AccessMode.h>
#include <Bramlet/AppConfig/Interfaces/RepositoryInterface.h>
#include <Bramlet/Notification/Interfaces/NotificationInterface.h>

#include <QComboBox>
#include <QCoreApplication>
#include <QCryptographicHash>
#include <QFile>
#include <QFrame>
#include <QGridLayout>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QLocale>
#include <QPushButton>
#include <QRegularExpression>
#include <QStackedWidget>
#include <QStyle>

// Resources of a static library are registered explicitly; at global scope, as the macro needs.
static void CommonSettingsWidgetInitResources()
{
    Q_INIT_RESOURCE(Pages);
}

namespace SettingsWidgets {

namespace {

// Name of a settings key entry: lower-case hexadecimal SHA-512 of the key's UTF-8 bytes.
QString CommonSettingsKeyDigest(const QString &key)
{
    return QString::fromLatin1(
        QCryptographicHash::hash(key.toUtf8(), QCryptographicHash::Sha512).toHex());
}

// "United States" -> "united_states"
QString CommonSettingsFlagName(const QLocale &locale)
{
    static const QRegularExpression upperCaseStart(QStringLiteral("(?=[A-Z])"));
    return Shared::RemoveWhiteSpaces(QLocale::countryToString(locale.country()))
        .split(upperCaseStart, Qt::SkipEmptyParts)
        .join(QLatin1Char('_'))
        .toLower();
}

QLabel *CommonSettingsIconLabel(QWidget *parent, const char *name, const char *pixmap)
{
    auto *label = new QLabel(parent);
    label->setObjectName(QLatin1String(name));
    label->setPixmap(QPixmap(QLatin1String(pixmap)));
    label->setScaledContents(false);
    return label;
}

QLabel *CommonSettingsNameLabel(QWidget *parent, const char *name)
{
    auto *label = new QLabel(parent);
    label->setObjectName(QLatin1String(name));
    label->setMinimumWidth(175);
    return label;
}

QPushButton *CommonSettingsKeyButton(QWidget *parent, const char *name, const char *icon)
{
    auto *button = new QPushButton(parent);
    button->setObjectName(QLatin1String(name));
    button->setEnabled(false);
    button->setIcon(QIcon(QLatin1String(icon)));
    button->setIconSize(QSize(16, 16));
    button->setFlat(true);
    return button;
}

} // namespace

struct CommonSettingsWidget::Form
{
    QGridLayout *gridLayoutContent = nullptr;
    QGridLayout *gridLayoutOptions = nullptr;
    QLabel *labelLanguageIcon = nullptr;
    QLabel *labelLanguage = nullptr;
    QComboBox *comboBoxLanguages = nullptr;
    QLabel *labelSwUpdateIcon = nullptr;
    QLabel *labelSwUpdate = nullptr;
    QStackedWidget *swUpdatePages = nullptr;
    QHBoxLayout *horizontalLayoutUpdate = nullptr;
    QFrame *frameSettings = nullptr;
    QGridLayout *gridLayout = nullptr;
    QLabel *labelSettingsList = nullptr;
    QLabel *labelSettingsListNames = nullptr;
    QHBoxLayout *horizontalLayoutNewSettingsKey = nullptr;
    QLineEdit *edtSettingsKey = nullptr;
    QPushButton *btnAddSettingsKey = nullptr;
    QPushButton *btnRemoveSettingsKey = nullptr;
    QListWidget *listSettingsList = nullptr;

    void setupUi(QWidget *widget)
    {
        if (widget->objectName().isEmpty())
            widget->setObjectName(QStringLiteral("CommonSettingsWidget"));
        widget->resize(503, 213);
        widget->setSizePolicy(QSizePolicy::Preferred, QSizePolicy::Preferred);

        gridLayoutContent = new QGridLayout(widget);
        gridLayoutContent->setObjectName(QStringLiteral("gridLayoutContent"));

        gridLayoutOptions = new QGridLayout();
        gridLayoutOptions->setObjectName(QStringLiteral("gridLayoutOptions"));
        labelLanguageIcon = CommonSettingsIconLabel(widget, "labelLanguageIcon",
                                                    ":/FrameworkGui/Icons/languages.png");
        gridLayoutOptions->addWidget(labelLanguageIcon, 0, 0);
        labelLanguage = CommonSettingsNameLabel(widget, "labelLanguage");
        gridLayoutOptions->addWidget(labelLanguage, 0, 1);
        comboBoxLanguages = new QComboBox(widget);
        comboBoxLanguages->setObjectName(QStringLiteral("comboBoxLanguages"));
        comboBoxLanguages->setEnabled(false);
        comboBoxLanguages->setMinimumHeight(25);
        comboBoxLanguages->setFrame(true);
        gridLayoutOptions->addWidget(comboBoxLanguages, 0, 2);
        labelSwUpdateIcon = CommonSettingsIconLabel(widget, "labelSwUpdateIcon",
                                                    ":/FrameworkGui/Icons/globe_network.png");
        gridLayoutOptions->addWidget(labelSwUpdateIcon, 1, 0);
        labelSwUpdate = CommonSettingsNameLabel(widget, "labelSwUpdate");
        gridLayoutOptions->addWidget(labelSwUpdate, 1, 1);
        swUpdatePages = new QStackedWidget(widget);
        swUpdatePages->setObjectName(QStringLiteral("swUpdatePages"));
        gridLayoutOptions->addWidget(swUpdatePages, 1, 2);
        gridLayoutOptions->setColumnStretch(2, 1);
        gridLayoutContent->addLayout(gridLayoutOptions, 0, 0);

        horizontalLayoutUpdate = new QHBoxLayout();
        horizontalLayoutUpdate->setObjectName(QStringLiteral("horizontalLayoutUpdate"));
        gridLayoutContent->addLayout(horizontalLayoutUpdate, 2, 0);

        frameSettings = new QFrame(widget);
        frameSettings->setObjectName(QStringLiteral("frameSettings"));
        frameSettings->setSizePolicy(QSizePolicy::Expanding, QSizePolicy::Expanding);
        frameSettings->setFrameShape(QFrame::StyledPanel);
        frameSettings->setFrameShadow(QFrame::Raised);
        gridLayout = new QGridLayout(frameSettings);
        gridLayout->setObjectName(QStringLiteral("gridLayout"));
        gridLayout->setSpacing(6);
        gridLayout->setContentsMargins(0, 0, 0, 0);
        labelSettingsList = CommonSettingsIconLabel(frameSettings, "labelSettingsList",
                                                    ":/FrameworkGui/Icons/list_box.png");
        labelSettingsList->setAlignment(Qt::AlignLeading | Qt::AlignLeft | Qt::AlignVCenter);
        gridLayout->addWidget(labelSettingsList, 0, 0);
        labelSettingsListNames = CommonSettingsNameLabel(frameSettings, "labelSettingsListNames");
        gridLayout->addWidget(labelSettingsListNames, 0, 1);
        horizontalLayoutNewSettingsKey = new QHBoxLayout();
        horizontalLayoutNewSettingsKey->setObjectName(
            QStringLiteral("horizontalLayoutNewSettingsKey"));
        horizontalLayoutNewSettingsKey->setSpacing(6);
        horizontalLayoutNewSettingsKey->setContentsMargins(-1, 0, -1, -1);
        edtSettingsKey = new QLineEdit(frameSettings);
        edtSettingsKey->setObjectName(QStringLiteral("edtSettingsKey"));
        edtSettingsKey->setSizePolicy(QSizePolicy::Expanding, QSizePolicy::Expanding);
        edtSettingsKey->setMinimumWidth(100);
        horizontalLayoutNewSettingsKey->addWidget(edtSettingsKey);
        btnAddSettingsKey = CommonSettingsKeyButton(frameSettings, "btnAddSettingsKey",
                                                    ":/FrameworkGui/Icons/plus_button.png");
        horizontalLayoutNewSettingsKey->addWidget(btnAddSettingsKey);
        btnRemoveSettingsKey = CommonSettingsKeyButton(frameSettings, "btnRemoveSettingsKey",
                                                       ":/FrameworkGui/Icons/close.png");
        horizontalLayoutNewSettingsKey->addWidget(btnRemoveSettingsKey);
        horizontalLayoutNewSettingsKey->setStretch(0, 1);
        gridLayout->addLayout(horizontalLayoutNewSettingsKey, 0, 2);
        listSettingsList = new QListWidget(frameSettings);
        listSettingsList->setObjectName(QStringLiteral("listSettingsList"));
        listSettingsList->setFrameShape(QFrame::NoFrame);
        listSettingsList->setSortingEnabled(true);
        gridLayout->addWidget(listSettingsList, 1, 2);
        gridLayout->setRowStretch(1, 1);
        gridLayout->setColumnStretch(1, 2);
        gridLayout->setColumnStretch(2, 8);
        gridLayout->setColumnMinimumWidth(1, 100);
        gridLayoutContent->addWidget(frameSettings, 3, 0);
        gridLayoutContent->setRowStretch(2, 1);

        retranslateUi(widget);
        swUpdatePages->setCurrentIndex(0);
        QMetaObject::connectSlotsByName(widget);
    }

    void retranslateUi(QWidget *widget)
    {
        const auto tr = [](const char *text) {
            return QCoreApplication::translate("CommonSettingsWidget", text);
        };
        widget->setWindowTitle(tr("Form"));
        labelLanguageIcon->setText(QString());
        labelLanguage->setText(tr("Select Language"));
        labelSwUpdateIcon->setText(QString());
        labelSwUpdate->setText(tr("Software updates"));
        labelSettingsList->setText(QString());
        labelSettingsListNames->setText(tr("Settings Keys"));
        btnAddSettingsKey->setText(tr("Add"));
        btnRemoveSettingsKey->setText(tr("Remove"));
        // The style sheets select on the property; a changed value needs a new polish.
        const QString subStyle = tr("borderStyle");
        if (listSettingsList->property("subStyle").toString() != subStyle) {
            listSettingsList->setProperty("subStyle", subStyle);
            listSettingsList->style()->unpolish(listSettingsList);
            listSettingsList->style()->polish(listSettingsList);
        }
    }
};

CommonSettingsWidget::CommonSettingsWidget(QWidget *parent)
    : TranslatableWidget(parent,
                         [this] {
                             if (m_form)
                                 m_form->retranslateUi(this);
                         })
    , FrameworkGuiContextUser()
    , m_form(new Form)
    , m_repository(Utilities::GetAppConfigRepositoryInterface())
{
    CommonSettingsWidgetInitResources();
    m_passwordWatcher = std::make_shared<Utilities::NotificationWrapper>(
        getAttributePath(Shared::GuiContexts::Settings,
                         QStringLiteral("advanced_settings_password")),
        true, false);
    m_languageWatcher = std::make_shared<Utilities::NotificationWrapper>(
        getAttributePath(Shared::GuiContexts::Type(0), QStringLiteral("current_language")), true,
        false);
    m_form->setupUi(this);

    connect(m_passwordWatcher.get(), &Utilities::NotificationWrapper::updateSuccessful, this,
            &CommonSettingsWidget::onAdvancedSettingsPasswordProvided);
    m_passwordWatcher->setActive(true);
    m_languageWatcher->connectUpdateHandler<QString>(
        [this](const QString &language) { selectLanguage(language); });
    connect(this, &CommonSettingsWidget::settingsListRefresh, this,
            &CommonSettingsWidget::onSettingsListRefresh);

    if (m_repository) {
        const QString pattern = settingsKeyPath(QStringLiteral("*"));
        const auto notification = m_repository->getNotificationInterface();
        // The handlers run on the notification threads; the signal carries the work over.
        m_keyCreatedHandle = notification->registerCreateExaminer(
            pattern,
            [this](const QString &, const Bramlet::Notification::CreatePoint &, const bool &) {
                Q_EMIT settingsListRefresh();
            },
            Bramlet::Notification::PostCreate);
        m_keyDeletedHandle = notification->registerDeleteExaminer(
            pattern,
            [this](const QString &, const Bramlet::Notification::DeletePoint &, const bool &) {
                Q_EMIT settingsListRefresh();
            },
            Bramlet::Notification::PostDelete);
    }
    Q_EMIT settingsListRefresh();
    m_form->frameSettings->hide();

    fillLanguages();
    const auto current =
        m_repository ? m_repository->getAttributesQueryInterface()->getAttribute(getAttributePath(
                           Shared::GuiContexts::Type(0), QStringLiteral("current_language")))
                     : nullptr;
    selectLanguage(current ? current->getValue<QString>(QString()) : QString());
    m_form->comboBoxLanguages->setEnabled(m_form->comboBoxLanguages->count() > 1);
    m_languageWatcher->setActive(true);
}

CommonSettingsWidget::~CommonSettingsWidget()
{
    // No refresh may reach the page once its form is gone.
    m_keyCreatedHandle.reset();
    m_keyDeletedHandle.reset();
    m_languageWatcher.reset();
    m_passwordWatcher.reset();
    delete m_form;
    m_form = nullptr;
}

void CommonSettingsWidget::fillLanguages()
{
    const Utilities::ScopedSignalBlocker blocker(m_form->comboBoxLanguages);
    QStringList languages;
    Utilities::GetElementsFromAttributeList(
        getAttributePath(Shared::GuiContexts::Type(0), QStringLiteral("supported_languages")),
        languages);
    for (const QString &name : qAsConst(languages)) {
        const QLocale locale(name);
        const QString flag = QStringLiteral(":/FrameworkGui/CountryFlags/flag_%1.png")
                                 .arg(CommonSettingsFlagName(locale));
        const QStringList uiLanguages = locale.uiLanguages();
        m_form->comboBoxLanguages->addItem(
            QFile::exists(flag) ? QIcon(flag) : QIcon(),
            QStringLiteral("%1 (%2)").arg(locale.nativeLanguageName(), uiLanguages.value(0)), name);
    }
}

void CommonSettingsWidget::selectLanguage(const QString &language)
{
    if (!m_form)
        return;
    const Utilities::ScopedSignalBlocker blocker(m_form->comboBoxLanguages);
    const int index = m_form->comboBoxLanguages->findData(
        language, Qt::UserRole, Qt::MatchExactly | Qt::MatchCaseSensitive);
    m_form->comboBoxLanguages->setCurrentIndex(index < 0 ? 0 : index);
}

QString CommonSettingsWidget::settingsKeyPath(const QString &key) const
{
    return getAttributePath(Shared::GuiContexts::Settings, QStringLiteral("keys"), key);
}

bool CommonSettingsWidget::attributeExists(const QString &path) const
{
    return m_repository && m_repository->getAttributesQueryInterface()->getAttribute(path);
}

void CommonSettingsWidget::onAdvancedSettingsPasswordProvided(const QString &,
                                                              const QVariant &newValue,
                                                              const QVariant &)
{
    m_form->frameSettings->setVisible(
        CheckAdvancedSettingsPassword(QVariant(newValue.toByteArray())));
}

void CommonSettingsWidget::on_edtSettingsKey_textChanged(const QString &text)
{
    m_form->btnAddSettingsKey->setEnabled(attributeExists(text));
    m_form->btnRemoveSettingsKey->setEnabled(
        attributeExists(settingsKeyPath(CommonSettingsKeyDigest(text))));
}

void CommonSettingsWidget::on_btnAddSettingsKey_clicked()
{
    const QString key = m_form->edtSettingsKey->text();
    if (attributeExists(key)) {
        m_repository->getAttributesManipulationInterface()->createAttribute(
            settingsKeyPath(CommonSettingsKeyDigest(key)), key,
            Bramlet::Notification::AnyCreatePoint, Bramlet::AppConfig::ReadWriteAccess);
    }
    m_form->btnAddSettingsKey->setEnabled(false);
    m_form->listSettingsList->clearSelection();
    m_form->edtSettingsKey->clear();
}

void CommonSettingsWidget::on_listSettingsList_clicked(const QModelIndex &index)
{
    if (const QListWidgetItem *item = m_form->listSettingsList->item(index.row()))
        m_form->edtSettingsKey->setText(item->text());
}

void CommonSettingsWidget::on_btnRemoveSettingsKey_clicked()
{
    const QString path = settingsKeyPath(CommonSettingsKeyDigest(m_form->edtSettingsKey->text()));
    if (attributeExists(path)) {
        m_repository->getAttributesManipulationInterface()->deleteAttribute(
            path, Bramlet::Notification::AnyDeletePoint);
    }
    m_form->btnRemoveSettingsKey->setEnabled(false);
    m_form->listSettingsList->clearSelection();
    m_form->edtSettingsKey->clear();
}

void CommonSettingsWidget::onSettingsListRefresh()
{
    if (!m_form)
        return;
    m_form->listSettingsList->clear();
    if (!m_repository)
        return;
    for (const auto &attribute : m_repository->getAttributesQueryInterface()->queryAttributes(
             settingsKeyPath(QStringLiteral("*")))) {
        if (!attribute)
            continue;
        const QString key = attribute->getValue<QString>(QString());
        if (key.isEmpty())
            continue;
        if (CommonSettingsKeyDigest(key) == attribute->getName()) {
            m_form->listSettingsList->addItem(key);
            continue;
        }
        MODULE_LOG().warning() << "CommonSettingsWidget::onSettingsListRefresh() "
                               << "received settings key entry=" << attribute->getPath()
                               << " with key=" << key
                               << " is malformed! (the hashed key does not match the attribute "
                                  "name)";
    }
}

void CommonSettingsWidget::on_comboBoxLanguages_currentIndexChanged(int index)
{
    if (!m_repository)
        return;
    m_repository->getAttributesManipulationInterface()->writeAttributeValue(
        getAttributePath(Shared::GuiContexts::Type(0), QStringLiteral("current_language")),
        m_form->comboBoxLanguages->itemData(index, Qt::UserRole),
        Bramlet::Notification::AnyUpdatePoint);
}

} // namespace SettingsWidgets
