/*
 * Shows and edits the analysis settings kept as attributes of the application configuration, and
 * fetches newer analysis parameter definitions. User actions write an attribute; bindings read it
 * again and update the control in ways that do not trigger another write. The constructor prepares
 * paths and converter before the form, then binds, loads the override definitions, fills texts and
 * combo boxes and at last applies stored values or defaults. An update runs from the button
 * through the downloader to a version check, the replacement of the override file and a message
 * box. The definitions loaded here serve only for their version.
 */
#include "DacAnalysisConfiguration.h"

#include "ui_DacAnalysisConfiguration.h"

#include "Form/ConfigurationForm.h"

#include <DacUtils/DeletedLater.h>

#include <CommonDRELM/CommonHelpers.h>

#include <Shared/Communication/FileDownloader.h>
#include <Shared/Helpers/Helpers.h>
#include <Shared/Layout/LayoutElementSelfRegistration.h>
#include <Shared/Logging/Log.h>

#include <Utilities/BindingNotificationWrapper.h>
#include <Utilities/CheckBoxToAttributeMapper.h>
#include <Utilities/Conversion/NamedConverter.h>
#include <Utilities/CoreLibrary.h>

#include <Bramlet/AppConfig/AccessMode.h>
#include <Bramlet/AppConfig/Interfaces/AttributeInterface.h>
#include <Bramlet/AppConfig/Interfaces/RepositoryInterface.h>

#include <QApplication>
#include <QCheckBox>
#include <QComboBox>
#include <QDir>
#include <QJsonObject>
#include <QMessageBox>
#include <QPointer>
#include <QPushButton>
#include <QSaveFile>
#include <QSignalBlocker>
#include <QToolButton>
#include <QUrl>

#include <cmath>

namespace LayoutElements::Configuration {

namespace {

const Shared::Layout::LayoutElementSelfRegistration<DacAnalysisConfiguration>
    DacAnalysisConfigurationRegistration({QStringLiteral("DacAnalysisConfiguration")});

// The texts the page's code sets; the form's own are in the context "DacAnalysisConfiguration".
const char *const cAnalysisCodeContext = "LayoutElements::Configuration::DacAnalysisConfiguration";
const QString cAnalysisParameterFileName = QStringLiteral("dac-analysis-parameter.json");

// Looks a text up in the context of the page's code, which differs from the form's, so texts moved
// between the form and the code need their translations moved too.
QString AnalysisText(const char *text)
{
    return QCoreApplication::translate(cAnalysisCodeContext, text);
}

// The integer "version" of a document; 0 when it has none.
int AnalysisDefinitionsVersion(const QJsonDocument &document)
{
    // toInt() gives the fallback for anything but a whole JSON number, so a version written as the
    // string "3" or as 2.5 counts as 0, as does an empty document.
    return document.object().value(QStringLiteral("version")).toInt(0);
}

// The slider position of a ratio: ratio x 10, halves upward.
int AnalysisSnrSliderValue(const double &ratio)
{
    // A ratio of 2.0 gives 20, and 2.25 gives floor(22.5 + 0.5) = 23. Adding the half before
    // floor() also absorbs small floating-point errors, which a plain cast would cut down to the
    // next lower position.
    return int(std::floor(ratio * 10.0 + 0.5));
}

} // namespace

// Returns null without an application configuration, without the attribute, or when the attribute
// cannot be read as this pointer type; callers have to test the result.
Shared::ProjectInformation::ProjectInformationInterfaceConstPtr
GetProjectInformation(const Shared::GuiContexts::ReaderInterface::ConstPtr &context)
{
    using Shared::ProjectInformation::ProjectInformationInterfaceConstPtr;
    Utilities::GuiContextVisitor visitor(context);
    const auto appConfig = visitor.getAppConfig();
    const auto attribute =
        appConfig ? appConfig->getAttributesQueryInterface()->getAttribute(visitor.getAttributePath(
                        Shared::GuiContexts::Type(0), QStringLiteral("project_information")))
                  : nullptr;
    QVariant value;
    if (!attribute ||
        !attribute->readValue(value, qMetaTypeId<ProjectInformationInterfaceConstPtr>()))
        return nullptr;
    return value.value<ProjectInformationInterfaceConstPtr>();
}

DacAnalysisConfiguration::DacAnalysisConfiguration(
    const Shared::GuiContexts::ReaderInterface::ConstPtr &context,
    const Shared::Layout::Orientation &orientation)
    : Shared::Layout::LayoutElementWidget(orientation, nullptr)
    , Utilities::GuiContextVisitor(context)
    , m_ui(std::make_unique<Ui::DacAnalysisConfiguration>())
{
    // The six settings share the prefix dac/analysis. The paths are built once, since bindings,
    // reads and writes must all name the same attribute.
    const auto analysisPath = [this](const char *name) {
        return getAttributePath(Shared::GuiContexts::Modules, QStringLiteral("dac"),
                                QStringLiteral("analysis"), QLatin1String(name));
    };
    m_simpleModePath = analysisPath("current_analysis_simple_mode");
    m_doubleSidePath = analysisPath("current_analysis_enable_double_side");
    m_dataImportPath = analysisPath("current_analysis_enable_data_import");
    m_snrPath = analysisPath("current_analysis_snr_value");
    m_sortingPath = analysisPath("analysis_reflection_sorting_type");
    m_waveletPath = analysisPath("wavelet_noise_reduction_type");
    m_instanceIdentification =
        readText(getAttributePath(Shared::GuiContexts::Type(0), QStringLiteral("about"),
                                  QStringLiteral("instance_identification")));
    // Surrounding blanks are removed, so a host of blanks alone counts as none and leaves the
    // update button disabled at the end of the constructor.
    m_updateHost =
        readText(getAttributePath(Shared::GuiContexts::Modules, UpdateHostElements())).trimmed();

    m_bindings = DacUtils::MakeDeletedLater<Utilities::BindingNotificationWrapper>();
    // Has to exist before retranslateUi() runs below, because the ratio's label is formatted
    // through it.
    m_converter = std::make_shared<Utilities::Conversion::NamedConverter>(
        context, QStringLiteral("NumericFloatingPointValueConversion"),
        [] { return qApp->property("current_language").toLocale(); },
        qMakePair(QStringLiteral("bestFit"), QVariant()), std::function<void()>());
    // The current limits are copied and only size and total time replaced, so the downloader's
    // other limits keep their values.
    m_downloader = std::make_unique<Shared::Communication::FileDownloader>(nullptr, false);
    // Definitions are a few kilobytes of JSON, fetched within a minute or not at all.
    Shared::Communication::FileDownloader::Limits limits = m_downloader->limits();
    limits.maximumSize = 4 * 1024 * 1024;
    limits.totalTimeoutMs = 60000;
    m_downloader->setLimits(limits);

    m_ui->setupUi(this);

    // clicked is sent for user clicks, not for setChecked(), so the bindings can update these
    // buttons and check boxes without writing the attribute again. The advanced button passes the
    // inverse, since both buttons edit the one simple-mode attribute.
    connect(m_ui->pbSimpleMode, &QPushButton::clicked, this,
            [this](bool checked) { writeSimpleMode(checked); });
    connect(m_ui->pbAdvancedMode, &QPushButton::clicked, this,
            [this](bool checked) { writeSimpleMode(!checked); });
    connect(m_ui->cbEnableDoubleSide, &QCheckBox::clicked, this,
            [this](bool checked) { writeDoubleSideEnabled(checked); });
    connect(m_ui->cbEnableDataImport, &QCheckBox::clicked, this,
            [this](bool checked) { writeDataImportEnabled(checked); });
    m_ui->cbCompensateAttenuation->hide();
    connect(m_downloader.get(), &Shared::Communication::FileDownloader::downloaded, this,
            &DacAnalysisConfiguration::onAnalysisParameterDefinitionsDownloaded);

    // The order matters. retranslateUi() shows the version of the definitions loaded just before
    // it and fills the combo boxes, and initializeSettings() can select a stored value only once
    // the entries exist. The bindings stand first because a default written for a missing
    // attribute is not set on its control directly.
    bindSettings();
    loadOverrideDefinitions();
    retranslateUi();
    initializeSettings();
    m_ui->tbUpdateAnalysisParameterDefinitions->setEnabled(!m_updateHost.isEmpty());
}

DacAnalysisConfiguration::~DacAnalysisConfiguration() = default;

// Maps the stored value to a function instead of a text, so that each call translates into the
// language of that moment. QMap orders by key, which puts "location" before "shot_index" in the
// combo box.
const QMap<QString, std::function<QString()>> &DacAnalysisConfiguration::ReflectionSortingLabels()
{
    static const QMap<QString, std::function<QString()>> labels{
        {QStringLiteral("location"),
         [] { return QCoreApplication::translate("QObject", "Sort by location"); }},
        {QStringLiteral("shot_index"),
         [] { return QCoreApplication::translate("QObject", "Sort by shot index"); }}};
    return labels;
}

// Both the loading at start and the saving of an update take the path from here, so they cannot
// drift apart.
QString DacAnalysisConfiguration::AnalysisParameterOverrideFile()
{
    return QStringLiteral("%1/%2").arg(
        Shared::GetConfigurationDirectory().absoluteFilePath(QStringLiteral("resources")),
        cAnalysisParameterFileName);
}

QStringList DacAnalysisConfiguration::UpdateHostElements()
{
    return {QStringLiteral("dac"), QStringLiteral("settings"), QStringLiteral("update_host")};
}

// Connects each setting's path with the step that shows it. The callbacks capture the guarded
// pointer by value and not the page itself, and they do nothing once the page is gone.
void DacAnalysisConfiguration::bindSettings()
{
    // The wrapper goes with deferred deletion and may still deliver after the page went. A
    // notice can arrive after a later one: the page shows what the attribute holds by then.
    const QPointer<DacAnalysisConfiguration> self(this);
    using Action = std::function<void(DacAnalysisConfiguration &, const QVariant &)>;
    const auto bind = [this, self](const QString &path, const Action &action) {
        m_bindings->addBinding<QVariant>(
            [self, path, action](const QVariant &) {
                if (self)
                    action(*self, self->readValue(path));
            },
            path);
    };
    bind(m_simpleModePath, [](DacAnalysisConfiguration &page, const QVariant &value) {
        page.showSimpleMode(value.toBool());
    });
    // setChecked() does not send clicked, the only signal that writes this attribute here, so
    // showing the value cannot start a loop of notices and writes.
    bind(m_doubleSidePath, [](DacAnalysisConfiguration &page, const QVariant &value) {
        page.m_ui->cbEnableDoubleSide->setChecked(value.toBool());
    });
    bind(m_dataImportPath, [](DacAnalysisConfiguration &page, const QVariant &value) {
        page.m_ui->cbEnableDataImport->setChecked(value.toBool());
    });
    // showSignalNoiseRatio() blocks the slider's signal, so a stored ratio between two slider
    // positions is not overwritten by its rounded form.
    bind(m_snrPath, [](DacAnalysisConfiguration &page, const QVariant &value) {
        page.showSignalNoiseRatio(value.toDouble());
    });
    bind(m_sortingPath, [](DacAnalysisConfiguration &page, const QVariant &value) {
        Form::SelectByValue(page.m_ui->cbReflectionSorting, value.toString());
    });
    bind(m_waveletPath, [](DacAnalysisConfiguration &page, const QVariant &value) {
        Form::SelectByValue(page.m_ui->cbWaveletNoiseReduction, value.toString());
    });
}

// An existing attribute is shown, a missing one gets its default: simple mode on, double side and
// data import off, ratio 2.0, sorting by "shot_index" and a null text for the wavelet filter.
// Stored values are never replaced here.
void DacAnalysisConfiguration::initializeSettings()
{
    const auto appConfig = getAppConfig();
    if (!appConfig)
        return;
    const auto query = appConfig->getAttributesQueryInterface();
    if (const auto attribute = query->getAttribute(m_simpleModePath))
        showSimpleMode(attribute->getValue<bool>(false));
    else
        writeSimpleMode(true);
    if (const auto attribute = query->getAttribute(m_doubleSidePath))
        m_ui->cbEnableDoubleSide->setChecked(attribute->getValue<bool>(false));
    else
        writeDoubleSideEnabled(false);
    if (const auto attribute = query->getAttribute(m_dataImportPath))
        m_ui->cbEnableDataImport->setChecked(attribute->getValue<bool>(false));
    else
        writeDataImportEnabled(false);
    if (!query->getAttribute(m_snrPath))
        write(m_snrPath, 2.0);
    // The wavelet attribute is created explicitly, with read and write access, because
    // onWaveletFilterTypeChanged() writes only to an attribute that exists.
    if (query->getAttribute(m_waveletPath))
        Form::SelectByValue(m_ui->cbWaveletNoiseReduction, readText(m_waveletPath));
    else
        appConfig->getAttributesManipulationInterface()->createAttribute(
            m_waveletPath, QString(), Bramlet::Notification::AnyCreatePoint,
            Bramlet::AppConfig::ReadWriteAccess);
    if (!query->getAttribute(m_sortingPath))
        write(m_sortingPath, QStringLiteral("shot_index"));
}

// Reads the definitions a former update has saved. A missing or unparsable file leaves an empty
// document, which counts as version 0, so any download with version 1 or higher then passes the
// comparison with it.
void DacAnalysisConfiguration::loadOverrideDefinitions()
{
    const QFileInfo file(AnalysisParameterOverrideFile());
    MODULE_LOG().debug() << "DacAnalysisConfiguration::DacAnalysisConfiguration() "
                            "analysisParameterOverWriteFile="
                         << file.absoluteFilePath() << " exists=" << (file.exists() ? 1 : 0);
    if (!file.exists())
        return;
    QJsonParseError error;
    m_overrideDefinitions = Shared::LoadJsonFromFile(file, &error);
    if (error.error != QJsonParseError::NoError)
        m_overrideDefinitions = QJsonDocument();
    if (m_overrideDefinitions.isNull())
        return;
    const int version = AnalysisDefinitionsVersion(m_overrideDefinitions);
    MODULE_LOG().debug() << "DacAnalysisConfiguration::DacAnalysisConfiguration() found valud "
                            "analysisParameterOverWriteFile"
                         << " with version=" << version
                         << " validParameterFile=" << (version > 0 ? 1 : 0);
}

// Sets up the controls that need a range, a first value or a connection made in code. The
// connections to the step buttons and the wavelet box are made on each call, so a second call
// would double them.
void DacAnalysisConfiguration::initializeUi()
{
    new Utilities::CheckBoxToAttributeMapper(
        m_ui->chkAutorangeVoltageAxis, getAppConfig(), m_ui->chkAutorangeVoltageAxis,
        getAttributePath(Shared::GuiContexts::Modules, QStringLiteral("dac"),
                         QStringLiteral("analysis")),
        QStringLiteral("automatic_voltage_axis_scaling_enabled"), false,
        Utilities::CheckBoxToAttributeMapper::AttributeToWidget);

    // Positions 0 to 100 stand for ratios 0.0 to 10.0. The range comes before the value because
    // the slider clamps to its range: a stored 12.0 would put it at 100, while the label still
    // shows 12.
    m_ui->slSnr->setRange(0, 100);
    const auto appConfig = getAppConfig();
    const auto snr =
        appConfig ? appConfig->getAttributesQueryInterface()->getAttribute(m_snrPath) : nullptr;
    showSignalNoiseRatio(snr ? snr->getValue<double>(0.0) : 0.0);

    // One step is 0.1 of the ratio. The buttons only move the slider, and its change signal does
    // the writing: from 20 down to 19 stores 1.9. At a limit the value does not change, so no
    // signal is sent and nothing is written.
    connect(m_ui->btnDecrementSnr, &QToolButton::clicked, this, [this] {
        m_ui->slSnr->setValue(qMax(m_ui->slSnr->minimum(), m_ui->slSnr->value() - 1));
    });
    connect(m_ui->btnIncrementSnr, &QToolButton::clicked, this, [this] {
        m_ui->slSnr->setValue(qMin(m_ui->slSnr->maximum(), m_ui->slSnr->value() + 1));
    });

    Form::SelectByValue(m_ui->cbReflectionSorting, readText(m_sortingPath));
    connect(m_ui->cbWaveletNoiseReduction, qOverload<int>(&QComboBox::currentIndexChanged), this,
            &DacAnalysisConfiguration::onWaveletFilterTypeChanged);
    Form::SelectByValue(m_ui->cbWaveletNoiseReduction, readText(m_waveletPath));
}

// Combo-box entries carry translated texts, so they are rebuilt here and the stored value is
// selected again afterwards. This also is the first filling, called from the constructor.
void DacAnalysisConfiguration::retranslateUi()
{
    m_ui->retranslateUi(this);
    setSignalNoiseRatioText(m_ui->slSnr->value() / 10.0);

    {
        // Without the blocker, clear() and the first addItem() would change the current index, and
        // the slot would store the first entry, "location", over the user's choice.
        const QSignalBlocker blocker(m_ui->cbReflectionSorting);
        m_ui->cbReflectionSorting->clear();
        const auto &labels = ReflectionSortingLabels();
        for (auto label = labels.cbegin(); label != labels.cend(); ++label)
            m_ui->cbReflectionSorting->addItem(label.value() ? label.value()() : label.key(),
                                               label.key());
    }
    Form::SelectByValue(m_ui->cbReflectionSorting, readText(m_sortingPath));

    {
        const QSignalBlocker blocker(m_ui->cbWaveletNoiseReduction);
        m_ui->cbWaveletNoiseReduction->clear();
        // This entry carries the same null text that initializeSettings() creates as the default,
        // so the default selects it.
        m_ui->cbWaveletNoiseReduction->addItem(AnalysisText("Disable wavelet filtering"),
                                               QString());
        // Order n lands at index n, since the disabling entry holds index 0. What is stored is the
        // entry's data, such as "db4" for order 4, so neither position nor language matters to the
        // attribute.
        for (int order = 1; order <= 38; ++order)
            m_ui->cbWaveletNoiseReduction->addItem(AnalysisText("Filter order %1").arg(order),
                                                   QStringLiteral("db%1").arg(order));
    }
    Form::SelectByValue(m_ui->cbWaveletNoiseReduction, readText(m_waveletPath));

    // Version 0 stands for no usable override definitions; the label is then emptied and hidden.
    const int version = AnalysisDefinitionsVersion(m_overrideDefinitions);
    m_ui->labelAnalysisParameterFileVersion->setText(
        version < 1 ? QString() : AnalysisText("(current version %1)").arg(version));
    m_ui->labelAnalysisParameterFileVersion->setVisible(version >= 1);
}

bool DacAnalysisConfiguration::attributeExists(const QString &path) const
{
    const auto appConfig = Utilities::GetAppConfigRepositoryInterface();
    return appConfig && appConfig->getAttributesQueryInterface()->getAttribute(path);
}

// Without a configuration repository the write is dropped silently; callers get no result to
// check.
void DacAnalysisConfiguration::write(const QString &path, const QVariant &value) const
{
    if (const auto appConfig = Utilities::GetAppConfigRepositoryInterface())
        appConfig->getAttributesManipulationInterface()->writeAttributeValue(
            path, value, Bramlet::Notification::AnyUpdatePoint);
}

// Without a repository the variant stays invalid, which the bindings' conversions turn into false,
// 0.0 or an empty text.
QVariant DacAnalysisConfiguration::readValue(const QString &path) const
{
    const auto appConfig = Utilities::GetAppConfigRepositoryInterface();
    QVariant value;
    if (appConfig)
        appConfig->getAttributesQueryInterface()->readAttributeValue(path, value, 0);
    return value;
}

// Returns an empty text both for a missing attribute and for a missing repository;
// attributeExists() tells whether the attribute is there.
QString DacAnalysisConfiguration::readText(const QString &path) const
{
    const auto appConfig = Utilities::GetAppConfigRepositoryInterface();
    const auto attribute =
        appConfig ? appConfig->getAttributesQueryInterface()->getAttribute(path) : nullptr;
    return attribute ? attribute->getValue<QString>(QString()) : QString();
}

void DacAnalysisConfiguration::writeSimpleMode(const bool &simple)
{
    write(m_simpleModePath, simple);
}

void DacAnalysisConfiguration::writeDoubleSideEnabled(const bool &enabled)
{
    write(m_doubleSidePath, enabled);
}

void DacAnalysisConfiguration::writeDataImportEnabled(const bool &enabled)
{
    write(m_dataImportPath, enabled);
}

void DacAnalysisConfiguration::showSimpleMode(const bool &simple)
{
    Form::ShowMode(m_ui->pbSimpleMode, m_ui->pbAdvancedMode, simple);
    // Simple mode only hides the advanced options; their attributes keep their values and show
    // again on the way back.
    m_ui->wAdvancedOptions->setVisible(!simple);
}

// The slider takes the nearest tenth and the label the ratio as given: 2.25 puts the slider at 23
// and is formatted as 2.25. The blocker ends before the label is set, which does not depend on it.
void DacAnalysisConfiguration::showSignalNoiseRatio(const double &ratio)
{
    {
        const QSignalBlocker blocker(m_ui->slSnr);
        m_ui->slSnr->setValue(AnalysisSnrSliderValue(ratio));
    }
    setSignalNoiseRatioText(ratio);
}

void DacAnalysisConfiguration::setSignalNoiseRatioText(const double &ratio)
{
    m_ui->lblSnr->setText(
        AnalysisText("Signal Noise Ratio: %1").arg(m_converter->convertValue(ratio)));
}

// An index of -1 means no selection, for example a stored value without an entry, and must not
// erase the attribute. A missing attribute is left to initializeSettings(), which creates it with
// the access it needs.
void DacAnalysisConfiguration::onWaveletFilterTypeChanged(int index)
{
    const bool exists = attributeExists(m_waveletPath);
    MODULE_LOG().debug() << "DacAnalysisConfiguration::onWaveletFilterTypeChanged() index=" << index
                         << " path=" << m_waveletPath << " attribte=" << (exists ? 0 : 1);
    if (index >= 0 && exists)
        write(m_waveletPath, m_ui->cbWaveletNoiseReduction->currentData().toString());
}

// Dividing by 10.0 keeps the tenth: position 23 stores 2.3, where an integer division would give
// 2. The label is set here directly and does not wait for the binding.
void DacAnalysisConfiguration::on_slSnr_valueChanged(int value)
{
    write(m_snrPath, value / 10.0);
    setSignalNoiseRatioText(value / 10.0);
}

void DacAnalysisConfiguration::on_btnResetDefaults_clicked()
{
    // Position 20 is the ratio 2.0, the same default as in initializeSettings(); both have to
    // change together. The slider's change signal stores it.
    m_ui->slSnr->setValue(20);
}

void DacAnalysisConfiguration::on_cbReflectionSorting_currentIndexChanged(int index)
{
    // The entry's data is stored and not its text, so the attribute does not depend on the
    // language. An index of -1 carries no choice to store.
    if (index >= 0)
        write(m_sortingPath, m_ui->cbReflectionSorting->currentData().toString());
}

void DacAnalysisConfiguration::on_tbUpdateAnalysisParameterDefinitions_clicked()
{
    m_ui->tbUpdateAnalysisParameterDefinitions->setEnabled(false);
    // The host may carry a port; nothing else of it may change the request.
    QUrl url(QStringLiteral("https://%1").arg(m_updateHost), QUrl::StrictMode);
    // The identification becomes one segment of the path. Percent-encoding leaves dots as they
    // are, so "." and ".." would still act as steps within the path and are refused, as is an
    // empty one.
    const bool validId = !m_instanceIdentification.isEmpty() &&
                         m_instanceIdentification != QLatin1String(".") &&
                         m_instanceIdentification != QLatin1String("..");
    // Parsing the host as a URL shows whether it holds more than a host: "host:8443" passes, while
    // "host/x" has a path and "user@host" user information, and both end here with a log entry.
    if (!validId || !url.isValid() || url.host().isEmpty() || !url.userInfo().isEmpty() ||
        !url.path().isEmpty() || url.hasQuery() || url.hasFragment()) {
        MODULE_LOG().warning()
            << "DacAnalysisConfiguration::on_tbUpdateAnalysisParameterDefinitions_clicked() "
               "no update with host="
            << m_updateHost << " instance identification=" << m_instanceIdentification;
        return;
    }
    // An identification "a/b" is encoded to "a%2Fb" and stays one segment. Both values go into a
    // single arg() call, since a chained second call would take the "%2" of that encoding for its
    // placeholder. TolerantMode keeps the existing encoding; setPath()'s default mode would encode
    // the percent sign again.
    url.setPath(QStringLiteral("/updates/%1/dac/%2")
                    .arg(QString::fromLatin1(QUrl::toPercentEncoding(m_instanceIdentification)),
                         cAnalysisParameterFileName),
                QUrl::TolerantMode);
    m_downloader->download(url);
}

// Tells whether a download is worth saving and hands its version back for the log even when it is
// not; for anything but a JSON object that version is 0.
bool DacAnalysisConfiguration::isNewerDefinition(const QJsonDocument &document, int &version) const
{
    version = 0;
    if (!document.isObject())
        return false;
    version = AnalysisDefinitionsVersion(document);
    const QFileInfo builtIn(
        QStringLiteral(":/Pellwick/Analysis/%1").arg(cAnalysisParameterFileName));
    const int builtInVersion =
        builtIn.exists() ? AnalysisDefinitionsVersion(Shared::LoadJsonFromFile(builtIn)) : 0;
    // The version must exceed the override's but may equal the built-in one. With override 3 and
    // built-in 5, a download of 4 is refused and 5 is taken; with override 5, another 5 is
    // refused.
    return version >= 1 && version > AnalysisDefinitionsVersion(m_overrideDefinitions) &&
           version >= builtInVersion;
}

// Saves the bytes as received, not a new rendering of the parsed document. Returns true only when
// the file has really been replaced.
bool DacAnalysisConfiguration::storeDefinitions(const QByteArray &data) const
{
    const QString path = AnalysisParameterOverrideFile();
    // The directory may not exist before the first update. The result is not needed, because
    // open() fails if the directory is still missing.
    QDir().mkpath(QFileInfo(path).absolutePath());
    // QSaveFile writes to a temporary file and puts it in place of the target on commit(), so a
    // reader never meets half-written definitions.
    QSaveFile file(path);
    const bool opened = file.open(QIODevice::WriteOnly | QIODevice::Truncate);
    MODULE_LOG().debug() << "DacAnalysisConfiguration::onAnalysisParameterDefinitionsDownloaded() "
                            "open file="
                         << QFileInfo(path).absoluteFilePath() << " result=" << (opened ? 1 : 0);
    if (!opened)
        return false;
    // Without commit the old file stays as it was.
    if (file.write(data) != data.size()) {
        file.cancelWriting();
        return false;
    }
    return file.commit();
}

// Returns false when the page was destroyed while the box was open. The caller must then return at
// once without touching any member.
bool DacAnalysisConfiguration::showUpdateFinishedBox()
{
    const auto information = GetProjectInformation(getContext());
    // The information is shared; its getters are not const, its state is the publisher's.
    const QString text =
        information
            ? AnalysisText("Definitions update finished. Changes are applied after restarting "
                           "the %1 application")
                  .arg(std::const_pointer_cast<
                           Shared::ProjectInformation::ProjectInformationInterface>(information)
                           ->getProductName())
            : AnalysisText("Definitions update finished. Changes are applied after restarting "
                           "the application");
    // The page's child: the page destroyed while the box waits takes it along, which ends its
    // loop.
    const QPointer<QMessageBox> box =
        new QMessageBox(QMessageBox::Information, AnalysisText("Definition update finished"), text,
                        QMessageBox::NoButton, this);
    box->setStyleSheet(CommonDRELM::GetGlobalStyleSheet(getContext()));
    QPushButton *ok = box->addButton(AnalysisText("OK"), QMessageBox::AcceptRole);
    CommonDRELM::ApplyMessageBoxButtonStyle(ok);
    box->setDefaultButton(ok);
    // exec() runs an event loop of its own, in which the page can be deleted together with its
    // child box. The guarded pointer is null afterwards in that case, so it is tested before
    // anything else.
    box->exec();
    if (!box)
        return false;
    // Deleted now and not left to the parent, or each update would add a closed box to the page
    // until the page goes.
    delete box.data();
    return true;
}

// Ends the update begun by the button. A failed download is only logged and leaves the label
// alone; otherwise the label tells whether there was no update, a saved one or a failed save.
void DacAnalysisConfiguration::onAnalysisParameterDefinitionsDownloaded(bool success)
{
    const QString url = m_downloader->url().toString();
    if (!success) {
        MODULE_LOG().warning()
            << "DacAnalysisConfiguration::onAnalysisParameterDefinitionsDownloaded() failed to "
               "download"
            << " analysis parameter definitions from=" << url
            << " error=" << m_downloader->statusString();
        return;
    }
    QString result = AnalysisText("(no update found)");
    const int current = AnalysisDefinitionsVersion(m_overrideDefinitions);
    const QByteArray data = m_downloader->downloadedData();
    // Data that is no valid JSON gives a null document, which isNewerDefinition() refuses, so it
    // ends as "(no update found)" like an old version does.
    const QJsonDocument document = QJsonDocument::fromJson(data);
    MODULE_LOG().debug() << "DacAnalysisConfiguration::onAnalysisParameterDefinitionsDownloaded() "
                            "received"
                         << " analysis parameter definitions from=" << url
                         << " size=" << data.size();
    int version = 0;
    if (!isNewerDefinition(document, version)) {
        MODULE_LOG().debug()
            << "DacAnalysisConfiguration::onAnalysisParameterDefinitionsDownloaded() ignoring"
            << " analysis parameter definitions current version=" << current
            << " new version=" << version;
    } else {
        MODULE_LOG().debug()
            << "DacAnalysisConfiguration::onAnalysisParameterDefinitionsDownloaded() received"
            << " analysis parameter updating from=" << current << " to=" << version;
        if (storeDefinitions(data)) {
            // The return is needed for more than skipping the text: when the box reports false,
            // the page and its form no longer exist, and setting the label below would use freed
            // memory.
            if (!showUpdateFinishedBox())
                return;
            result = AnalysisText("(updated to version %1)").arg(version);
        } else {
            MODULE_LOG().warning()
                << "DacAnalysisConfiguration::onAnalysisParameterDefinitionsDownloaded() ignoring"
                << " analysis parameter definitions current version=" << current
                << " new version=" << version << " could not save file";
            result = AnalysisText("(update failed)");
        }
    }
    // retranslateUi() hides the label when no override is loaded, so it has to be shown explicitly
    // for the result to be seen.
    m_ui->labelAnalysisParameterFileVersion->setText(result);
    m_ui->labelAnalysisParameterFileVersion->show();
}

} // namespace LayoutElements::Configuration
