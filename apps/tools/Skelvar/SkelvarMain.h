#pragma once

#include "TextViewAppend.h"

#include <Utilities/ApplicationWidgets/ApplicationWidget.h>

#include <QStringList>
#include <QTimer>

#include <functional>
#include <memory>

class QStandardItemModel;

class QThread;
class SkelvarSession;

namespace Ui {
class SkelvarMain;
}

// A service console for a measurement device over SSH: connects by a typed address or to a
// device the configuration knows, runs one command at a time, copies files both ways and runs
// manifest updates. Every result becomes a line of the response view. The session works in a
// thread of its own, so the window never waits for the device; while a step runs, the other
// buttons are disabled.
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
    // Hands the step to the session's thread; the buttons wait until it is done.
    void run(const std::function<void(SkelvarSession *)> &step);
    void setBusy(bool busy);
    // Appends what came since the last time, for a bounded time; the rest waits for the next
    // turn of the event loop.
    void appendPending();
    void endStep();
    quint16 port() const;
    QString modulesPath(const QStringList &elements);

    std::unique_ptr<Ui::SkelvarMain> m_ui;
    QString m_deviceIdentification;
    // The session holds a connection object, logged in or not: Connect does nothing then.
    bool m_connectionHeld = false;
    QStandardItemModel *m_manifests = nullptr;
    QThread *m_sessionThread = nullptr;
    SkelvarSession *m_session = nullptr;
    // Responses not appended to the view yet, and the paragraphs they add.
    QStringList m_pending;
    int m_pendingParagraphs = 0;
    Tools::TextViewBatch m_batch;
    QTimer m_appendTimer;
    // The session has done the step; its responses may still wait to be shown.
    bool m_stepDone = false;
};
