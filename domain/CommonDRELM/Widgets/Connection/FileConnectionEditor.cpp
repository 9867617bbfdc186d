#include "FileConnectionEditor.h"

#include <CommonDRELM/ConfigurationAttributes.h>

#include <Shared/Logging/Log.h>

#include <QCoreApplication>
#include <QDir>
#include <QFile>
#include <QFileDialog>
#include <QFileInfo>
#include <QLineEdit>
#include <QPushButton>

namespace CommonDRELM::Widgets::Connection {

FileConnectionEditor::FileConnectionEditor(
    const Shared::GuiContexts::ReaderInterface::ConstPtr &context,
    const QString &classIdentification, const QString &seriesIdentification, QWidget *parent)
    : ConnectionEditorBase(context, classIdentification, seriesIdentification, parent)
{}

FileConnectionEditor::~FileConnectionEditor() = default;

QString FileConnectionEditor::FilePathFromUrl(const QUrl &url)
{
    QString path = url.path(QUrl::FullyDecoded);
    if (path.startsWith(QLatin1String("//")))
        path.remove(0, 1);
    return path;
}

void FileConnectionEditor::initializeEditor(QLineEdit *filePath, QPushButton *connectButton,
                                            const Texts &texts)
{
    m_filePath = filePath;
    m_connect = connectButton;
    m_texts = texts;
    m_connect->hide();
    refreshConnectButton();
}

void FileConnectionEditor::openFileClicked()
{
    const QString directory = ConfigurationAttributes::ReadText(
        ConfigurationAttributes::AppConfigOf(*this),
        getAttributePath(Shared::GuiContexts::Modules,
                         QStringList{QStringLiteral("pd"), QStringLiteral("settings"),
                                     QStringLiteral("data_directory")}));
    const QString context = QString::fromUtf8(metaObject()->className());
    const QString path = QFileDialog::getOpenFileName(
        this, QCoreApplication::translate(context.toUtf8().constData(), m_texts.dialogCaption),
        directory, QCoreApplication::translate(context.toUtf8().constData(), m_texts.dialogFilter));
    m_filePath->setText(QDir::toNativeSeparators(path));
}

void FileConnectionEditor::connectClicked()
{
    if (m_connect->isHidden())
        return;
    const QString path = m_filePath->text();
    if (path.isEmpty() || !QFile::exists(path)) {
        MODULE_LOG().debug() << m_texts.missingFileLog << path;
        return;
    }
    const QString scheme = getSchemeIdentification();
    if (scheme.isEmpty())
        return;
    connectToDevice(QStringLiteral("%1:///%2").arg(scheme, path));
}

void FileConnectionEditor::refreshConnectButton()
{
    m_connect->setVisible(checkCurrentConnectionDetails());
}

void FileConnectionEditor::onActiveConnectionsChanged()
{
    refreshConnectButton();
}

bool FileConnectionEditor::checkCurrentConnectionDetails() const
{
    const auto counter = getActiveConnectionsCounter();
    const QString path = m_filePath ? m_filePath->text() : QString();
    if (!counter || path.isEmpty())
        return false;
    for (const auto &connection : counter->getConnections()) {
        if (FilePathFromUrl(getUrlFromConnectionId(connection.first)) == path)
            return false;
    }
    return true;
}

} // namespace CommonDRELM::Widgets::Connection
