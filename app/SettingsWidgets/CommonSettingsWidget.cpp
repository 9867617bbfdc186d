#include "CommonSettingsWidget.h"

#include "ui_CommonSettingsWidget.h"

#include "AdvancedSettingsPassword.h"
#include "ApplicationPaths.h"

#include <Shared/Helpers/Helpers.h>
#include <Shared/Logging/Log.h>

#include <Utilities/AttributeLists.h>
#include <Utilities/CoreLibrary.h>
#include <Utilities/NotificationWrapper.h>
#include <Utilities/ScopedSignalBlocker.h>

#include <Bramlet/AppConfig/AccessMode.h>
#include <Bramlet/AppConfig/Interfaces/RepositoryInterface.h>
#include <Bramlet/Notification/Interfaces/NotificationInterface.h>

#include <QCryptographicHash>
#include <QFile>
#include <QListWidget>
#include <QLocale>
#include <QRegularExpression>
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

// The style sheets select on "subStyle": a changed value takes effect with a new polish.
void CommonSettingsRepolishOnSubStyleChange(QWidget *widget, const QVariant &previous)
{
    if (widget->property("subStyle") == previous)
        return;
    widget->style()->unpolish(widget);
    widget->style()->polish(widget);
}

} // namespace

CommonSettingsWidget::CommonSettingsWidget(QWidget *parent)
    : TranslatableWidget(parent, [this] { retranslate(); })
    , FrameworkGuiContextUser()
    , m_ui(new Ui::CommonSettingsWidget())
    , m_repository(Utilities::GetAppConfigRepositoryInterface())
{
    CommonSettingsWidgetInitResources();
    m_passwordWatcher = std::make_shared<Utilities::NotificationWrapper>(
        AdvancedSettingsPasswordPath(*this), true, false);
    m_languageWatcher = std::make_shared<Utilities::NotificationWrapper>(
        getAttributePath(Shared::GuiContexts::Type(0), QStringLiteral("current_language")), true,
        false);
    m_ui->setupUi(this);
    CommonSettingsRepolishOnSubStyleChange(m_ui->listSettingsList, QVariant());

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
    m_ui->frameSettings->hide();

    fillLanguages();
    const auto current =
        m_repository ? m_repository->getAttributesQueryInterface()->getAttribute(getAttributePath(
                           Shared::GuiContexts::Type(0), QStringLiteral("current_language")))
                     : nullptr;
    selectLanguage(current ? current->getValue<QString>(QString()) : QString());
    m_ui->comboBoxLanguages->setEnabled(m_ui->comboBoxLanguages->count() > 1);
    m_languageWatcher->setActive(true);
}

CommonSettingsWidget::~CommonSettingsWidget()
{
    // No refresh may reach the page once its form is gone.
    m_keyCreatedHandle.reset();
    m_keyDeletedHandle.reset();
    m_languageWatcher.reset();
    m_passwordWatcher.reset();
    delete m_ui;
    m_ui = nullptr;
}

void CommonSettingsWidget::retranslate()
{
    if (!m_ui)
        return;
    const QVariant subStyle = m_ui->listSettingsList->property("subStyle");
    m_ui->retranslateUi(this);
    CommonSettingsRepolishOnSubStyleChange(m_ui->listSettingsList, subStyle);
}

void CommonSettingsWidget::fillLanguages()
{
    const Utilities::ScopedSignalBlocker blocker(m_ui->comboBoxLanguages);
    QStringList languages;
    Utilities::GetElementsFromAttributeList(
        getAttributePath(Shared::GuiContexts::Type(0), QStringLiteral("supported_languages")),
        languages);
    for (const QString &name : qAsConst(languages)) {
        const QLocale locale(name);
        const QString flag = QStringLiteral(":/FrameworkGui/CountryFlags/flag_%1.png")
                                 .arg(CommonSettingsFlagName(locale));
        const QStringList uiLanguages = locale.uiLanguages();
        m_ui->comboBoxLanguages->addItem(
            QFile::exists(flag) ? QIcon(flag) : QIcon(),
            QStringLiteral("%1 (%2)").arg(locale.nativeLanguageName(), uiLanguages.value(0)), name);
    }
}

void CommonSettingsWidget::selectLanguage(const QString &language)
{
    if (!m_ui)
        return;
    const Utilities::ScopedSignalBlocker blocker(m_ui->comboBoxLanguages);
    const int index = m_ui->comboBoxLanguages->findData(language, Qt::UserRole,
                                                        Qt::MatchExactly | Qt::MatchCaseSensitive);
    m_ui->comboBoxLanguages->setCurrentIndex(index < 0 ? 0 : index);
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
    m_ui->frameSettings->setVisible(
        CheckAdvancedSettingsPassword(QVariant(newValue.toByteArray())));
}

void CommonSettingsWidget::on_edtSettingsKey_textChanged(const QString &text)
{
    m_ui->btnAddSettingsKey->setEnabled(attributeExists(text));
    m_ui->btnRemoveSettingsKey->setEnabled(
        attributeExists(settingsKeyPath(CommonSettingsKeyDigest(text))));
}

void CommonSettingsWidget::on_btnAddSettingsKey_clicked()
{
    const QString key = m_ui->edtSettingsKey->text();
    if (attributeExists(key)) {
        m_repository->getAttributesManipulationInterface()->createAttribute(
            settingsKeyPath(CommonSettingsKeyDigest(key)), key,
            Bramlet::Notification::AnyCreatePoint, Bramlet::AppConfig::ReadWriteAccess);
    }
    m_ui->btnAddSettingsKey->setEnabled(false);
    m_ui->listSettingsList->clearSelection();
    m_ui->edtSettingsKey->clear();
}

void CommonSettingsWidget::on_listSettingsList_clicked(const QModelIndex &index)
{
    if (const QListWidgetItem *item = m_ui->listSettingsList->item(index.row()))
        m_ui->edtSettingsKey->setText(item->text());
}

void CommonSettingsWidget::on_btnRemoveSettingsKey_clicked()
{
    const QString path = settingsKeyPath(CommonSettingsKeyDigest(m_ui->edtSettingsKey->text()));
    if (attributeExists(path)) {
        m_repository->getAttributesManipulationInterface()->deleteAttribute(
            path, Bramlet::Notification::AnyDeletePoint);
    }
    m_ui->btnRemoveSettingsKey->setEnabled(false);
    m_ui->listSettingsList->clearSelection();
    m_ui->edtSettingsKey->clear();
}

void CommonSettingsWidget::onSettingsListRefresh()
{
    if (!m_ui)
        return;
    m_ui->listSettingsList->clear();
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
            m_ui->listSettingsList->addItem(key);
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
        m_ui->comboBoxLanguages->itemData(index, Qt::UserRole),
        Bramlet::Notification::AnyUpdatePoint);
}

} // namespace SettingsWidgets
