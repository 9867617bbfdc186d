#pragma once

#include <Shared/Layout/LayoutElementWidget.h>
#include <Shared/ProjectInformation/ProjectInformationInterface.h>

#include <Utilities/GuiContextVisitor.h>

#include <QJsonDocument>

#include <functional>
#include <memory>

namespace Ui {
class DacAnalysisConfiguration;
}

namespace Shared::Communication {
class FileDownloader;
}

namespace Utilities {
class BindingNotificationWrapper;
namespace Conversion {
class NamedConverter;
}
} // namespace Utilities

namespace LayoutElements::Configuration {

// The project information published at <base>/project_information; empty when there is none.
Shared::ProjectInformation::ProjectInformationInterfaceConstPtr
GetProjectInformation(const Shared::GuiContexts::ReaderInterface::ConstPtr &context);

// The settings page of the DAC analysis: simple or advanced analysis mode, the extension modules
// and analysis settings of the advanced mode and the voltage-axis autorange, all attributes below
// <module>/dac/analysis; and the update of the analysis parameter definitions from the update
// server into "resources/dac-analysis-parameter.json" of the configuration directory.
class DacAnalysisConfiguration : public Shared::Layout::LayoutElementWidget,
                                 public Utilities::GuiContextVisitor
{
    Q_OBJECT

public:
    DacAnalysisConfiguration(const Shared::GuiContexts::ReaderInterface::ConstPtr &context,
                             const Shared::Layout::Orientation &orientation);
    ~DacAnalysisConfiguration() override;

    // The sort keys of the reflections in the order listed, each with its translated label.
    static const QMap<QString, std::function<QString()>> &ReflectionSortingLabels();
    // The override copy of the definitions in the configuration directory.
    static QString AnalysisParameterOverrideFile();
    // <module>/dac/settings/update_host: the host (and port) of the update server; empty
    // disables the update.
    static QStringList UpdateHostElements();

protected Q_SLOTS:
    void initializeUi() override;

protected:
    void retranslateUi() override;

private Q_SLOTS:
    void onAnalysisParameterDefinitionsDownloaded(bool success);
    void onWaveletFilterTypeChanged(int index);
    void on_slSnr_valueChanged(int value);
    void on_btnResetDefaults_clicked();
    void on_cbReflectionSorting_currentIndexChanged(int index);
    void on_tbUpdateAnalysisParameterDefinitions_clicked();

private:
    void bindSettings();
    void initializeSettings();
    void loadOverrideDefinitions();
    bool attributeExists(const QString &path) const;
    void write(const QString &path, const QVariant &value) const;
    void writeSimpleMode(const bool &simple);
    void writeDoubleSideEnabled(const bool &enabled);
    void writeDataImportEnabled(const bool &enabled);
    void showSimpleMode(const bool &simple);
    void showSignalNoiseRatio(const double &ratio);
    void setSignalNoiseRatioText(const double &ratio);
    // The stored value; invalid when the attribute is missing.
    QVariant readValue(const QString &path) const;
    QString readText(const QString &path) const;
    // The document is one the module takes over and newer than the copy present; false with the
    // version read (0 when there is none).
    bool isNewerDefinition(const QJsonDocument &document, int &version) const;
    // Stores the bytes as the override copy, replacing it only when all of them were written.
    bool storeDefinitions(const QByteArray &data) const;
    // False when the page went while the box waited: nothing of it may be touched then.
    bool showUpdateFinishedBox();

    std::unique_ptr<Ui::DacAnalysisConfiguration> m_ui;
    QString m_simpleModePath;
    QString m_doubleSidePath;
    QString m_dataImportPath;
    QString m_snrPath;
    QString m_sortingPath;
    QString m_waveletPath;
    QString m_instanceIdentification;
    QString m_updateHost;
    std::shared_ptr<Utilities::BindingNotificationWrapper> m_bindings;
    std::shared_ptr<Utilities::Conversion::NamedConverter> m_converter;
    std::unique_ptr<Shared::Communication::FileDownloader> m_downloader;
    QJsonDocument m_overrideDefinitions;
};

} // namespace LayoutElements::Configuration
