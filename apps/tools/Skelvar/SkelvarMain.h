#pragma once

#include <Utilities/ApplicationWidgets/ApplicationWidget.h>

#include <memory>

class QComboBox;
class QLineEdit;
class QStandardItemModel;
class QTextEdit;

namespace CommonDRELM::Connections {
class SSHConnection;
}

// A service console for a measurement device over SSH: connects by a typed address or to a
// device the configuration knows, runs one command at a time, copies files both ways and runs
// manifest updates. Every result becomes a line of the response view.
class SkelvarMain : public Utilities::ApplicationWidgets::ApplicationMainWidget
{
    Q_OBJECT

public:
    explicit SkelvarMain(const Shared::GuiContexts::ReaderInterface::ConstPtr &context);
    ~SkelvarMain() override;

    // Appends a row per valid manifest below the directory (recursively): device class with the
    // file's path under the role, file name, primary version.
    static void LoadManifestFilesFromDirectoryIntoModel(QStandardItemModel *model,
                                                        const QString &directory,
                                                        const QStringList &nameFilters, int role);

Q_SIGNALS:
    void appendResponse(QString value);

private Q_SLOTS:
    void onSendButtonClicked();
    void onSendBrowseButtonClicked();
    void onGetBrowseButtonClicked();
    void onSendFileButtonClicked();
    void onGetFileButtonClicked();
    void onUpdateButtonClicked();
    void on_btnConnect_clicked();
    void on_btnDisconnect_clicked();
    void on_btnRefreshDevices_clicked();
    void onPartialResultReceived(QString command, QString result);
    void onAppendResponse(QString value);

private:
    struct SshConnectionState
    {
        QString deviceIdentification;
        QString deviceClass;
        QString connectionIdentification;
        std::shared_ptr<CommonDRELM::Connections::SSHConnection> connection;
    };

    struct Form;

    void buildForm();
    void readOverrides(QString &overrideDirectory);
    void openConnection();
    // Whether a connection object is held; says so in the view when none is.
    bool hasConnection();
    quint16 port() const;
    QString modulesPath(const QStringList &elements);

    std::unique_ptr<Form> m_form;
    QString m_privateKey;
    QString m_publicKey;
    QString m_userName;
    SshConnectionState m_state;
    QStandardItemModel *m_manifests = nullptr;
};
