#include "FrameworkGui.h"

#include "ui_FrameworkGui.h"

#include "ApplicationPaths.h"
#include "GetModuleFileInfo.h"
#include "Widgets/NavigationWidget.h"

#include <Shared/VersionInformation/VersionInformation.h>

#include <Utilities/BindingNotificationWrapper.h>
#include <Utilities/CoreLibrary.h>
#include <Utilities/NotificationWrapper.h>

#include <Bramlet/AppConfig/AccessMode.h>
#include <Bramlet/AppConfig/Interfaces/RepositoryBackendInterface.h>
#include <Bramlet/AppConfig/Interfaces/RepositoryInterface.h>

#include <QCloseEvent>
#include <QDataStream>
#include <QLayout>
#include <QMutex>
#include <QPair>
#include <QScreen>
#include <QScrollArea>
#include <QSettings>
#include <QToolButton>

#include <algorithm>

// Resources of a static library are registered explicitly; at global scope, as the macro needs.
static void FrameworkGuiInitResources()
{
    Q_INIT_RESOURCE(StyleSheets);
}

namespace {

// The inside of the window, as saveGeometry keeps it after the frame (its normal geometry); an
// empty rectangle when the bytes hold none.
QRect FrameworkGuiKeptInside(const QByteArray &kept)
{
    QDataStream stream(kept);
    stream.setVersion(QDataStream::Qt_4_0);
    quint32 magic = 0;
    quint16 major = 0;
    quint16 minor = 0;
    QRect frame;
    QRect inside;
    stream >> magic >> major >> minor >> frame >> inside;
    return stream.status() == QDataStream::Ok && magic == 0x1D9D0CB ? inside : QRect();
}

} // namespace

const QString FrameworkGui::GeometryKey = QStringLiteral("FrameworkGui/geometry");
const QSize FrameworkGui::DefaultSizeLimit(1440, 900);

FrameworkGui::FrameworkGui(
    Wake wakeCloseRequest, QMutex *shutdownMutex, Wake wakeWindowDestroyed,
    const std::shared_ptr<Utilities::BindingNotificationWrapper> &applicationEnable, bool canClose,
    QWidget *parent)
    : QMainWindow(parent)
    , m_ui(std::make_unique<Ui::FrameworkGui>())
    , m_hiddenParent(std::make_unique<QWidget>())
    , m_wakeCloseRequest(std::move(wakeCloseRequest))
    , m_shutdownMutex(shutdownMutex)
    , m_wakeWindowDestroyed(std::move(wakeWindowDestroyed))
    , m_canClose(canClose)
{
    FrameworkGuiInitResources();
    m_currentSelection =
        std::make_shared<Utilities::NotificationWrapper>(MainSelectionPath(*this), true, true);

    const auto repository = Utilities::GetAppConfigRepositoryInterface();
    if (repository) {
        // The results are not looked at: without an entry the window works on.
        const auto manipulation = repository->getAttributesManipulationInterface();
        manipulation->createAttribute(
            getAttributePath(Shared::GuiContexts::Widgets, "main", "hidden_parent"),
            QVariant::fromValue(QPointer<QWidget>(m_hiddenParent.get())),
            Bramlet::Notification::PostCreate, Bramlet::AppConfig::ReadWriteAccess);
        manipulation->createAttribute(MainCanClosePath(*this), m_canClose,
                                      Bramlet::Notification::PostCreate,
                                      Bramlet::AppConfig::ReadWriteAccess);
    }

    m_ui->setupUi(this);
    // Pages wider or taller than the window scroll; they keep their own background.
    auto *mainArea = new QScrollArea(m_ui->mainWidget);
    mainArea->setObjectName(QStringLiteral("saMainWidgetContainer"));
    mainArea->setFrameShape(QFrame::NoFrame);
    mainArea->setWidgetResizable(true);
    // Tab goes through the page's fields, never to the area around them.
    mainArea->setFocusPolicy(Qt::NoFocus);
    delete m_ui->layoutMain->replaceWidget(m_ui->wMainWidgetContainer, mainArea);
    mainArea->setWidget(m_ui->wMainWidgetContainer);
    mainArea->viewport()->setAutoFillBackground(false);
    m_ui->wMainWidgetContainer->setAutoFillBackground(false);

    const Shared::VersionInformation::VersionInformation version(
        QStringLiteral("Version"), QStringLiteral(":/FrameworkGui.vft"),
        GetModuleFileInfo().absoluteFilePath());
    setWindowTitle(
        QStringLiteral(MODULE_NAME) + QStringLiteral(" - ") +
        version.getVersionInformationByIdentifier(Shared::VersionInformation::FileVersion));

    m_currentSelection->connectUpdateHandler<QString>([this](const QString &value) {
        if (value == QLatin1String("close") && m_canClose)
            close();
    });

    if (repository) {
        if (const auto backends = repository->getBackendInterface()) {
            // The backend takes the pair apart through Qt's pair and sequence converters. Waits
            // until the backend has read the window: the create task holds it by a plain pointer.
            using PropertySelection = QPair<QObject *, QList<QString>>;
            const PropertySelection selection(
                this, {"caption", "enabled", "font", "icon", "objectName", "statusTip",
                       "styleSheet", "text", "toolTip", "visible", "windowIcon", "windowIconText",
                       "windowTitle", "windowGeometry"});
            backends->createBackend(
                QStringLiteral("object_properties"),
                getAttributePath(Shared::GuiContexts::Widgets, MODULE_NAME, "main"),
                {QVariant::fromValue(selection), QString(), Bramlet::AppConfig::ReadWriteAccess},
                Bramlet::Notification::PostCreate);
        }
    }

    if (applicationEnable)
        connect(applicationEnable.get(), &Utilities::BindingNotificationWrapper::updateSuccessful,
                m_ui->wControlWidgetContainer,
                &Widgets::NavigationWidget::onApplicationEnableChanged);

    m_restoreButton = new QToolButton(m_ui->mainWidget);
    m_restoreButton->setIcon(QIcon(QStringLiteral(":FrameworkGui/Icons/arrow_in.png")));
    m_restoreButton->setIconSize(QSize(16, 16));
    m_restoreButton->setFixedSize(16, 16);
    m_restoreButton->setAutoRaise(false);
    m_restoreButton->setProperty("subStyle", QStringLiteral("noStyle"));
    m_restoreButton->hide();
    connect(m_restoreButton, &QToolButton::clicked, this,
            [this] { setWindowState(Qt::WindowNoState); });
}

FrameworkGui::~FrameworkGui()
{
    if (m_shutdownMutex)
        m_shutdownMutex->lock();
    m_ui.reset();
    m_hiddenParent.reset();
    if (m_shutdownMutex)
        m_shutdownMutex->unlock();
    if (m_wakeWindowDestroyed)
        m_wakeWindowDestroyed();
    m_currentSelection.reset();
}

void FrameworkGui::closeEvent(QCloseEvent *event)
{
    if (!m_canClose) {
        event->ignore();
        return;
    }
    QSettings().setValue(GeometryKey, saveGeometry());
    if (m_wakeCloseRequest)
        m_wakeCloseRequest();
    event->accept();
}

void FrameworkGui::changeEvent(QEvent *event)
{
    QMainWindow::changeEvent(event);
    if (event->type() != QEvent::WindowStateChange || !m_restoreButton)
        return;
    if (windowState() == Qt::WindowFullScreen) {
        QWidget *central = centralWidget();
        m_restoreButton->move(central->width() - m_restoreButton->width(), 0);
        m_restoreButton->show();
        m_restoreButton->raise();
    } else {
        m_restoreButton->hide();
    }
}

bool FrameworkGui::event(QEvent *event)
{
    const bool handled = QMainWindow::event(event);
    // The layout has taken its new minimum by now (the request reaches it first).
    if (event->type() == QEvent::LayoutRequest || event->type() == QEvent::Show ||
        event->type() == QEvent::ScreenChangeInternal)
        fitToScreen();
    return handled;
}

void FrameworkGui::fitToScreen()
{
    const QScreen *current = screen();
    if (!current || !layout())
        return;
    const QSize decoration = frameGeometry().size() - geometry().size();
    const QSize room = current->availableGeometry().size() - decoration;
    setMinimumSize(layout()->totalMinimumSize().boundedTo(room));
    if (width() > room.width() || height() > room.height())
        resize(size().boundedTo(room));
}

void FrameworkGui::restoreStoredGeometry()
{
    const QByteArray stored = QSettings().value(GeometryKey).toByteArray();
    if (stored.isEmpty() || !restoreGeometry(stored)) {
        placeByDefault();
        return;
    }
    // Full screen is the command line's choice alone.
    if (windowState().testFlag(Qt::WindowFullScreen))
        setWindowState(windowState() & ~Qt::WindowFullScreen);
    // restoreGeometry places the kept frame, but the frame is not known before the window shows:
    // taken for the inside, it moved the window down and right by the frame at every start. The
    // inside as it was kept is placed instead.
    const QRect inside = FrameworkGuiKeptInside(stored);
    if (inside.isValid() && !windowState().testFlag(Qt::WindowMaximized))
        setGeometry(inside);
    // A geometry kept from a larger or another screen.
    fitToScreen();
    moveIntoScreen();
}

void FrameworkGui::moveIntoScreen()
{
    const QScreen *current = screen();
    if (!current)
        return;
    const QRect room = current->availableGeometry();
    const QRect frame = frameGeometry();
    QRect within = frame;
    within.moveRight(std::min(within.right(), room.right()));
    within.moveBottom(std::min(within.bottom(), room.bottom()));
    within.moveLeft(std::max(within.left(), room.left()));
    within.moveTop(std::max(within.top(), room.top()));
    // Moved as the inside: move() of a window not shown yet would take the point for the frame's.
    setGeometry(geometry().translated(within.topLeft() - frame.topLeft()));
}

void FrameworkGui::placeByDefault()
{
    const QScreen *current = screen();
    if (!current)
        return;
    const QRect room = current->availableGeometry();
    QRect frame(QPoint(), room.size().boundedTo(DefaultSizeLimit));
    frame.moveCenter(room.center());
    resize(frame.size() - (frameGeometry().size() - geometry().size()));
    move(frame.topLeft());
}
