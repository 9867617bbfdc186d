/*
 * Writes the URL of a chosen recording to a configuration attribute and shows the messages that
 * arrive in another one. The click handler and the message watcher do not call each other; the
 * configuration is their only link. The file chooser is one function shared by all instances, so
 * replacing it changes the next click in each of them.
 */
#include "PDOpenReplay.h"

#include "LayoutElementSupport.h"
#include "ui_PDOpenReplay.h"

#include <Shared/Layout/LayoutElementSelfRegistration.h>
#include <Shared/Logging/Log.h>

#include <Utilities/NotificationWrapper.h>

#include <QDir>
#include <QFileDialog>
#include <QFileInfo>

namespace CommonDRELM::LayoutElements {

namespace {

const Shared::Layout::LayoutElementSelfRegistration<PDOpenReplay>
    OpenReplayRegistration({QStringLiteral("PDOpenReplay")});

PDOpenReplay::FileChooser &OpenReplayFileChooser()
{
    // Created on first use, so it is ready whatever the order of static initialisation. It starts
    // empty, which selects the platform dialog.
    static PDOpenReplay::FileChooser chooser;
    return chooser;
}

} // namespace

PDOpenReplay::PDOpenReplay(
    const std::shared_ptr<const Shared::GuiContexts::ReaderInterface> &context,
    const Shared::Layout::Orientation &orientation)
    : Shared::Layout::LayoutElementWidget(orientation, nullptr)
    , Utilities::GuiContextVisitor(context)
    , m_form(std::make_unique<Ui::PDOpenReplay>())
{
    // Has to come before the watcher, whose handler writes to a label of the form.
    m_form->setupUi(this);
    m_messageWatcher.reset(
        new Utilities::NotificationWrapper(
            getAppConfig(),
            getAttributePath(Shared::GuiContexts::Modules, QStringLiteral("pd"),
                             QStringLiteral("replay"), QStringLiteral("message")),
            true, false),
        Support::DeleteLater);
    m_messageWatcher->connectUpdateHandler<QString>(
        Support::WhileAlive(this, [this](const QString &message) {
            // An empty message keeps the caption that is already shown.
            if (!message.isEmpty())
                m_form->lblOpenFileName->setText(message);
        }));
    // Activated last, so that the handler is connected when the first update arrives.
    m_messageWatcher->setActive(true);
}

// Defined here because the unique_ptr needs the complete form type to delete it.
PDOpenReplay::~PDOpenReplay() = default;

void PDOpenReplay::SetFileChooser(const FileChooser &chooser)
{
    OpenReplayFileChooser() = chooser;
}

QString PDOpenReplay::ReplayUrlForPath(const QString &path)
{
    QString encoded = path;
    // "%" has to be replaced first, or the "%" of the other codes would be encoded again.
    // "a#1%.rud" becomes "a#1%25.rud", then "a%231%25.rud"; in the reverse order "#" would end as
    // "%2523".
    encoded.replace(QLatin1Char('%'), QStringLiteral("%25"))
        .replace(QLatin1Char('#'), QStringLiteral("%23"))
        .replace(QLatin1Char('?'), QStringLiteral("%3F"));
    return QStringLiteral("rud:///%1").arg(encoded);
}

// Connected by setupUi() through its name, so renaming the slot or the button breaks the link
// without a compile error.
void PDOpenReplay::on_btnOpenFile_clicked()
{
    const QString folder =
        ConfigurationAttributes::ReadValue(
            getAppConfig(),
            getAttributePath(Shared::GuiContexts::Modules, QStringLiteral("pd"),
                             QStringLiteral("settings"), QStringLiteral("data_directory")))
            .toString();
    const QString caption = tr("Open Replay File");
    const QString filter = tr("Replay files (*.rud *.tdms *.*)");
    const FileChooser &chooser = OpenReplayFileChooser();
    const QString answer = QDir::toNativeSeparators(
        chooser ? chooser(this, caption, folder, filter)
                : QFileDialog::getOpenFileName(this, caption, folder, filter));
    // Set before the check, so a cancelled dialog clears the field and a path that does not exist
    // remains visible.
    m_form->edtFileNamePath->setText(answer);
    if (answer.isEmpty() || !QFileInfo::exists(answer)) {
        MODULE_LOG().debug() << "PDOpenReplay::on_btnOpenFile_clicked() could not open file="
                             << answer;
        return;
    }
    Support::WriteValue(
        getAppConfig(),
        getAttributePath(Shared::GuiContexts::Modules,
                         QStringList{QStringLiteral("classes"), QStringLiteral("pd"),
                                     QStringLiteral("pd_replay_legacy"),
                                     QStringLiteral("connect")}),
        ReplayUrlForPath(answer));
}

} // namespace CommonDRELM::LayoutElements
