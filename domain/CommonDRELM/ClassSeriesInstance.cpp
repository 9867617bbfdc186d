/*
 * Answers questions about device classes and series from one constant table: which caption,
 * application, editor, icon and picture belong to a pair of identifications. The static operations
 * go through FindClassSeriesEntry and fall back to an empty, null or false answer for an unknown
 * pair, except for the button caption, which is then made from the identifications. An instance
 * just carries such a pair, given directly or read from layout options, and isValid checks it
 * against the same table. Connection lookups take the pair from the connection's recorded
 * attributes instead.
 */
#include "ClassSeriesInstance.h"

#include <CommonDRELM/Connections/ConnectionInfo.h>
#include <CommonDRELM/Widgets/Connection/ConnectionEditorDacApplication.h>
#include <CommonDRELM/Widgets/Connection/ConnectionEditorPdApplication.h>

#include <Shared/Layout/Orientation.h>

#include <QCoreApplication>
#include <QHash>
#include <QToolButton>
#include <QVector>

#include <functional>

namespace CommonDRELM {

namespace {

using ClassSeriesEditorFactory = std::function<Widgets::Connection::ConnectionEditorBase *(
    const ClassSeriesInstance::Context &, const QString &, const QString &, QWidget *)>;

// One series of a device class.
struct ClassSeriesEntry
{
    QString seriesIdentification;
    // A function rather than a string, because the table is built during library load: a text
    // translated then could not follow a translator installed later.
    std::function<QString()> caption;
    QString applicationIdentification;
    // Empty for a series without an editor; the lookups test it as a boolean before calling it.
    ClassSeriesEditorFactory editorCreator;
    // Icon and picture are kept as paths and loaded on request, since a pixmap cannot be created
    // before the GUI application exists, while the table already is.
    QString connectionIcon;
    QString deviceImage;
    // A device on the network (no lookup asks for it).
    bool liveDevice = false;
    // Skipped by every lookup.
    bool hidden = false;
    // What an established connection of a series whose data the program cannot serve says
    // instead; empty for a served series, whose connection turns to its application.
    std::function<QString()> unservedCaption = {};
    // Opened from its application's own page, which also says why an opening failed: its
    // connection never turns the view to the connection manager.
    bool opensInItsApplication = false;
};

// Wraps the constructor of one editor class in the common factory signature. Editor must derive
// from ConnectionEditorBase, as its pointer is converted on return, and must accept these four
// arguments.
template<typename Editor> ClassSeriesEditorFactory ClassSeriesEditorCreator()
{
    return [](const ClassSeriesInstance::Context &context, const QString &classIdentification,
              const QString &seriesIdentification, QWidget *parent) {
        return new Editor(context, classIdentification, seriesIdentification, parent);
    };
}

// Captures the pointer and not the characters, so the text must outlive the table; string literals
// do. The context "QObject" has to match the one in QT_TRANSLATE_NOOP, or the translation is not
// found.
std::function<QString()> ClassSeriesCaption(const char *text)
{
    return [text] { return QCoreApplication::translate("QObject", text); };
}

const QHash<QString, QVector<ClassSeriesEntry>> &ClassSeriesTable()
{
    // A function-local static is built once, on first use, so the order in which other static
    // objects are initialised does not matter. It is constant afterwards, which lets lookups hand
    // out pointers into it.
    static const QHash<QString, QVector<ClassSeriesEntry>> table = [] {
        const QString devices = QStringLiteral(":/CommonDRELM/Devices/");
        const QString pdApplication = QStringLiteral("PartialDischarges");
        QHash<QString, QVector<ClassSeriesEntry>> entries;
        // The entries are filled by position, so the two booleans after the picture are liveDevice
        // and hidden. A new field belongs at the end of the struct with a default value; inserted
        // earlier, it would shift the values here. Of these four series just "pd" has an editor,
        // the others pass an empty factory.
        entries.insert(
            QStringLiteral("pd"),
            {{QStringLiteral("pd"), ClassSeriesCaption(QT_TRANSLATE_NOOP("QObject", "PD device")),
              pdApplication,
              ClassSeriesEditorCreator<Widgets::Connection::ConnectionEditorPdApplication>(),
              devices + QStringLiteral("pd_device_add_connection.png"),
              devices + QStringLiteral("pd_device.png"), true, false,
              // Nothing takes a live detector's parameters and pulses into the program.
              ClassSeriesCaption(
                  QT_TRANSLATE_NOOP("QObject", "connected; live detector data are not supported"))},
             {QStringLiteral("pd_replay_legacy"),
              ClassSeriesCaption(QT_TRANSLATE_NOOP("QObject", "PD legacy replay")),
              pdApplication,
              ClassSeriesEditorFactory(),
              devices + QStringLiteral("device_add_connection.png"),
              devices + QStringLiteral("device.png"),
              false,
              false,
              {},
              true},
             {QStringLiteral("pd_replay"),
              ClassSeriesCaption(QT_TRANSLATE_NOOP("QObject", "PD Replay")), pdApplication,
              ClassSeriesEditorFactory(), devices + QStringLiteral("pd_device_add_connection.png"),
              devices + QStringLiteral("pd_device.png"), false, false},
             {QStringLiteral("pd_server"),
              ClassSeriesCaption(QT_TRANSLATE_NOOP("QObject", "PD Server")), pdApplication,
              ClassSeriesEditorFactory(), devices + QStringLiteral("pd_device_add_connection.png"),
              devices + QStringLiteral("pd_device.png"), false, false}});
        // The single series of this class has an editor and no unserved caption, so its
        // established connection is treated as served.
        entries.insert(
            QStringLiteral("dac"),
            {{QStringLiteral("dac_drelm_1"),
              ClassSeriesCaption(QT_TRANSLATE_NOOP("QObject", "DAC device")), QStringLiteral("DAC"),
              ClassSeriesEditorCreator<Widgets::Connection::ConnectionEditorDacApplication>(),
              devices + QStringLiteral("dac_device_add_connection.png"),
              // No suffix: the image reader finds the file by trying the known ones.
              devices + QStringLiteral("dac_device"), true, false}});
        return entries;
    }();
    return table;
}

// The first visible entry of the series in the class; null when there is none.
const ClassSeriesEntry *FindClassSeriesEntry(const QString &classIdentification,
                                             const QString &seriesIdentification,
                                             const bool &withEditor = false)
{
    // Must stay a reference: the returned pointer leads into the static table and would dangle if
    // the table were copied here.
    const auto &table = ClassSeriesTable();
    const auto list = table.constFind(classIdentification);
    if (list == table.constEnd())
        return nullptr;
    // Order matters if a series is listed twice, as the first match wins. Asking for an editor
    // passes over a match without one and goes on to later entries, instead of ending the search
    // there.
    for (const ClassSeriesEntry &entry : *list)
        if (!entry.hidden && entry.seriesIdentification == seriesIdentification &&
            (!withEditor || entry.editorCreator))
            return &entry;
    return nullptr;
}

// Builds the table while the library loads.
[[maybe_unused]] const bool ClassSeriesTableBuilt = !ClassSeriesTable().isEmpty();

QString ClassSeriesConnectionAttribute(const ClassSeriesInstance::Context &context,
                                       const QString &connectionIdentification, const QString &name)
{
    return Connections::ConnectionInfo(context, connectionIdentification)
        .getConnectionAttribute(name);
}

// An option that is not set gives an empty string, which later makes the instance invalid rather
// than raising an error here.
QString ClassSeriesOption(const Shared::Layout::Orientation &orientation, const char *name)
{
    return orientation.instanceElement.getOptions().value(QLatin1String(name)).toString();
}

} // namespace

// Both identifications stay empty, a pair the table does not contain, so isValid is false.
ClassSeriesInstance::ClassSeriesInstance() = default;

// Takes any pair unchecked; a caller that needs a known series has to ask isValid.
ClassSeriesInstance::ClassSeriesInstance(const QString &classIdentification,
                                         const QString &seriesIdentification)
    : m_classIdentification(classIdentification), m_seriesIdentification(seriesIdentification)
{}

ClassSeriesInstance::ClassSeriesInstance(const Shared::Layout::Orientation &orientation)
    : m_classIdentification(GetClassIdentificationFromOrientation(orientation))
    , m_seriesIdentification(GetSeriesIdentificationFromOrientation(orientation))
{}

ClassSeriesInstance::~ClassSeriesInstance() = default;

QString ClassSeriesInstance::getClassIdentification() const
{
    return m_classIdentification;
}

QString ClassSeriesInstance::getSeriesIdentification() const
{
    return m_seriesIdentification;
}

// Looks the pair up again on each call. A hidden entry counts as unknown.
bool ClassSeriesInstance::isValid() const
{
    return FindClassSeriesEntry(m_classIdentification, m_seriesIdentification) != nullptr;
}

bool ClassSeriesInstance::HasConnectionEditor(const QString &classIdentification,
                                              const QString &seriesIdentification)
{
    // For "pd" and "pd_replay" an entry is found but its factory is empty, so the answer is false;
    // for "pd" and "pd" it is true. This looks at the first match, while CreateConnectionEditor
    // searches for a match with a factory. Both agree as long as a series is listed once per
    // class.
    const ClassSeriesEntry *entry = FindClassSeriesEntry(classIdentification, seriesIdentification);
    return entry && entry->editorCreator;
}

bool ClassSeriesInstance::CanManuallyOpenAndCloseConnection(const QString &classIdentification,
                                                            const QString &seriesIdentification)
{
    // Opening by hand is tied to having an editor, so giving a series an editor in the table also
    // changes this answer.
    return HasConnectionEditor(classIdentification, seriesIdentification);
}

QString ClassSeriesInstance::GetUnservedConnectionText(const QString &classIdentification,
                                                       const QString &seriesIdentification)
{
    const ClassSeriesEntry *entry = FindClassSeriesEntry(classIdentification, seriesIdentification);
    // The conditional applies to the whole "entry and caption" test. An unknown series also gives
    // an empty text, so empty alone does not prove that the series is served.
    return entry && entry->unservedCaption ? entry->unservedCaption() : QString();
}

bool ClassSeriesInstance::OpensInItsApplication(const QString &classIdentification,
                                                const QString &seriesIdentification)
{
    // True for "pd_replay_legacy" alone; the other entries keep the default, and an unknown pair
    // gives false.
    const ClassSeriesEntry *entry = FindClassSeriesEntry(classIdentification, seriesIdentification);
    return entry && entry->opensInItsApplication;
}

Widgets::Connection::ConnectionEditorBase *
ClassSeriesInstance::CreateConnectionEditor(const Context &context,
                                            const QString &classIdentification,
                                            const QString &seriesIdentification, QWidget *parent)
{
    // The factory is called without a further check below, which is sound because the lookup with
    // the editor flag returns no entry whose factory is empty.
    const ClassSeriesEntry *entry =
        FindClassSeriesEntry(classIdentification, seriesIdentification, true);
    return entry ? entry->editorCreator(context, classIdentification, seriesIdentification, parent)
                 : nullptr;
}

QToolButton *ClassSeriesInstance::CreateConnectionEditorSelectButton(
    const QString &classIdentification, const QString &seriesIdentification, QWidget *parent)
{
    auto *button = new QToolButton(parent);
    // The name is unique per pair, for example "btnConnectionEditor_pd_pd_replay", so the button
    // can be found or styled by it.
    button->setObjectName(
        QStringLiteral("btnConnectionEditor_%1_%2").arg(classIdentification, seriesIdentification));
    button->setText(GetConnectionEditorButtonCaption(classIdentification, seriesIdentification));
    button->setCheckable(true);
    button->setIconSize(QSize(24, 24));
    button->setToolButtonStyle(Qt::ToolButtonTextBesideIcon);
    // Null for an unknown series; the button then shows its caption without an icon.
    const QIcon icon = GetConnectionIconForDevice(classIdentification, seriesIdentification);
    if (!icon.isNull())
        button->setIcon(icon);
    // font() yields a copy, so the bold weight takes effect only through setFont.
    QFont font = button->font();
    font.setWeight(QFont::Bold);
    button->setFont(font);
    // The two properties carry the pair with the button, so code that holds just the button can
    // read back which editor it stands for. Their names are plain strings, and readers have to use
    // the same ones.
    button->setProperty("class_id", classIdentification);
    button->setProperty("series_id", seriesIdentification);
    button->setProperty("subStyle", QStringLiteral("flatStyle"));
    return button;
}

QString ClassSeriesInstance::GetApplicationIdentification(const QString &classIdentification,
                                                          const QString &seriesIdentification)
{
    const ClassSeriesEntry *entry = FindClassSeriesEntry(classIdentification, seriesIdentification);
    return entry ? entry->applicationIdentification : QString();
}

QString ClassSeriesInstance::GetConnectionEditorButtonCaption(const QString &classIdentification,
                                                              const QString &seriesIdentification)
{
    // An unknown pair still gets a readable label: "abc" and "x1" become "abc x1".
    const ClassSeriesEntry *entry = FindClassSeriesEntry(classIdentification, seriesIdentification);
    if (entry && entry->caption)
        return entry->caption();
    return QStringLiteral("%1 %2").arg(classIdentification, seriesIdentification);
}

QIcon ClassSeriesInstance::GetConnectionIconForDevice(const QString &classIdentification,
                                                      const QString &seriesIdentification)
{
    const ClassSeriesEntry *entry = FindClassSeriesEntry(classIdentification, seriesIdentification);
    return entry ? QIcon(entry->connectionIcon) : QIcon();
}

QPixmap ClassSeriesInstance::GetPixmapForDevice(const QString &classIdentification,
                                                const QString &seriesIdentification)
{
    // The picture is null for an unknown series and also when the file cannot be loaded, so
    // callers should test isNull before using its size.
    const ClassSeriesEntry *entry = FindClassSeriesEntry(classIdentification, seriesIdentification);
    return entry ? QPixmap(entry->deviceImage) : QPixmap();
}

// Built from the device picture, not from the connection icon that GetConnectionIconForDevice
// returns. A missing picture comes back as a null icon, so one isNull test covers both an unknown
// series and a failed load.
QIcon ClassSeriesInstance::GetIconForDevice(const QString &classIdentification,
                                            const QString &seriesIdentification)
{
    const QPixmap pixmap = GetPixmapForDevice(classIdentification, seriesIdentification);
    return pixmap.isNull() ? QIcon() : QIcon(pixmap);
}

QString ClassSeriesInstance::GetClassIdentification(const Context &context,
                                                    const QString &connectionIdentification)
{
    // The value is returned as recorded, without checking it against the table; a pair read this
    // way may be unknown to the registry.
    return ClassSeriesConnectionAttribute(context, connectionIdentification,
                                          Connections::ConnectionInfo::ClassName);
}

QString ClassSeriesInstance::GetSeriesIdentification(const Context &context,
                                                     const QString &connectionIdentification)
{
    return ClassSeriesConnectionAttribute(context, connectionIdentification,
                                          Connections::ConnectionInfo::SeriesName);
}

QString ClassSeriesInstance::GetClassIdentificationFromOrientation(
    const Shared::Layout::Orientation &orientation)
{
    // The layout must spell this key exactly so. The constructor from an orientation relies on
    // this and on the series counterpart below for its two members.
    return ClassSeriesOption(orientation, "class_identification");
}

QString ClassSeriesInstance::GetSeriesIdentificationFromOrientation(
    const Shared::Layout::Orientation &orientation)
{
    return ClassSeriesOption(orientation, "series_identification");
}

} // namespace CommonDRELM
