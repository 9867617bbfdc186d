#pragma once

#include <Shared/Layout/LayoutElementWidget.h>
#include <Utilities/GuiContextVisitor.h>

#include <functional>
#include <memory>

namespace Ui {
class PDOpenReplay;
}
namespace Utilities {
class NotificationWrapper;
}

namespace CommonDRELM::LayoutElements {

// Lets the operator choose a legacy PD recording and asks the legacy replay series to connect
// to it: the file is not read here, the transport of the "rud" scheme serves the URL.
class PDOpenReplay : public Shared::Layout::LayoutElementWidget, public Utilities::GuiContextVisitor
{
    Q_OBJECT

public:
    PDOpenReplay(const std::shared_ptr<const Shared::GuiContexts::ReaderInterface> &context,
                 const Shared::Layout::Orientation &orientation);
    ~PDOpenReplay() override;

    // The URL that opens the file: "rud:///" and the path, in which "%", "#" and "?" are
    // percent-encoded so that the whole path stays the URL's path.
    static QString ReplayUrlForPath(const QString &path);

    // Asks for the file: the platform's open-file dialog unless a chooser is set (tests answer
    // here); an empty function restores the dialog.
    using FileChooser = std::function<QString(QWidget *parent, const QString &caption,
                                              const QString &folder, const QString &filter)>;
    static void SetFileChooser(const FileChooser &chooser);

private Q_SLOTS:
    void on_btnOpenFile_clicked();

private:
    std::unique_ptr<Ui::PDOpenReplay> m_form;
    // What became of the last opened file ("pd/replay/message"), shown in the caption.
    std::shared_ptr<Utilities::NotificationWrapper> m_messageWatcher;
};

} // namespace CommonDRELM::LayoutElements
