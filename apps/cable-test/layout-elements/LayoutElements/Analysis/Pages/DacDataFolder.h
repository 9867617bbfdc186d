#pragma once

#include <Utilities/GuiContextVisitor.h>

#include <QPointer>
#include <QString>

#include <functional>
#include <memory>

namespace Utilities {
class NotificationWrapper;
}

namespace LayoutElements::Analysis {

// The data folder of the analysis pages: the setting "dac/settings/data_directory", the folder
// shown when it names none, its changes, and the file a command-line option names to start with.
class DacDataFolder
{
public:
    explicit DacDataFolder(const Utilities::GuiContextVisitor &page);

    // The setting as stored, empty when there is none.
    QString stored() const;
    // The stored folder when it exists, else "DAC Measurements" in the public documents.
    QString existing() const;
    static QString Default();
    // Calls the handler with each new setting while the receiver lives.
    void follow(QObject *receiver, const std::function<void(const QString &)> &handler);
    // The absolute path the command-line option "u/<option>" names when something is there.
    QString commandLineFile(const QString &option) const;

private:
    Utilities::GuiContextVisitor m_page;
    QString m_path;
    std::shared_ptr<Utilities::NotificationWrapper> m_wrapper;
};

} // namespace LayoutElements::Analysis
