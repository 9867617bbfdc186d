#pragma once

#include <CommonDRELM/Widgets/Connection/ConnectionEditorBase.h>

class QLineEdit;
class QPushButton;

namespace CommonDRELM::Widgets::Connection {

// What the editors of recorded files share: a file path picked in a dialog that opens in the PD
// data directory, and a connect button shown only while that file is not open as a connection.
// The URL is "<scheme>:///<path>", the path as the edit shows it.
// Its path so holds one extra leading slash, which FilePathFromUrl drops.
class FileConnectionEditor : public ConnectionEditorBase
{
public:
    ~FileConnectionEditor() override;

    // The file a connection URL "<scheme>:///<path>" names: its path, fully decoded, without the
    // extra slash that an absolute path after ":///" leaves.
    static QString FilePathFromUrl(const QUrl &url);

protected:
    // The editor's texts: dialog caption and filter, and the start of the missing-file log line.
    struct Texts
    {
        const char *dialogCaption;
        const char *dialogFilter;
        const char *missingFileLog;
    };

    FileConnectionEditor(const Shared::GuiContexts::ReaderInterface::ConstPtr &context,
                         const QString &classIdentification, const QString &seriesIdentification,
                         QWidget *parent);

    // After the form is set up.
    void initializeEditor(QLineEdit *filePath, QPushButton *connectButton, const Texts &texts);
    void openFileClicked();
    void connectClicked();
    void refreshConnectButton();

    void onActiveConnectionsChanged() override;
    bool checkCurrentConnectionDetails() const override;

private:
    QLineEdit *m_filePath = nullptr;
    QPushButton *m_connect = nullptr;
    Texts m_texts{};
};

} // namespace CommonDRELM::Widgets::Connection
