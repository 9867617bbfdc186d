/*
 * Shows four detail diagrams of a DAC test, one per page of a stack, with a row of buttons that
 * selects the page. One constant table describes the four views, and its index ties together a
 * view's button, page, layout and diagram. The constructor builds the widgets and selects the
 * first view, but creates no diagram: that happens in a callback once the diagram repository is
 * reported, and only if an analysis context exists. Until then the selected page is empty.
 */
#include "DacDetailsDiagram.h"

#include "../AnalysisLayoutConstants.h"

#include <Shared/GuiContexts/GuiContexts.h>
#include <Shared/Layout/LayoutElementSelfRegistration.h>
#include <Shared/Logging/Log.h>

#include <Bramlet/AppData/Interfaces/DataEntryInterface.h>

#include <QCoreApplication>
#include <QHBoxLayout>
#include <QLabel>
#include <QPushButton>
#include <QStackedWidget>
#include <QUuid>
#include <QVBoxLayout>

#include <algorithm>

namespace LayoutElements::Analysis {

namespace {

// Constructing this static object registers the view under its identifier; nothing else here
// refers to it.
const Shared::Layout::LayoutElementSelfRegistration<DacDetailsDiagram>
    DetailsDiagramRegistration({QString::fromLatin1(ViewIdentifiers::DacDetailsDiagram)});

// Has to be the same context as in the QT_TRANSLATE_NOOP entries below, since retranslateUi looks
// their captions up with it.
const char DetailsDiagramContext[] = "LayoutElements::Analysis::DacDetailsDiagram";

// One view: its button, icon, page, layout, caption and diagram specification.
struct DetailsView
{
    const char *button;
    const char *icon;
    const char *page;
    const char *layout;
    // Untranslated source text. QT_TRANSLATE_NOOP only marks it for the translation tools;
    // retranslateUi does the lookup.
    const char *caption;
    // The key under which the repository is asked for the diagram. If the repository does not have
    // it, the page of this view stays without a diagram.
    const char *specification;
};

// In the order of the buttons; the pages follow in the order capacitance, damping, tan delta,
// frequency.
constexpr std::array<DetailsView, 4> DetailsViews{{
    {"btnCapacitance", ":/Common/Icons/key_c.png", "pageCapacitance", "layoutCapacitance",
     QT_TRANSLATE_NOOP("LayoutElements::Analysis::DacDetailsDiagram", "Capacitance"),
     "DrelmDacResultsDetailsDiagramCapacitance"},
    {"btnFrequency", ":/Common/Icons/key_f.png", "pageFrequency", "layoutFrequency",
     QT_TRANSLATE_NOOP("LayoutElements::Analysis::DacDetailsDiagram", "Frequency"),
     "DrelmDacResultsDetailsDiagramFrequency"},
    {"btnDamping", ":/Common/Icons/key_d.png", "pageDamping", "layoutDamping",
     QT_TRANSLATE_NOOP("LayoutElements::Analysis::DacDetailsDiagram", "Damping Factor"),
     "DrelmDacResultsDetailsDiagramDamping"},
    {"btnTanDelta", ":/Common/Icons/key_t.png", "pageTanDelta", "layoutTanDelta",
     QT_TRANSLATE_NOOP("LayoutElements::Analysis::DacDetailsDiagram", "Tan Delta Cable approx."),
     "DrelmDacResultsDetailsDiagramTanDelta"},
}};
// Holds table indexes in the order in which the pages enter the stack. After the "no diagram" page
// at position 0, capacitance is at 1, damping at 2, tan delta at 3 and frequency, table index 1,
// at 4. It has to name each index once, or a page pointer would stay null.
constexpr std::array<std::size_t, 4> DetailsPageOrder{0, 2, 3, 1};

} // namespace

// Holds plain pointers; Qt's parent tree owns the widgets. The three arrays are indexed like the
// view table, not by position in the stack.
struct DacDetailsDiagram::Form
{
    QVBoxLayout *verticalLayoutContent = nullptr;
    QHBoxLayout *horizontalLayoutSelect = nullptr;
    std::array<QPushButton *, 4> buttons{};
    QStackedWidget *stackedWidget = nullptr;
    QWidget *pageNoDiagramSelected = nullptr;
    QHBoxLayout *horizontalLayout = nullptr;
    QLabel *labelIcon = nullptr;
    QLabel *labelInfo = nullptr;
    std::array<QWidget *, 4> pages{};
    std::array<QVBoxLayout *, 4> layouts{};

    void setupUi(QWidget *form)
    {
        // A name that was given to the widget earlier is kept.
        if (form->objectName().isEmpty())
            form->setObjectName(QStringLiteral("LayoutElements__Analysis__DacDetailsDiagram"));
        form->resize(637, 301);
        verticalLayoutContent = new QVBoxLayout(form);
        verticalLayoutContent->setObjectName(QStringLiteral("verticalLayoutContent"));
        verticalLayoutContent->setContentsMargins(0, 0, 0, 0);
        horizontalLayoutSelect = new QHBoxLayout();
        horizontalLayoutSelect->setObjectName(QStringLiteral("horizontalLayoutSelect"));
        for (std::size_t index = 0; index < buttons.size(); ++index) {
            buttons[index] = new QPushButton(form);
            buttons[index]->setObjectName(QString::fromLatin1(DetailsViews[index].button));
            // The buttons are checkable but belong to no exclusive group, so selectView has to
            // keep exactly one of them checked.
            buttons[index]->setCheckable(true);
            buttons[index]->setFlat(true);
            buttons[index]->setIconSize(QSize(24, 24));
            horizontalLayoutSelect->addWidget(buttons[index]);
        }
        verticalLayoutContent->addLayout(horizontalLayoutSelect);
        stackedWidget = new QStackedWidget(form);
        stackedWidget->setObjectName(QStringLiteral("stackedWidget"));
        // Created without a parent; the stack becomes the owner when the page is added to it.
        pageNoDiagramSelected = new QWidget();
        pageNoDiagramSelected->setObjectName(QStringLiteral("pageNoDiagramSelected"));
        horizontalLayout = new QHBoxLayout(pageNoDiagramSelected);
        horizontalLayout->setObjectName(QStringLiteral("horizontalLayout"));
        // This spacer and the equal one after the text share the spare width, which keeps the icon
        // and text centred.
        horizontalLayout->addItem(
            new QSpacerItem(40, 20, QSizePolicy::Expanding, QSizePolicy::Minimum));
        labelIcon = new QLabel(pageNoDiagramSelected);
        labelIcon->setObjectName(QStringLiteral("labelIcon"));
        labelIcon->setFixedSize(32, 32);
        labelIcon->setPixmap(QPixmap(QStringLiteral(":/Pellwick/Resources/info.png")));
        horizontalLayout->addWidget(labelIcon);
        labelInfo = new QLabel(pageNoDiagramSelected);
        labelInfo->setObjectName(QStringLiteral("labelInfo"));
        QFont font;
        font.setWeight(75);
        labelInfo->setFont(font);
        horizontalLayout->addWidget(labelInfo);
        horizontalLayout->addItem(
            new QSpacerItem(40, 20, QSizePolicy::Expanding, QSizePolicy::Minimum));
        stackedWidget->addWidget(pageNoDiagramSelected);
        // Pages are added in stack order but stored under their table index, so later code can go
        // from a button to its page without knowing the stack order.
        for (std::size_t index : DetailsPageOrder) {
            pages[index] = new QWidget();
            pages[index]->setObjectName(QString::fromLatin1(DetailsViews[index].page));
            layouts[index] = new QVBoxLayout(pages[index]);
            layouts[index]->setObjectName(QString::fromLatin1(DetailsViews[index].layout));
            stackedWidget->addWidget(pages[index]);
        }
        verticalLayoutContent->addWidget(stackedWidget, 1);
    }
};

// Builds the widgets before it starts the monitor, because the callback puts diagrams into the
// form's layouts.
DacDetailsDiagram::DacDetailsDiagram(const Shared::GuiContexts::ReaderInterface::ConstPtr &context,
                                     const Shared::Layout::Orientation &orientation)
    : Shared::Layout::LayoutElementWidget(orientation, nullptr)
    , ::Analysis::DacAnalysisContextVisitor(context, AnalysisInstanceName(orientation))
    , ui(std::make_unique<Form>())
    , diagramMonitor(MakeViewDiagramMonitor(QStringLiteral("DacDetailsDiagram")))
{
    ui->setupUi(this);
    retranslateUi();
    // This page is current only for the moment: the selectView call at the end of the constructor
    // replaces it with the capacitance page.
    ui->stackedWidget->setCurrentWidget(ui->pageNoDiagramSelected);
    for (std::size_t index = 0; index < ui->buttons.size(); ++index) {
        QPushButton *button = ui->buttons[index];
        button->setIcon(QIcon(QString::fromLatin1(DetailsViews[index].icon)));
        // The lambda captures the button pointer by value, so each connection passes on its own
        // button and not the one the loop ended with.
        connect(button, &QPushButton::clicked, this, [this, button] { selectView(button); });
    }
    // Without an analysis context no diagram is made.
    if (hasAnalysisContext()) {
        StartViewDiagramMonitor(diagramMonitor, this,
                                &DacDetailsDiagram::onDiagramRepositoryCreated);
    }
    // Runs with or without an analysis context, so the first button is checked and its page shown
    // even when that page will get no diagram.
    selectView(ui->buttons[0]);
}

DacDetailsDiagram::~DacDetailsDiagram() = default;

// Makes the button's view current. A button that is not one of the four, or null, changes nothing.
void DacDetailsDiagram::selectView(QAbstractButton *button)
{
    const auto found = std::find(ui->buttons.cbegin(), ui->buttons.cend(), button);
    if (found == ui->buttons.cend())
        return;
    // Qt toggles a checkable button before it emits clicked, so a click on the active button has
    // just unchecked it. Setting the state of all four checks it again and clears the others.
    for (QPushButton *each : ui->buttons)
        each->setChecked(each == button);
    // The position in the button array is the table index, and the page is chosen by pointer. The
    // frequency button at index 1 thus selects pages[1], although that page is at stack position
    // 4.
    ui->stackedWidget->setCurrentWidget(
        ui->pages[std::size_t(std::distance(ui->buttons.cbegin(), found))]);
}

// Creates the diagrams once the monitor reports the repository. It gives up without a change if
// the repository, the analysis context or the test summary entry is not available; only the last
// case is logged.
void DacDetailsDiagram::onDiagramRepositoryCreated(
    const Utilities::Diagrams::DiagramRepositoryMonitor::CreateStatus &status)
{
    const auto repository = ViewDiagramRepository(diagramMonitor, status);
    const auto analysis = getAnalysisContext();
    if (!repository || !analysis)
        return;
    const auto entry = analysis->getMonitoredEntry(QStringLiteral("test_summary"));
    if (!entry) {
        MODULE_LOG().warning() << "DacDetailsDiagram::onDiagramRepositoryCreated() could not "
                                  "retrieve the test summary "
                               << "entry instance";
        return;
    }
    // Values for the placeholders in the specifications. The name comes from the test summary
    // entry, which ties the diagrams to this test. For the phase selection the path of the
    // "cable_core_name" attribute is passed, not its present value.
    const QMap<QString, QString> placeholders{
        {QStringLiteral("%DETAILS_DIAGRAM_SYMBOL_WIDTH%"), QStringLiteral("6.0")},
        {QStringLiteral("%NAME_ID%"), entry->getName()},
        {QStringLiteral("%PHASE_SELECTION_PATH%"),
         getAnalysisGuiContextVisitor().getAttributePath(Shared::GuiContexts::Modules,
                                                         "cable_core_name")}};
    for (std::size_t index = 0; index < DetailsViews.size(); ++index) {
        const QString specification = QString::fromLatin1(DetailsViews[index].specification);
        // A missing specification skips just this view: its page stays as it is, and the remaining
        // diagrams are still created.
        if (!repository->isSpecificationAvailable(specification))
            continue;
        // A new creation replaces the earlier diagram of the page, which goes later.
        diagrams[index] = CreateViewDiagram(repository, this, specification,
                                            QUuid::createUuid().toString(), placeholders);
        // Creation may fail for a single view; then nothing is added to its layout and the loop
        // goes on.
        if (diagrams[index])
            ui->layouts[index]->addWidget(diagrams[index]->getWidget());
    }
}

// Translates the captions kept in the view table. It relies on buttons and table having the same
// order and length, and it needs the widgets made by setupUi.
void DacDetailsDiagram::retranslateUi()
{
    setWindowTitle(QCoreApplication::translate(DetailsDiagramContext, "Form"));
    for (std::size_t index = 0; index < ui->buttons.size(); ++index) {
        ui->buttons[index]->setText(
            QCoreApplication::translate(DetailsDiagramContext, DetailsViews[index].caption));
        ui->buttons[index]->setProperty(
            "subStyle", QCoreApplication::translate(DetailsDiagramContext, "flat24IconStyle"));
    }
    ui->labelIcon->setText(QString());
    ui->labelInfo->setText(
        QCoreApplication::translate(DetailsDiagramContext, "No Diagram selected"));
}

} // namespace LayoutElements::Analysis
