#include "DacAnalysisConfiguration.h"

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
#include <QHBoxLayout>
#include <QJsonObject>
#include <QLabel>
#include <QMessageBox>
#include <QPointer>
#include <QPushButton>
#include <QSaveFile>
#include <QSignalBlocker>
#include <QSlider>
#include <QToolButton>
#include <QUrl>
#include <QVBoxLayout>

#include <cmath>

namespace LayoutElements::Configuration {

namespace {

const Shared::Layout::LayoutElementSelfRegistration<DacAnalysisConfiguration>
    DacAnalysisConfigurationRegistration({QStringLiteral("DacAnalysisConfiguration")});

// The form's texts and the texts the page's code sets.
const char *const cAnalysisFormContext = "DacAnalysisConfiguration";
const char *const cAnalysisCodeContext = "LayoutElements::Configuration::DacAnalysisConfiguration";
const QString cAnalysisParameterFileName = QStringLiteral("dac-analysis-parameter.json");

QString AnalysisText(const char *text)
{
    return QCoreApplication::translate(cAnalysisCodeContext, text);
}

// The integer "version" of a document; 0 when it has none.
int AnalysisDefinitionsVersion(const QJsonDocument &document)
{
    return document.object().value(QStringLiteral("version")).toInt(0);
}

// The slider position of a ratio: ratio x 10, halves upward.
int AnalysisSnrSliderValue(const double &ratio)
{
    return int(std::floor(ratio * 10.0 + 0.5));
}

QHBoxLayout *AnalysisRow(QVBoxLayout *parent, QLabel *label, QWidget *widget)
{
    auto *row = new QHBoxLayout();
    row->addWidget(label);
    if (widget)
        row->addWidget(widget);
    parent->addLayout(row);
    return row;
}

} // namespace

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
{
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
    m_updateHost =
        readText(getAttributePath(Shared::GuiContexts::Modules, UpdateHostElements())).trimmed();

    m_bindings = DacUtils::MakeDeletedLater<Utilities::BindingNotificationWrapper>();
    m_converter = std::make_shared<Utilities::Conversion::NamedConverter>(
        context, QStringLiteral("NumericFloatingPointValueConversion"),
        [] { return qApp->property("current_language").toLocale(); },
        qMakePair(QStringLiteral("bestFit"), QVariant()), std::function<void()>());
    m_downloader = std::make_unique<Shared::Communication::FileDownloader>(nullptr, false);
    // Definitions are a few kilobytes of JSON.
    Shared::Communication::FileDownloader::Limits limits = m_downloader->limits();
    limits.maximumSize = 4 * 1024 * 1024;
    m_downloader->setLimits(limits);

    setupUi();
    QMetaObject::connectSlotsByName(this);

    connect(m_mode.simple, &QPushButton::clicked, this,
            [this](bool checked) { writeSimpleMode(checked); });
    connect(m_mode.advanced, &QPushButton::clicked, this,
            [this](bool checked) { writeSimpleMode(!checked); });
    connect(m_cbEnableDoubleSide, &QCheckBox::clicked, this,
            [this](bool checked) { writeDoubleSideEnabled(checked); });
    connect(m_cbEnableDataImport, &QCheckBox::clicked, this,
            [this](bool checked) { writeDataImportEnabled(checked); });
    m_cbCompensateAttenuation->hide();
    connect(m_downloader.get(), &Shared::Communication::FileDownloader::downloaded, this,
            &DacAnalysisConfiguration::onAnalysisParameterDefinitionsDownloaded);

    bindSettings();
    loadOverrideDefinitions();
    retranslateUi();
    initializeSettings();
    m_tbUpdateAnalysisParameterDefinitions->setEnabled(!m_updateHost.isEmpty());
}

DacAnalysisConfiguration::~DacAnalysisConfiguration() = default;

const QMap<QString, std::function<QString()>> &DacAnalysisConfiguration::ReflectionSortingLabels()
{
    static const QMap<QString, std::function<QString()>> labels{
        {QStringLiteral("location"),
         [] { return QCoreApplication::translate("QObject", "Sort by location"); }},
        {QStringLiteral("shot_index"),
         [] { return QCoreApplication::translate("QObject", "Sort by shot index"); }}};
    return labels;
}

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

void DacAnalysisConfiguration::setupUi()
{
    if (objectName().isEmpty())
        setObjectName(QStringLiteral("DacAnalysisConfiguration"));
    resize(347, 442);
    auto *content = new QVBoxLayout(this);
    content->setObjectName(QStringLiteral("verticalLayout"));
    content->setContentsMargins(0, 0, 0, 0);
    m_mode = Form::AddModeBlock(this, content, "labelConfiguration", "wChangeMode",
                                "verticalLayoutChangeMode", "horizontalLayoutAdvancedMode");
    m_general = Form::AddGeneralBlock(this, content);
    setupAdvancedOptions();
    content->addWidget(m_wAdvancedOptions);
    content->addItem(new QSpacerItem(20, 40, QSizePolicy::Minimum, QSizePolicy::Expanding));
}

void DacAnalysisConfiguration::setupAdvancedOptions()
{
    m_wAdvancedOptions = new QWidget(this);
    m_wAdvancedOptions->setObjectName(QStringLiteral("wAdvancedOptions"));
    auto *layout = new QVBoxLayout(m_wAdvancedOptions);
    layout->setContentsMargins(0, 10, 0, 10);
    QWidget *parent = m_wAdvancedOptions;
    const auto checkBox = [parent, layout](const char *name) {
        auto *box = new QCheckBox(parent);
        box->setObjectName(QLatin1String(name));
        layout->addWidget(box);
        return box;
    };

    m_labelAdvancedAnaylsisOptions =
        Form::Caption(parent, "labelAdvancedAnaylsisOptions", 10, true);
    layout->addWidget(m_labelAdvancedAnaylsisOptions);
    m_cbEnableDoubleSide = checkBox("cbEnableDoubleSide");
    m_cbEnableDataImport = checkBox("cbEnableDataImport");
    layout->addItem(new QSpacerItem(20, 10, QSizePolicy::Minimum, QSizePolicy::Fixed));

    m_labelAdvancedAnaylsisSettings =
        Form::Caption(parent, "labelAdvancedAnaylsisSettings", 10, true);
    layout->addWidget(m_labelAdvancedAnaylsisSettings);
    m_cbCompensateAttenuation = checkBox("cbCompensateAttenuation");

    m_lblWaveletNoiseReduction = Form::Caption(parent, "lblWaveletNoiseReduction", 9, false);
    m_cbWaveletNoiseReduction = new QComboBox(parent);
    m_cbWaveletNoiseReduction->setObjectName(QStringLiteral("cbWaveletNoiseReduction"));
    AnalysisRow(layout, m_lblWaveletNoiseReduction, m_cbWaveletNoiseReduction)
        ->setObjectName(QStringLiteral("wWaveletNoiseReduction"));

    m_lblSnr = Form::Caption(parent, "lblSnr", 9, false);
    QHBoxLayout *snrRow = AnalysisRow(layout, m_lblSnr, nullptr);
    m_btnDecrementSnr =
        Form::IconButton(parent, "btnDecrementSnr",
                         QStringLiteral(":/Pellwick/Resources/toggle.png"), "flat24IconStyle");
    m_slSnr = new QSlider(Qt::Horizontal, parent);
    m_slSnr->setObjectName(QStringLiteral("slSnr"));
    m_slSnr->setRange(0, 100);
    m_slSnr->setValue(20);
    m_btnIncrementSnr = Form::IconButton(parent, "btnIncrementSnr",
                                         QStringLiteral(":/Pellwick/Resources/toggle_expand.png"),
                                         "flat24IconStyle");
    m_btnResetDefaults =
        Form::IconButton(parent, "btnResetDefaults",
                         QStringLiteral(":/Pellwick/Resources/undo.png"), "flat24IconStyle");
    for (QWidget *widget :
         {static_cast<QWidget *>(m_btnDecrementSnr), static_cast<QWidget *>(m_slSnr),
          static_cast<QWidget *>(m_btnIncrementSnr), static_cast<QWidget *>(m_btnResetDefaults)})
        snrRow->addWidget(widget);

    m_lblReflectionSorting = Form::Caption(parent, "lblReflectionSorting", 9, false);
    m_cbReflectionSorting = new QComboBox(parent);
    m_cbReflectionSorting->setObjectName(QStringLiteral("cbReflectionSorting"));
    AnalysisRow(layout, m_lblReflectionSorting, m_cbReflectionSorting);

    m_labelAnalysisParameterFile = Form::Caption(parent, "labelAnalysisParameterFile", 9, false);
    m_labelAnalysisParameterFileVersion =
        Form::Caption(parent, "labelAnalysisParameterFileVersion", 9, false);
    m_labelAnalysisParameterFileVersion->setText(AnalysisText("(current version %1)"));
    m_tbUpdateAnalysisParameterDefinitions =
        Form::IconButton(parent, "tbUpdateAnalysisParameterDefinitions",
                         QStringLiteral(":/Pellwick/Resources/download.png"), "noStyle");
    QFont font = m_tbUpdateAnalysisParameterDefinitions->font();
    font.setPointSize(8);
    font.setBold(true);
    m_tbUpdateAnalysisParameterDefinitions->setFont(font);
    QHBoxLayout *fileRow =
        AnalysisRow(layout, m_labelAnalysisParameterFile, m_labelAnalysisParameterFileVersion);
    fileRow->addWidget(m_tbUpdateAnalysisParameterDefinitions);
    fileRow->setStretch(0, 1);
    fileRow->setStretch(1, 20);
}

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
    bind(m_doubleSidePath, [](DacAnalysisConfiguration &page, const QVariant &value) {
        page.m_cbEnableDoubleSide->setChecked(value.toBool());
    });
    bind(m_dataImportPath, [](DacAnalysisConfiguration &page, const QVariant &value) {
        page.m_cbEnableDataImport->setChecked(value.toBool());
    });
    bind(m_snrPath, [](DacAnalysisConfiguration &page, const QVariant &value) {
        page.showSignalNoiseRatio(value.toDouble());
    });
    bind(m_sortingPath, [](DacAnalysisConfiguration &page, const QVariant &value) {
        Form::SelectByValue(page.m_cbReflectionSorting, value.toString());
    });
    bind(m_waveletPath, [](DacAnalysisConfiguration &page, const QVariant &value) {
        Form::SelectByValue(page.m_cbWaveletNoiseReduction, value.toString());
    });
}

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
        m_cbEnableDoubleSide->setChecked(attribute->getValue<bool>(false));
    else
        writeDoubleSideEnabled(false);
    if (const auto attribute = query->getAttribute(m_dataImportPath))
        m_cbEnableDataImport->setChecked(attribute->getValue<bool>(false));
    else
        writeDataImportEnabled(false);
    if (!query->getAttribute(m_snrPath))
        write(m_snrPath, 2.0);
    if (query->getAttribute(m_waveletPath))
        Form::SelectByValue(m_cbWaveletNoiseReduction, readText(m_waveletPath));
    else
        appConfig->getAttributesManipulationInterface()->createAttribute(
            m_waveletPath, QString(), Bramlet::Notification::AnyCreatePoint,
            Bramlet::AppConfig::ReadWriteAccess);
    if (!query->getAttribute(m_sortingPath))
        write(m_sortingPath, QStringLiteral("shot_index"));
}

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

void DacAnalysisConfiguration::initializeUi()
{
    new Utilities::CheckBoxToAttributeMapper(
        m_general.autorange, getAppConfig(), m_general.autorange,
        getAttributePath(Shared::GuiContexts::Modules, QStringLiteral("dac"),
                         QStringLiteral("analysis")),
        QStringLiteral("automatic_voltage_axis_scaling_enabled"), false,
        Utilities::CheckBoxToAttributeMapper::AttributeToWidget);

    m_slSnr->setRange(0, 100);
    const auto appConfig = getAppConfig();
    const auto snr =
        appConfig ? appConfig->getAttributesQueryInterface()->getAttribute(m_snrPath) : nullptr;
    showSignalNoiseRatio(snr ? snr->getValue<double>(0.0) : 0.0);

    connect(m_btnDecrementSnr, &QToolButton::clicked, this,
            [this] { m_slSnr->setValue(qMax(m_slSnr->minimum(), m_slSnr->value() - 1)); });
    connect(m_btnIncrementSnr, &QToolButton::clicked, this,
            [this] { m_slSnr->setValue(qMin(m_slSnr->maximum(), m_slSnr->value() + 1)); });

    Form::SelectByValue(m_cbReflectionSorting, readText(m_sortingPath));
    connect(m_cbWaveletNoiseReduction, qOverload<int>(&QComboBox::currentIndexChanged), this,
            &DacAnalysisConfiguration::onWaveletFilterTypeChanged);
    Form::SelectByValue(m_cbWaveletNoiseReduction, readText(m_waveletPath));
}

void DacAnalysisConfiguration::retranslateUi()
{
    const auto tr = [](const char *text) {
        return QCoreApplication::translate(cAnalysisFormContext, text);
    };
    Form::RetranslateModeBlock(
        m_mode, cAnalysisFormContext, "Analysis Mode:",
        "<html><head/><body><p>In advanced mode you can adjust analysis parameter. Extens "
        "modules are available. For further information please refer to the user "
        "manual.</p></body></html>");
    Form::RetranslateGeneralBlock(m_general, cAnalysisFormContext);
    m_labelAdvancedAnaylsisOptions->setText(tr("Extension Modules:"));
    m_cbEnableDoubleSide->setText(tr("Double Side Anaylsis"));
    m_cbEnableDataImport->setText(tr("Data Import Support"));
    m_labelAdvancedAnaylsisSettings->setText(tr("Advanced Settings:"));
    m_cbCompensateAttenuation->setText(tr("Compensate attenuation"));
    m_cbCompensateAttenuation->setToolTip(
        tr("If a PD pulse originates far from the cable start, the first pulse is already damped "
           "by the cable. This option will compensate for location position and PD impulses "
           "will be larger for locations towards the end of the cable."));
    m_lblWaveletNoiseReduction->setText(tr("Wavelet order for noise reduction:"));
    m_btnResetDefaults->setToolTip(tr("Reset to default values"));
    m_lblReflectionSorting->setText(tr("Select sorting order of reflection:"));
    m_labelAnalysisParameterFile->setText(tr("Update analysis parameter definition file"));

    setSignalNoiseRatioText(m_slSnr->value() / 10.0);

    {
        const QSignalBlocker blocker(m_cbReflectionSorting);
        m_cbReflectionSorting->clear();
        const auto &labels = ReflectionSortingLabels();
        for (auto label = labels.cbegin(); label != labels.cend(); ++label)
            m_cbReflectionSorting->addItem(label.value() ? label.value()() : label.key(),
                                           label.key());
    }
    Form::SelectByValue(m_cbReflectionSorting, readText(m_sortingPath));

    {
        const QSignalBlocker blocker(m_cbWaveletNoiseReduction);
        m_cbWaveletNoiseReduction->clear();
        m_cbWaveletNoiseReduction->addItem(AnalysisText("Disable wavelet filtering"), QString());
        for (int order = 1; order <= 38; ++order)
            m_cbWaveletNoiseReduction->addItem(AnalysisText("Filter order %1").arg(order),
                                               QStringLiteral("db%1").arg(order));
    }
    Form::SelectByValue(m_cbWaveletNoiseReduction, readText(m_waveletPath));

    const int version = AnalysisDefinitionsVersion(m_overrideDefinitions);
    m_labelAnalysisParameterFileVersion->setText(
        version < 1 ? QString() : AnalysisText("(current version %1)").arg(version));
    m_labelAnalysisParameterFileVersion->setVisible(version >= 1);
}

bool DacAnalysisConfiguration::attributeExists(const QString &path) const
{
    const auto appConfig = Utilities::GetAppConfigRepositoryInterface();
    return appConfig && appConfig->getAttributesQueryInterface()->getAttribute(path);
}

void DacAnalysisConfiguration::write(const QString &path, const QVariant &value) const
{
    if (const auto appConfig = Utilities::GetAppConfigRepositoryInterface())
        appConfig->getAttributesManipulationInterface()->writeAttributeValue(
            path, value, Bramlet::Notification::AnyUpdatePoint);
}

QVariant DacAnalysisConfiguration::readValue(const QString &path) const
{
    const auto appConfig = Utilities::GetAppConfigRepositoryInterface();
    QVariant value;
    if (appConfig)
        appConfig->getAttributesQueryInterface()->readAttributeValue(path, value, 0);
    return value;
}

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
    Form::ShowMode(m_mode, simple);
    m_wAdvancedOptions->setVisible(!simple);
}

void DacAnalysisConfiguration::showSignalNoiseRatio(const double &ratio)
{
    {
        const QSignalBlocker blocker(m_slSnr);
        m_slSnr->setValue(AnalysisSnrSliderValue(ratio));
    }
    setSignalNoiseRatioText(ratio);
}

void DacAnalysisConfiguration::setSignalNoiseRatioText(const double &ratio)
{
    m_lblSnr->setText(AnalysisText("Signal Noise Ratio: %1").arg(m_converter->convertValue(ratio)));
}

void DacAnalysisConfiguration::onWaveletFilterTypeChanged(int index)
{
    const bool exists = attributeExists(m_waveletPath);
    MODULE_LOG().debug() << "DacAnalysisConfiguration::onWaveletFilterTypeChanged() index=" << index
                         << " path=" << m_waveletPath << " attribte=" << (exists ? 0 : 1);
    if (index >= 0 && exists)
        write(m_waveletPath, m_cbWaveletNoiseReduction->currentData().toString());
}

void DacAnalysisConfiguration::on_slSnr_valueChanged(int value)
{
    write(m_snrPath, value / 10.0);
    setSignalNoiseRatioText(value / 10.0);
}

void DacAnalysisConfiguration::on_btnResetDefaults_clicked()
{
    m_slSnr->setValue(20);
}

void DacAnalysisConfiguration::on_cbReflectionSorting_currentIndexChanged(int index)
{
    if (index >= 0)
        write(m_sortingPath, m_cbReflectionSorting->currentData().toString());
}

void DacAnalysisConfiguration::on_tbUpdateAnalysisParameterDefinitions_clicked()
{
    m_tbUpdateAnalysisParameterDefinitions->setEnabled(false);
    // The host may carry a port; nothing else of it may change the request.
    QUrl url(QStringLiteral("https://%1").arg(m_updateHost), QUrl::StrictMode);
    const bool validId = !m_instanceIdentification.isEmpty() &&
                         m_instanceIdentification != QLatin1String(".") &&
                         m_instanceIdentification != QLatin1String("..");
    if (!validId || !url.isValid() || url.host().isEmpty() || !url.userInfo().isEmpty() ||
        !url.path().isEmpty() || url.hasQuery() || url.hasFragment()) {
        MODULE_LOG().warning()
            << "DacAnalysisConfiguration::on_tbUpdateAnalysisParameterDefinitions_clicked() "
               "no update with host="
            << m_updateHost << " instance identification=" << m_instanceIdentification;
        return;
    }
    url.setPath(QStringLiteral("/updates/%1/dac/%2")
                    .arg(QString::fromLatin1(QUrl::toPercentEncoding(m_instanceIdentification)),
                         cAnalysisParameterFileName),
                QUrl::TolerantMode);
    m_downloader->download(url);
}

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
    return version >= 1 && version > AnalysisDefinitionsVersion(m_overrideDefinitions) &&
           version >= builtInVersion;
}

bool DacAnalysisConfiguration::storeDefinitions(const QByteArray &data) const
{
    const QString path = AnalysisParameterOverrideFile();
    QDir().mkpath(QFileInfo(path).absolutePath());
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

void DacAnalysisConfiguration::showUpdateFinishedBox() const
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
    QMessageBox box(QMessageBox::Information, AnalysisText("Definition update finished"), text,
                    QMessageBox::NoButton, nullptr);
    box.setStyleSheet(CommonDRELM::GetGlobalStyleSheet(getContext()));
    QPushButton *ok = box.addButton(AnalysisText("OK"), QMessageBox::AcceptRole);
    CommonDRELM::ApplyMessageBoxButtonStyle(ok);
    box.setDefaultButton(ok);
    box.exec();
}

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
            showUpdateFinishedBox();
            result = AnalysisText("(updated to version %1)").arg(version);
        } else {
            MODULE_LOG().warning()
                << "DacAnalysisConfiguration::onAnalysisParameterDefinitionsDownloaded() ignoring"
                << " analysis parameter definitions current version=" << current
                << " new version=" << version << " could not save file";
            result = AnalysisText("(update failed)");
        }
    }
    m_labelAnalysisParameterFileVersion->setText(result);
    m_labelAnalysisParameterFileVersion->show();
}

} // namespace LayoutElements::Configuration
