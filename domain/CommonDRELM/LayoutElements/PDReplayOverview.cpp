/*
 * Builds the overview page of one replayed channel by embedding a diagram and an information
 * widget in a form and joining them by signals. The recording's header, picked by serial number,
 * fills the detail labels, while the span label follows the channel's start and end positions in
 * the app config. The reset button writes just the two ruler positions; the diagram turns those
 * into start and end positions, and the bindings set up here bring the result back to the label.
 * For the span, page and diagram therefore meet through config paths alone.
 */
#include "PDReplayOverview.h"

#include "LayoutElementSupport.h"
#include "PDReplayOverviewDiagram.h"
#include "PDReplayOverviewInfoWidget.h"
#include "ui_PDReplayOverview.h"

#include <CommonDRELM/Entries/Recording/PdReplayHeaderProperty.h>
#include <CommonDRELM/Entries/Recording/PdReplayHeaderV2.h>
#include <CommonDRELM/PD/Recording/RecordingNames.h>
#include <CommonDRELM/ParsedElementValue.h>

#include <Bramlet/AppConfig/Interfaces/AttributesManipulationInterface.h>
#include <Bramlet/AppConfig/Interfaces/RepositoryInterface.h>
#include <Bramlet/AppData/Interfaces/DataEntryInterface.h>
#include <Bramlet/AppData/Interfaces/DataEntryQueryInterface.h>
#include <Bramlet/AppData/Interfaces/RepositoryDataEntryInterface.h>
#include <Bramlet/AppData/Interfaces/RepositoryInterface.h>

#include <Shared/Layout/LayoutElementSelfRegistration.h>
#include <Shared/Logging/Log.h>

#include <Utilities/BindingNotificationWrapper.h>
#include <Utilities/Conversion/TimeValueConverter.h>

#include <QDateTime>

#include <algorithm>

namespace CommonDRELM::LayoutElements {

namespace {

namespace ReplayOverviewHeaderKeys = Entries::Recording::PdReplayHeaderProperty;

// Constructed during static initialization, so the element gets registered under its name without
// an explicit call.
const Shared::Layout::LayoutElementSelfRegistration<PDReplayOverview>
    ReplayOverviewRegistration({QStringLiteral("PDReplayOverview")});

// A missing or non-numeric option selects channel 0: "2" gives 2, while "abc" gives 0.
int ChannelIndexOption(const Shared::Layout::Orientation &orientation)
{
    bool ok = false;
    const int index = orientation.instanceElement.getOptions()
                          .value(QStringLiteral("channel_index"))
                          .toString()
                          .toInt(&ok);
    return ok ? index : 0;
}

} // namespace

// The context visitor is a base class and so is ready before the members, which lets the
// initializer of m_bindings call getAppConfig().
PDReplayOverview::PDReplayOverview(const Shared::GuiContexts::ReaderInterface::ConstPtr &context,
                                   const Shared::Layout::Orientation &orientation)
    : Shared::Layout::LayoutElementWidget(orientation, nullptr)
    , Utilities::GuiContextVisitor(context)
    , m_form(std::make_unique<Ui::PDReplayOverview>())
    , m_deviceIdentification(orientation.instanceElement.getOptions()
                                 .value(QStringLiteral("device_identification"))
                                 .toString())
    , m_serialNumber(orientation.instanceElement.getOptions()
                         .value(QStringLiteral("serial_number"))
                         .toString())
    , m_channelIndex(ChannelIndexOption(orientation))
    , m_bindings(std::make_shared<Utilities::BindingNotificationWrapper>(getAppConfig()))
{
    m_form->setupUi(this);

    // Both widgets are created without a parent. Adding them to the form's layouts below puts them
    // into this widget's tree, which then owns and deletes them.
    auto *diagram = new PDReplayOverviewDiagram(
        context,
        Support::EmbeddedOrientation(orientation, QStringLiteral("DrelmReplayOverviewDiagram")));
    auto *information = new PDReplayOverviewInfoWidget(
        context,
        Support::EmbeddedOrientation(orientation, QStringLiteral("DrelmReplayOverviewInfoWidget")));
    // The diagram passes on no more than the marker's time; the information widget looks up what
    // was recorded at that time.
    connect(diagram, &PDReplayOverviewDiagram::overviewActionInfoAvailable, information,
            &PDReplayOverviewInfoWidget::onOverviewActionInfoAvailable);
    connect(diagram, &PDReplayOverviewDiagram::overviewAnnotationInfoAvailable, information,
            &PDReplayOverviewInfoWidget::onOverviewAnnotationInfoAvailable);
    m_form->verticalLayoutDiagram->addWidget(diagram);
    m_form->verticalLayoutAnnotations->addWidget(information);

    // The header comes first because loading it ends in retranslateUi(), which sets the form's
    // fixed texts; the span label is written after that.
    loadHeaderData();
    loadReplayDetails();
}

PDReplayOverview::~PDReplayOverview()
{
    // takeAt() hands over ownership of the layout item, so the item and its widget are both
    // deleted here. This belongs in the destructor body, where m_form still exists and gives
    // access to the layout.
    while (QLayoutItem *item = m_form->verticalLayoutInformation->takeAt(0)) {
        delete item->widget();
        delete item;
    }
}

QString PDReplayOverview::devicePath(const QStringList &elements) const
{
    // The config paths of this class all start with this prefix, so a change to the device's place
    // in the config is made here.
    return ConfigurationAttributes::JoinPath(
        ConfigurationAttributes::AppConfigOf(*this),
        QStringList{getContext(Shared::GuiContexts::Modules), QStringLiteral("pd"),
                    QStringLiteral("devices"), m_deviceIdentification} +
            elements);
}

QString PDReplayOverview::channelPath(const QString &name) const
{
    // For channel 1 and the name start_position the elements after the device are channels, 1,
    // replay and start_position.
    return devicePath({QStringLiteral("channels"), QString::number(m_channelIndex),
                       QStringLiteral("replay"), name});
}

// Looks for the header in the entry whose name is the device's recording instance followed by the
// header entry name. Each way out calls retranslateUi(), so the form gets its texts even without a
// header; m_header then stays null, and its users check for that.
void PDReplayOverview::loadHeaderData()
{
    const QString instance = ConfigurationAttributes::ReadText(
        getAppConfig(), devicePath({QStringLiteral("instance_identification")}));
    // A device that names no recording instance, a legacy file's replay, has no header to show.
    if (instance.isEmpty()) {
        MODULE_LOG().debug() << "PDReplayOverview::loadHeaderData() device="
                             << m_deviceIdentification << " names no recording header";
        retranslateUi();
        return;
    }
    // Absent app data is treated like a missing entry: both leave entry null.
    const auto appData = getAppData();
    const auto entry = appData ? appData->getDataEntryInterface()->getDataEntryByName(
                                     PD::Recording::cstrHeaderEntryName,
                                     instance + PD::Recording::cstrHeaderEntryName)
                               : nullptr;
    if (!entry) {
        MODULE_LOG().warning() << "PDReplayOverview::loadHeaderData() no header entry for "
                                  "instance="
                               << instance;
        retranslateUi();
        return;
    }
    using Query = Bramlet::AppData::Interfaces::DataEntryQueryInterface;
    const auto elements = entry->getQueryInterface()->getDataElements(
        Bramlet::AppData::ActiveElements, Query::PostProcessor(Query::TimeStampSorter()));
    if (elements.isEmpty())
        MODULE_LOG().warning() << "PDReplayOverview::loadHeaderData() header entry has no elements";
    for (const auto &element : elements) {
        // An unusable element is skipped instead of ending the search, since a later one may still
        // hold the matching header.
        if (!element->getQueryInterface()->getParsedData()) {
            MODULE_LOG().warning()
                << "PDReplayOverview::loadHeaderData() no data in element=" << element->getUuid();
            continue;
        }
        const auto header = ParsedElementValue<Entries::Recording::PdReplayHeaderV2>(element);
        if (!header) {
            MODULE_LOG().warning()
                << "PDReplayOverview::loadHeaderData() no header in element=" << element->getUuid();
            continue;
        }
        // The serial number decides which header belongs to this page, and the first match in
        // sorted order wins.
        if (header->value(ReplayOverviewHeaderKeys::DeviceSerialNumber) == m_serialNumber) {
            m_header = header;
            break;
        }
    }
    retranslateUi();
}

void PDReplayOverview::loadReplayDetails()
{
    // One callback serves both positions. It captures this, hence the WhileAlive wrapper around
    // it.
    const std::function<void(const QString &, const int &)> onPosition =
        Support::WhileAlive(this, [this](const QString &position, const int &value) {
            onReplayPositionChanged(position, value);
        });
    m_bindings->addIdentifiedBinding<int>(QStringLiteral("start_position"), onPosition,
                                          channelPath(QStringLiteral("start_position")));
    m_bindings->addIdentifiedBinding<int>(QStringLiteral("end_position"), onPosition,
                                          channelPath(QStringLiteral("end_position")));
    // The reset button is disabled while the device's active flag is set, so the rulers cannot be
    // reset from here during that time.
    m_bindings->addBinding<bool>(
        Support::WhileAlive(
            this, [this](const bool &active) { m_form->btnResetDuration->setEnabled(!active); }),
        devicePath({QStringLiteral("active")}));
    // Fills the label from the stored values right away instead of relying on a first
    // notification.
    showReplaySpan();
}

// The arguments are ignored because the label needs both ends of the span, and showReplaySpan()
// reads both again.
void PDReplayOverview::onReplayPositionChanged(const QString &position, const int &value)
{
    Q_UNUSED(position)
    Q_UNUSED(value)
    showReplaySpan();
}

void PDReplayOverview::showReplaySpan()
{
    const auto read = [this](const char *name) {
        return ConfigurationAttributes::ReadValue(getAppConfig(),
                                                  channelPath(QString::fromLatin1(name)))
            .toInt();
    };
    const int start = read("start_position");
    const int end = read("end_position");
    // The ends are sorted, so the text runs upwards whatever their stored order. Positions are
    // whole seconds: 65 and 5 show as 5s to 65s, while 7 and 7 count as no data.
    const int lower = std::min(start, end);
    const int upper = std::max(start, end);
    m_form->labelReplaySpan->setText(upper - lower < 1
                                         ? tr("No data recorded")
                                         : tr("Replay duration: %1s to %2s").arg(lower).arg(upper));
    // An empty span hides the button; the binding on the active flag separately controls whether
    // it is enabled.
    m_form->btnResetDuration->setVisible(upper - lower > 0);
}

// Qt connects this slot by its name during setupUi(), so it must be renamed together with the
// button in the form.
void PDReplayOverview::on_btnResetDuration_clicked()
{
    if (!m_header)
        return;
    const int duration = int(m_header->value(ReplayOverviewHeaderKeys::FileDuration));
    // The rulers are in milliseconds and the header's duration in seconds, so 90 becomes 90000.
    // The diagram is bound to both rulers and derives the start and end positions from them;
    // writing those positions here would leave the rulers behind.
    Support::WriteValue(getAppConfig(), channelPath(QStringLiteral("replay_position_1")), 0);
    Support::WriteValue(getAppConfig(), channelPath(QStringLiteral("replay_position_2")),
                        duration * 1000);
}

void PDReplayOverview::retranslateUi()
{
    // Sets the form's fixed texts first, so that the header's values written below replace any
    // placeholder texts.
    m_form->retranslateUi(this);
    if (!m_header)
        return;
    m_form->labelDateTime->setText(
        tr("Date and time: %1")
            .arg(Utilities::Conversion::TimeValueConverter::ConvertDateTimeToString(
                m_header->variant(ReplayOverviewHeaderKeys::DateTime).toDateTime(),
                Shared::Conversion::DateTime::SystemLocaleShortFormatting, QString())));
    // The converter is given milliseconds here. Widening to qint64 comes before the
    // multiplication, so the product is computed in 64 bits.
    const qint64 duration = qint64(m_header->value(ReplayOverviewHeaderKeys::FileDuration)) * 1000;
    m_form->labelDuration->setText(
        tr("Duration: %1")
            .arg(Utilities::Conversion::TimeValueConverter::ConvertDuration(
                duration, false, QStringLiteral("%1m %2s"), QStringLiteral("%1h %2m %3s"),
                QStringLiteral("%1s"))));
    const QString description = m_header->value(ReplayOverviewHeaderKeys::Description);
    m_form->labelDescription->setText(tr("Description: %1").arg(description));
    // A recording without a description shows no empty caption.
    m_form->labelDescription->setVisible(!description.isEmpty());
    const auto text = [this](const char *name) {
        return m_header->get(QString::fromLatin1(name)).toString();
    };
    // The five values go into a single arg() call, which replaces all markers in one pass; a
    // product name containing something like %2 is thus not expanded again.
    m_form->labelReplayInformationCaption->setToolTip(
        tr("Product name: %1\nProduct class: %2\nFPGA version: %3\nSoftware version: "
           "%4\nTessaro version: %5")
            .arg(text("Device_ProductName"), text("Device_ProductClass"),
                 text("Device_FPGAVersion"), text("Device_SoftwareVersion"),
                 text("TessaroSoftwareVersion")));
}

} // namespace CommonDRELM::LayoutElements
