/*
 * Edits the recording settings kept under pd/settings: the file name template, the data folder and
 * four check box options. Edits are written to the configuration, and a binding and a folder
 * watcher bring stored changes back to the widgets. The template therefore travels in a circle,
 * from text change to configuration to binding, which onFileNameTemplateChanged() ends when the
 * value already matches the edit. The constructor connects these paths and shows the stored
 * values; initializeUi() then attaches the check boxes and settles the template.
 */
#include "PDRecordConfiguration.h"

#include "LayoutElementSupport.h"
#include "ui_PDRecordConfiguration.h"

#include <CommonDRELM/CommonHelpers.h>
#include <CommonDRELM/PD/Recording/RecordingFileLocation.h>
#include <CommonDRELM/PD/Recording/RecordingNames.h>

#include <Shared/Layout/LayoutElementSelfRegistration.h>
#include <Shared/Logging/Log.h>

#include <Utilities/BindingNotificationWrapper.h>
#include <Utilities/CheckBoxToAttributeMapper.h>
#include <Utilities/NotificationWrapper.h>

#include <QDir>
#include <QFileDialog>
#include <QFileInfo>

namespace CommonDRELM::LayoutElements {

namespace {

const Shared::Layout::LayoutElementSelfRegistration<PDRecordConfiguration>
    RecordConfigurationRegistration({QStringLiteral("PDRecordConfiguration")});

const QString RecordDataDirectoryKey = QStringLiteral("data_directory");
const QString RecordTemplateKey = QStringLiteral("file_name_template");

} // namespace

PDRecordConfiguration::PDRecordConfiguration(
    const Shared::GuiContexts::ReaderInterface::ConstPtr &context,
    const Shared::Layout::Orientation &orientation)
    : Shared::Layout::LayoutElementWidget(orientation, nullptr)
    , Utilities::GuiContextVisitor(context)
    , m_form(std::make_unique<Ui::PDRecordConfiguration>())
    , m_bindings(new Utilities::BindingNotificationWrapper(), Support::DeleteLater)
    , m_dataFolderPath(settingPath(RecordDataDirectoryKey))
{
    m_dataFolderWatcher.reset(new Utilities::NotificationWrapper(m_dataFolderPath, true, false),
                              Support::DeleteLater);
    m_form->setupUi(this);

    const QString defaultTemplate = PD::Recording::cstrDefaultFileNameTemplate;
    // The stored template is applied by hand before the binding exists, and only after setupUi(),
    // since the handler works on the edit field.
    onFileNameTemplateChanged(defaultTemplate, readSetting(RecordTemplateKey));
    m_bindings->addBinding<QString>(
        Support::WhileAlive(this,
                            [this, defaultTemplate](const QString &value) {
                                onFileNameTemplateChanged(defaultTemplate, value);
                            }),
        settingPath(RecordTemplateKey));
    m_dataFolderWatcher->connectUpdateHandler<QString>(
        Support::WhileAlive(this, [this](const QString &path) { showDataFolder(path); }));
    // Activated only after the handler is connected and the form is built, so a notification finds
    // both ready. The next line shows the folder stored already, without waiting for a change.
    m_dataFolderWatcher->setActive(true);
    showDataFolder(readSetting(RecordDataDirectoryKey));
}

PDRecordConfiguration::~PDRecordConfiguration() = default;

QString PDRecordConfiguration::DefaultDataFolder()
{
    // Made absolute because the result is compared with stored paths as plain text and is also
    // shown to the operator.
    return QDir(PD::Recording::DefaultRecordingDataDirectory()).absolutePath();
}

void PDRecordConfiguration::initializeUi()
{
    const QString settings = getAttributePath(Shared::GuiContexts::Modules, QStringLiteral("pd"),
                                              QStringLiteral("settings"));
    // Pairs each check box with its key under pd/settings; a further option needs only another row
    // here.
    const struct
    {
        QCheckBox *box;
        const char *key;
    } boxes[] = {{m_form->cbCustomFileNameTemplate, "custom_file_name_template"},
                 {m_form->cbStartRecordingMeasurement, "start_recording_with_measurement"},
                 {m_form->cbManualRecordingSizeDuration, "manual_recording_size"},
                 {m_form->cbEnterComment, "recording_comment"}};
    for (const auto &entry : boxes) {
        QCheckBox *box = entry.box;
        new Utilities::CheckBoxToAttributeMapper(
            box, getAppConfig(), box, settings, QString::fromLatin1(entry.key), false,
            Utilities::CheckBoxToAttributeMapper::AttributeToWidget);
    }
    // Setting a check box from code does not emit clicked(), so the slot is called once to bring
    // the template panel and the stored template in line with the box.
    on_cbCustomFileNameTemplate_clicked();
    retranslateUi();
}

void PDRecordConfiguration::retranslateUi()
{
    m_form->retranslateUi(this);
    checkPlaceholderButtons();
    m_form->cbCustomFileNameTemplate->setToolTip(
        tr("If not checked, the default template '%1' is used.")
            .arg(PD::Recording::cstrDefaultFileNameTemplate));
    // The label's text and tooltip are made at run time, so they are put back after the generated
    // texts have been applied.
    showDataFolder(readSetting(RecordDataDirectoryKey));
}

void PDRecordConfiguration::resizeEvent(QResizeEvent *event)
{
    LayoutElementWidget::resizeEvent(event);
    // The shortened path depends on the label's width, so it is cut anew from the full stored path
    // and not from the text already shortened.
    showDataFolder(readSetting(RecordDataDirectoryKey));
}

// Qt flips a checkable button before it emits clicked(), so toggleTemplatePlaceholder() sees the
// new state: checked asks for the placeholder, unchecked for its removal. The four slots below
// work the same way.
void PDRecordConfiguration::on_btnTemplateType_clicked()
{
    toggleTemplatePlaceholder(m_form->edtFileNameTemplate, m_form->btnTemplateType,
                              QStringLiteral("%TYPE%"));
}

void PDRecordConfiguration::on_btnTemplateSerial_clicked()
{
    toggleTemplatePlaceholder(m_form->edtFileNameTemplate, m_form->btnTemplateSerial,
                              QStringLiteral("%SERIAL%"));
}

void PDRecordConfiguration::on_btnTemplateDate_clicked()
{
    toggleTemplatePlaceholder(m_form->edtFileNameTemplate, m_form->btnTemplateDate,
                              QStringLiteral("%DATE%"));
}

void PDRecordConfiguration::on_btnTemplateTime_clicked()
{
    toggleTemplatePlaceholder(m_form->edtFileNameTemplate, m_form->btnTemplateTime,
                              QStringLiteral("%TIME%"));
}

void PDRecordConfiguration::on_btnTemplateUser_clicked()
{
    toggleTemplatePlaceholder(m_form->edtFileNameTemplate, m_form->btnTemplateUser,
                              QStringLiteral("%USER_DEFINED%"));
}

void PDRecordConfiguration::on_cbCustomFileNameTemplate_clicked()
{
    const bool custom = m_form->cbCustomFileNameTemplate->isChecked();
    m_form->wFileNameConfiguration->setVisible(custom);
    // A custom template that is already stored is kept. In the other cases the default is written:
    // with the box unchecked it replaces the operator's template, and with the box checked it
    // fills an empty one.
    if (custom && !readSetting(RecordTemplateKey).isEmpty())
        return;
    Support::WriteValue(getAppConfig(), settingPath(RecordTemplateKey),
                        PD::Recording::cstrDefaultFileNameTemplate);
}

void PDRecordConfiguration::on_edtFileNameTemplate_textChanged(const QString &text)
{
    // Runs for typed text and for setText() alike, so placeholder buttons and templates taken from
    // the binding are stored through this one place.
    Support::WriteValue(getAppConfig(), settingPath(RecordTemplateKey), text);
}

void PDRecordConfiguration::on_btnSelectDataFolder_clicked()
{
    // The tooltip holds the full path, while the label's text may be shortened in the middle and
    // then names no real folder.
    const QString shown = m_form->lblDataStoragePath->toolTip();
    const QString start =
        !shown.isEmpty() && QFileInfo(shown).isDir() ? shown : DefaultDataFolder();
    const QString chosen = QFileDialog::getExistingDirectory(this, tr("Select data folder"), start,
                                                             QFileDialog::ShowDirsOnly |
                                                                 QFileDialog::DontResolveSymlinks);
    // A cancelled dialog returns an empty string; the stored folder then stays as it was.
    if (chosen.isEmpty() || !QFileInfo(chosen).isDir())
        return;
    showDataFolder(chosen);
    Support::WriteValue(getAppConfig(), m_dataFolderPath, chosen);
}

void PDRecordConfiguration::on_btnResetToDefaultFolder_clicked()
{
    // Only the configuration is written; the label and this button's visibility follow through the
    // folder watcher.
    Support::WriteValue(getAppConfig(), m_dataFolderPath, DefaultDataFolder());
}

void PDRecordConfiguration::onFileNameTemplateChanged(const QString &defaultTemplate,
                                                      const QString &value)
{
    MODULE_LOG().log() << "PDRecordConfiguration::PDRecordConfiguration() new template=" << value;
    // While the operator types, the stored template is the edit's own echo, which may lag behind
    // the keys: taking it would drop what was typed since.
    if (value == m_form->edtFileNameTemplate->text() || m_form->edtFileNameTemplate->hasFocus())
        return;
    // With "Lab_%DATE%" in an unfocused edit and an empty value arriving, the default template is
    // shown, and the text change it causes stores that default in place of the empty value.
    m_form->edtFileNameTemplate->setText(value.isEmpty() ? defaultTemplate : value);
    checkPlaceholderButtons();
}

void PDRecordConfiguration::toggleTemplatePlaceholder(QLineEdit *edit, QAbstractButton *button,
                                                      const QString &placeholder)
{
    QString text = edit->text();
    // With "PD_run", the cursor at 3 and the date button checked, the text becomes "PD_%DATE%run";
    // unchecking gives "PD_run" again. Removal takes out every occurrence, and a text that already
    // agrees with the button is not altered here.
    if (button->isChecked() && !text.contains(placeholder))
        text.insert(edit->cursorPosition(), placeholder);
    else if (!button->isChecked() && text.contains(placeholder))
        text.remove(placeholder);
    // setText() moves the cursor to the end, so a placeholder added next without moving the cursor
    // lands behind the existing text.
    edit->setText(text.trimmed());
}

void PDRecordConfiguration::showDataFolder(const QString &path)
{
    // No folder set: recordings go to the recorder's default folder, which is shown.
    const QString shown = path.trimmed().isEmpty() ? DefaultDataFolder() : path;
    QLabel *label = m_form->lblDataStoragePath;
    // Cutting in the middle keeps both the start of the path and the last folder name readable.
    label->setText(
        label->fontMetrics().elidedText(shown, Qt::ElideMiddle, label->contentsRect().width()));
    label->setToolTip(shown);
    m_form->btnResetToDefaultFolder->setVisible(path != DefaultDataFolder());
}

void PDRecordConfiguration::checkPlaceholderButtons()
{
    const QString text = m_form->edtFileNameTemplate->text();
    const QList<QPair<QAbstractButton *, const char *>> buttons = {
        {m_form->btnTemplateType, "%TYPE%"},
        {m_form->btnTemplateSerial, "%SERIAL%"},
        {m_form->btnTemplateDate, "%DATE%"},
        {m_form->btnTemplateTime, "%TIME%"},
        {m_form->btnTemplateUser, "%USER_DEFINED%"}};
    // setChecked() emits no clicked(), so matching the buttons to the text does not run the toggle
    // slots and cannot change the template.
    for (const auto &button : buttons)
        button.first->setChecked(text.contains(QLatin1String(button.second)));
}

QString PDRecordConfiguration::settingPath(const QString &name) const
{
    // For "data_directory" this gives the path of pd, settings, data_directory below the modules
    // context. It needs only the context base class, so the constructor can call it in its
    // initialiser list.
    return getAttributePath(Shared::GuiContexts::Modules,
                            QStringList{QStringLiteral("pd"), QStringLiteral("settings"), name});
}

QString PDRecordConfiguration::readSetting(const QString &name) const
{
    return ConfigurationAttributes::ReadText(ConfigurationAttributes::AppConfigOf(*this),
                                             settingPath(name));
}

} // namespace CommonDRELM::LayoutElements
