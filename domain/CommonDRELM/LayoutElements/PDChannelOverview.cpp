#include "PDChannelOverview.h"

#include "LayoutElementSupport.h"
#include "PDChannelAttenuationControl.h"
#include "PDChannelControl.h"
#include "PDDeviceScalarValues.h"
#include "ui_PDChannelOverview.h"

#include <Shared/Layout/LayoutElementSelfRegistration.h>

namespace CommonDRELM::LayoutElements {

namespace {

const Shared::Layout::LayoutElementSelfRegistration<PDChannelOverview>
    ChannelOverviewRegistration({QStringLiteral("PDChannelOverview")});

} // namespace

PDChannelOverview::PDChannelOverview(const Shared::GuiContexts::ReaderInterface::ConstPtr &context,
                                     const Shared::Layout::Orientation &orientation)
    : Shared::Layout::LayoutElementWidget(orientation, nullptr)
    , Utilities::GuiContextVisitor(context)
    , m_form(std::make_unique<Ui::PDChannelOverview>())
{
    m_form->setupUi(this);
    // The children see the overview's device and channel but none of its specification options.
    const auto embedded = [&orientation](const QString &identifier) {
        return Support::EmbeddedOrientation(orientation, identifier);
    };
    QGridLayout *grid = m_form->gridLayoutWidgetContainer;
    grid->addWidget(
        new PDDeviceScalarValues(getContext(), embedded(QStringLiteral("PDDeviceScalarValues"))), 0,
        0, 1, 2);
    grid->addWidget(new PDChannelAttenuationControl(
                        getContext(), embedded(QStringLiteral("PDChannelAttenuationControl"))),
                    1, 0);
    grid->addWidget(
        new PDChannelControl(getContext(), embedded(QStringLiteral("PDChannelControl"))), 1, 1);
    grid->setColumnStretch(0, 1);
    grid->setColumnStretch(1, 1);
    grid->setRowStretch(0, 0);
    grid->setRowStretch(1, 1);
}

PDChannelOverview::~PDChannelOverview() = default;

} // namespace CommonDRELM::LayoutElements
