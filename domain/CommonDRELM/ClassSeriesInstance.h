#pragma once

#include <CommonDRELM/Export.h>

#include <Shared/GuiContexts/ReaderInterface.h>

#include <QIcon>
#include <QPixmap>
#include <QString>

#include <memory>

class QToolButton;
class QWidget;

namespace Shared::Layout {
struct Orientation;
}

namespace CommonDRELM::Widgets::Connection {
class ConnectionEditorBase;
}

namespace CommonDRELM {

// A device class and a device series. The static operations are the registry of the classes
// and series the library knows: the caption of their editor button, the application page of
// their devices, their connection editor (if any), and their icon and picture. The registry is
// a fixed table, read-only after the library is loaded.
class TRASTOR_EXPORT ClassSeriesInstance
{
public:
    using Context = Shared::GuiContexts::ReaderInterface::ConstPtr;

    ClassSeriesInstance();
    ClassSeriesInstance(const QString &classIdentification, const QString &seriesIdentification);
    // From the layout options "class_identification" and "series_identification".
    explicit ClassSeriesInstance(const Shared::Layout::Orientation &orientation);
    ClassSeriesInstance(const ClassSeriesInstance &other) = default;
    ClassSeriesInstance &operator=(const ClassSeriesInstance &other) = default;
    virtual ~ClassSeriesInstance();

    QString getClassIdentification() const;
    QString getSeriesIdentification() const;
    // Whether the registry knows the class and series.
    bool isValid() const;

    static bool HasConnectionEditor(const QString &classIdentification,
                                    const QString &seriesIdentification);
    // The same question from a connection's side: may the operator open and close it by hand.
    static bool CanManuallyOpenAndCloseConnection(const QString &classIdentification,
                                                  const QString &seriesIdentification);
    // The status an established connection of the series shows when the program cannot serve
    // its device's data; empty when it can.
    static QString GetUnservedConnectionText(const QString &classIdentification,
                                             const QString &seriesIdentification);
    // Whether the series' connections are opened from their application's page, which says why
    // one failed: their status never turns the view to the connection manager.
    static bool OpensInItsApplication(const QString &classIdentification,
                                      const QString &seriesIdentification);
    // A new editor owned by the parent; null when the class and series have none.
    static Widgets::Connection::ConnectionEditorBase *
    CreateConnectionEditor(const Context &context, const QString &classIdentification,
                           const QString &seriesIdentification, QWidget *parent);
    // A new checkable button that selects the editor; never null.
    static QToolButton *CreateConnectionEditorSelectButton(const QString &classIdentification,
                                                           const QString &seriesIdentification,
                                                           QWidget *parent);
    static QString GetApplicationIdentification(const QString &classIdentification,
                                                const QString &seriesIdentification);
    static QString GetConnectionEditorButtonCaption(const QString &classIdentification,
                                                    const QString &seriesIdentification);
    static QIcon GetConnectionIconForDevice(const QString &classIdentification,
                                            const QString &seriesIdentification);
    static QPixmap GetPixmapForDevice(const QString &classIdentification,
                                      const QString &seriesIdentification);
    static QIcon GetIconForDevice(const QString &classIdentification,
                                  const QString &seriesIdentification);
    // The class and series the connection manager recorded for a connection; empty when none.
    static QString GetClassIdentification(const Context &context,
                                          const QString &connectionIdentification);
    static QString GetSeriesIdentification(const Context &context,
                                           const QString &connectionIdentification);
    static QString
    GetClassIdentificationFromOrientation(const Shared::Layout::Orientation &orientation);
    static QString
    GetSeriesIdentificationFromOrientation(const Shared::Layout::Orientation &orientation);

private:
    QString m_classIdentification;
    QString m_seriesIdentification;
};

using ClassSeriesInstanceConstPtr = std::shared_ptr<const ClassSeriesInstance>;

} // namespace CommonDRELM
