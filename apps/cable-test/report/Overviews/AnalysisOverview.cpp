#include "AnalysisOverview.h"

#include "ui_AnalysisOverview.h"

#include <ReportGeneration/ReportGeneratorEditorFormWidget.h>

#include <CommonDRELM/Entries/Results/DacResultProgressV1.h>
#include <CommonDRELM/ParsedElementValue.h>

#include <Utilities/BindingWrapper.h>
#include <Utilities/DataEntryMonitor.h>

#include <Shared/GuiContexts/Type.h>

#include <QCoreApplication>
#include <QGridLayout>
#include <QHBoxLayout>
#include <QLabel>
#include <QProgressBar>
#include <QPushButton>
#include <QSpacerItem>
#include <QStackedWidget>
#include <QVBoxLayout>

namespace LayoutElements::Analysis {

namespace {

const QString OverviewDisplayBinding = QStringLiteral("current_analysis_display");
const char *const OverviewPendingText = "Please select a button to display informations!";
const char *const OverviewWaitingText = "Waiting for results ...";
const char *const OverviewFallingText = "Falling Edge";
const char *const OverviewRisingText = "Rising Edge";

const int OverviewMetaType =
    qRegisterMetaType<DisplayButtonData>("LayoutElements::Analysis::DisplayButtonData");

QFont OverviewLabelFont()
{
    QFont font;
    font.setPointSize(10);
    font.setBold(true);
    font.setWeight(75);
    return font;
}

QLabel *OverviewLabel(const QString &objectName, QWidget *parent, const Qt::Alignment alignment)
{
    auto *label = new QLabel(parent);
    label->setObjectName(objectName);
    label->setFont(OverviewLabelFont());
    label->setAlignment(alignment);
    return label;
}

} // namespace

// The frame is the Designer form; the buttons and pages come from the description.
struct AnalysisOverview::Form : Ui::AnalysisOverview
{
    QList<QPushButton *> buttons;
    QStackedWidget *swReflections = nullptr;
    QWidget *pageWaitForReflectionResults = nullptr;
    QWidget *pageReflectionResults = nullptr;
    QLabel *lblWaitForResults = nullptr;
    QProgressBar *pbCurrentProgress = nullptr;
    QLabel *labelFallingEdge = nullptr;
    QLabel *labelRisingEdge = nullptr;

    void setupUi(QWidget *form, const Description &description);
    void setupReflectionPage(QWidget *page);
    void setupVlfPatternPage(QWidget *page, QGridLayout *grid);
};

void AnalysisOverview::Form::setupUi(QWidget *form, const Description &description)
{
    if (form->objectName().isEmpty())
        form->setObjectName(QString::fromLatin1(description.context).replace("::", "__"));
    Ui::AnalysisOverview::setupUi(form);
    form->layout()->setObjectName(QString::fromLatin1(description.outerLayoutName));
    // The buttons go before the spacer.
    int position = 0;
    for (const Button &entry : description.buttons) {
        auto *button = new QPushButton(wDisplayButtons);
        button->setObjectName(QString::fromLatin1(entry.objectName));
        button->setFlat(true);
        button->setCheckable(true);
        button->setIcon(QIcon(QString::fromLatin1(entry.icon)));
        button->setIconSize(QSize(24, 24));
        horizontalLayoutNavigation->insertWidget(position++, button);
        buttons << button;
    }
    for (const Page &entry : description.pages) {
        auto *page = new QWidget();
        page->setObjectName(QString::fromLatin1(entry.objectName));
        QLayout *pageLayout = nullptr;
        switch (entry.kind) {
        case PageKind::Grid:
        case PageKind::VlfPattern:
            pageLayout = new QGridLayout(page);
            break;
        case PageKind::VBox:
            pageLayout = new QVBoxLayout(page);
            break;
        case PageKind::Reflection:
            pageLayout = new QHBoxLayout(page);
            break;
        }
        pageLayout->setObjectName(QString::fromLatin1(entry.layoutName));
        const QMargins style = pageLayout->contentsMargins();
        // A negative margin keeps the style's.
        pageLayout->setContentsMargins(
            entry.margins.left() < 0 ? style.left() : entry.margins.left(),
            entry.margins.top() < 0 ? style.top() : entry.margins.top(),
            entry.margins.right() < 0 ? style.right() : entry.margins.right(),
            entry.margins.bottom() < 0 ? style.bottom() : entry.margins.bottom());
        if (entry.kind == PageKind::Reflection)
            setupReflectionPage(page);
        else if (entry.kind == PageKind::VlfPattern)
            setupVlfPatternPage(page, static_cast<QGridLayout *>(pageLayout));
        overviewPages->addWidget(page);
    }
}

void AnalysisOverview::Form::setupReflectionPage(QWidget *page)
{
    swReflections = new QStackedWidget(page);
    swReflections->setObjectName(QStringLiteral("swReflections"));
    pageWaitForReflectionResults = new QWidget();
    pageWaitForReflectionResults->setObjectName(QStringLiteral("pageWaitForReflectionResults"));
    auto *grid = new QGridLayout(pageWaitForReflectionResults);
    grid->setObjectName(QStringLiteral("gridLayoutWaitforreflectionResults"));
    grid->setContentsMargins(0, 0, 0, 0);
    grid->addItem(new QSpacerItem(20, 243, QSizePolicy::Minimum, QSizePolicy::Expanding), 0, 1);
    lblWaitForResults = OverviewLabel(QStringLiteral("lblWaitForResults"),
                                      pageWaitForReflectionResults, Qt::AlignCenter);
    grid->addWidget(lblWaitForResults, 1, 1);
    grid->addItem(new QSpacerItem(214, 20, QSizePolicy::Expanding, QSizePolicy::Minimum), 2, 0);
    pbCurrentProgress = new QProgressBar(pageWaitForReflectionResults);
    pbCurrentProgress->setObjectName(QStringLiteral("pbCurrentProgress"));
    pbCurrentProgress->setTextVisible(false);
    grid->addWidget(pbCurrentProgress, 2, 1);
    grid->addItem(new QSpacerItem(214, 20, QSizePolicy::Expanding, QSizePolicy::Minimum), 2, 2);
    grid->addItem(new QSpacerItem(20, 243, QSizePolicy::Minimum, QSizePolicy::Expanding), 3, 1);
    grid->setColumnStretch(0, 1);
    grid->setColumnStretch(1, 2);
    grid->setColumnStretch(2, 1);
    swReflections->addWidget(pageWaitForReflectionResults);

    pageReflectionResults = new QWidget();
    pageReflectionResults->setObjectName(QStringLiteral("pageReflectionResults"));
    auto *results = new QVBoxLayout(pageReflectionResults);
    results->setObjectName(QStringLiteral("verticalLayoutReflectionResults"));
    results->setContentsMargins(0, 0, 0, 0);
    swReflections->addWidget(pageReflectionResults);
    page->layout()->addWidget(swReflections);
}

void AnalysisOverview::Form::setupVlfPatternPage(QWidget *page, QGridLayout *grid)
{
    labelFallingEdge = OverviewLabel(QStringLiteral("labelFallingEdge"), page, Qt::Alignment());
    labelRisingEdge = OverviewLabel(QStringLiteral("labelRisingEdge"), page, Qt::Alignment());
    grid->addWidget(labelFallingEdge, 0, 0);
    grid->addWidget(labelRisingEdge, 0, 1);
    auto *falling = new QGridLayout();
    falling->setObjectName(QStringLiteral("layoutVlfFallingPattern"));
    auto *rising = new QGridLayout();
    rising->setObjectName(QStringLiteral("layoutVlfRisingPattern"));
    grid->addLayout(falling, 1, 0);
    grid->addLayout(rising, 1, 1);
    grid->setRowStretch(1, 1);
}

AnalysisOverview::AnalysisOverview(const Shared::GuiContexts::ReaderInterface::ConstPtr &context,
                                   const Shared::Layout::Orientation &orientation,
                                   const Description &description)
    : Shared::Layout::LayoutElementWidget(orientation, nullptr)
    , ::Analysis::DacAnalysisContextVisitor(context, orientation.entryIdentification)
    , ui(std::make_unique<Form>())
    , description(description)
    , bindings(new Utilities::BindingWrapper(),
               [](Utilities::BindingWrapper *wrapper) { wrapper->deleteLater(); })
    , progressMonitor(std::make_shared<Utilities::DataEntryMonitor>(QString()))
    , reportGenerator(context, getAnalysisReference(), QStringLiteral("header"),
                      QStringLiteral("footer"), this)
{
    Q_UNUSED(OverviewMetaType)
    ui->setupUi(this, description);
    ui->overviewPages->setCurrentWidget(
        ui->overviewPages->findChild<QWidget *>(QStringLiteral("overviewPage")));
    connect(progressMonitor.get(), &Utilities::DataEntryMonitor::elementAdded, this,
            [this](const QString &uuid) { onProgressChanged(uuid, false); });
    connect(progressMonitor.get(), &Utilities::DataEntryMonitor::elementUpdated, this,
            [this](const QString &uuid) { onProgressChanged(uuid, true); });
    // Without an analysis context there is no test to follow.
    if (const auto analysis = getAnalysisContext())
        progressMonitor->initializeEntryMonitor(
            CommonDRELM::Entries::Results::DacResultProgressV1::Category(),
            analysis->getTestInformation().getTestUuid(), nullptr);
    ui->swReflections->setCurrentWidget(ui->pageReflectionResults);
    retranslateUi();
}

AnalysisOverview::~AnalysisOverview() = default;

QLayout *AnalysisOverview::namedLayout(const char *name) const
{
    return findChild<QLayout *>(QString::fromLatin1(name));
}

void AnalysisOverview::initializeUi()
{
    if (!getAnalysisContext()) {
        // Nothing to frame: the pending page alone.
        ui->wDisplayButtons->setVisible(false);
        ui->wAvailableShots->setVisible(false);
        ui->overviewPages->setCurrentWidget(ui->pendingPage);
        return;
    }
    const LayoutElementCreator creator(getContext(), getOrientation());
    ReportGeneration::ReportInformationSource source(getContext(), getAnalysisReference());
    createChildren(creator, source);
    reportGenerator.setInformationSource(source);
    namedLayout("gridLayoutReport")->addWidget(reportGenerator.getEditorFormWidget());
    ui->overviewPages->setVisible(true);
    ui->wDisplayButtons->setVisible(true);
    ui->wAvailableShots->setVisible(true);
    connect(bindings.get(), &Utilities::BindingWrapper::updateSuccessful, this,
            [this](const QVariant &boundValue, const QString &fullPath, const QVariant &newValue,
                   const QVariant &) { onBindingsChanged(boundValue, fullPath, newValue); });
    for (int index = 0; index < ui->buttons.size(); ++index) {
        const Button &entry = description.buttons.at(index);
        const DisplayButtonData data{
            QString::fromLatin1(entry.name),
            ui->overviewPages->findChild<QWidget *>(QString::fromLatin1(entry.page)),
            entry.showAvailableShots};
        ui->buttons.at(index)->setProperty("data", QVariant::fromValue(data));
        connect(ui->buttons.at(index), &QPushButton::clicked, this,
                &AnalysisOverview::onButtonClicked);
    }
    bindings->addNewBinding(OverviewDisplayBinding,
                            getAnalysisGuiContextVisitor().getAttributePath(
                                Shared::GuiContexts::Modules, OverviewDisplayBinding),
                            QString(), true, true, false);
    updateDisplay(bindings->getValue<QString>(OverviewDisplayBinding, QString()));
    bindings->setValue<QString>(OverviewDisplayBinding, QStringLiteral("overview"));
    reportGenerator.getEditorFormWidget()->setInformationSource(
        reportGenerator.getInformationSource());
}

void AnalysisOverview::retranslateUi()
{
    if (!ui || !ui->wDisplayButtons)
        return;
    const auto tr = [this](const char *text) {
        return QCoreApplication::translate(description.context, text);
    };
    setWindowTitle(tr("Form"));
    for (int index = 0; index < ui->buttons.size(); ++index) {
        ui->buttons.at(index)->setText(tr(description.buttons.at(index).text));
        ui->buttons.at(index)->setProperty("subStyle", tr("flat24IconStyle"));
    }
    ui->lblPendingInformation->setText(tr(OverviewPendingText));
    ui->lblWaitForResults->setText(tr(OverviewWaitingText));
    if (ui->labelFallingEdge)
        ui->labelFallingEdge->setText(tr(OverviewFallingText));
    if (ui->labelRisingEdge)
        ui->labelRisingEdge->setText(tr(OverviewRisingText));
}

void AnalysisOverview::updateDisplay(const QString &displayName)
{
    DisplayButtonData match{QString(), ui->pendingPage, false};
    for (QPushButton *button : findChildren<QPushButton *>()) {
        const QVariant value = button->property("data");
        if (!value.isValid())
            continue;
        const DisplayButtonData data = value.canConvert<DisplayButtonData>()
                                           ? value.value<DisplayButtonData>()
                                           : DisplayButtonData();
        const bool equal = data.name == displayName;
        button->setChecked(equal);
        if (equal)
            match = data;
    }
    ui->overviewPages->setCurrentWidget(match.page ? match.page.data() : ui->pendingPage);
    ui->wAvailableShots->setVisible(match.showAvailableShots);
}

void AnalysisOverview::onButtonClicked()
{
    const auto *button = qobject_cast<QPushButton *>(sender());
    if (!button)
        return;
    bindings->setValue<QString>(OverviewDisplayBinding,
                                button->property("data").value<DisplayButtonData>().name);
}

void AnalysisOverview::onBindingsChanged(QVariant boundValue, QString fullPath, QVariant newValue)
{
    Q_UNUSED(fullPath)
    if (boundValue.toString() == OverviewDisplayBinding)
        updateDisplay(newValue.toString());
}

void AnalysisOverview::onProgressChanged(QString uuid, bool update)
{
    const auto progress =
        CommonDRELM::ParsedElementValue<CommonDRELM::Entries::Results::DacResultProgressV1>(
            progressMonitor->getElement(uuid));
    if (!progress)
        return;
    const bool finished = progress->finished();
    ui->pbCurrentProgress->setValue(int(progress->progress()));
    ui->swReflections->setCurrentWidget(finished ? ui->pageReflectionResults
                                                 : ui->pageWaitForReflectionResults);
    if (finished && update)
        Q_EMIT analysisFinished(progress->responseUuids());
}

} // namespace LayoutElements::Analysis
