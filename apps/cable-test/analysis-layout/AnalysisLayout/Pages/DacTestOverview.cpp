/*
 * Builds the analysis page of one DAC test as a stack of two pages, a pending notice and the
 * overview, and picks between them in the constructor by whether an analysis context exists. The
 * constructor creates only empty containers through the nested form; initializeUi fills them with
 * widgets that read the test through the context. The cable section can open an editor in a
 * floating window. A stored edit does not refresh the page: it turns on a warning that the test
 * has to be reloaded.
 */
#include "DacTestOverview.h"

#include "AnalysisLayout/AnalysisLayoutConstants.h"
#include "AnalysisLayout/Procedure/DacTestProcedureOverview.h"
#include "AnalysisLayout/Procedure/ProcedureIdentifiers.h"
#include "AnalysisLayout/Widgets/CableTopologyWidget.h"
#include "AnalysisLayout/Widgets/DacTestInformationWidget.h"
#include "AnalysisLayout/Widgets/DacTestStatisticsWidget.h"
#include "PageIdentifiers.h"

#include <Catalog/Widgets/DataEntryModificationEditor.h>

#include <CommonDRELM/DataEntryDisplayWidget.h>
#include <CommonDRELM/DataEntryRegister.h>
#include <CommonDRELM/DataEntryRegisterFactory.h>
#include <CommonDRELM/Entries/Cable/CableV1.h>

#include <Bramlet/AppData/Interfaces/DataElementInterface.h>

#include <Shared/Layout/LayoutElementSelfRegistration.h>
#include <Shared/Widgets/FloatingInputWidget.h>

#include <QCoreApplication>
#include <QGridLayout>
#include <QHBoxLayout>
#include <QLabel>
#include <QPushButton>
#include <QStackedWidget>
#include <QVBoxLayout>

#include <memory>

namespace LayoutElements::Analysis {

namespace {

// Constructing this static object registers the page under its identifier. Nothing else here
// refers to it, yet without it the registration would not take place.
const Shared::Layout::LayoutElementSelfRegistration<DacTestOverview>
    TestOverviewRegistration({QString::fromLatin1(PageIdentifiers::DacTestOverview)});

// Translations are looked up by this context together with the source text. If it no longer
// matches the context in the translation files, translate returns the source text unchanged.
const char TestOverviewContext[] = "LayoutElements::Analysis::DacTestOverview";

QString TestOverviewText(const char *text)
{
    return QCoreApplication::translate(TestOverviewContext, text);
}

QFont TestOverviewHeadingFont()
{
    QFont font;
    font.setPointSize(10);
    font.setWeight(75);
    return font;
}

// The layout is created without a parent, so the caller has to pass it to addLayout of another
// layout, which then owns it.
QVBoxLayout *TestOverviewBox(const char *name)
{
    auto *layout = new QVBoxLayout();
    layout->setObjectName(QString::fromLatin1(name));
    return layout;
}

} // namespace

// Holds plain pointers into the page. The widgets and layouts belong to Qt's parent tree and are
// deleted with the page, so this struct must not delete them. The pointers are null until setupUi
// has run.
struct DacTestOverview::Form
{
    QStackedWidget *swOverview = nullptr;
    QLabel *lblPendingInformation = nullptr;
    QLabel *labelTestOverview = nullptr;
    QVBoxLayout *verticalLayoutTest = nullptr;
    QVBoxLayout *verticalLayoutCable = nullptr;
    QPushButton *btnModifyCable = nullptr;
    QVBoxLayout *verticalLayoutSummary = nullptr;
    QLabel *labelCableOverview = nullptr;
    QVBoxLayout *verticalLayoutCableTopology = nullptr;
    QLabel *lblUpdatedCableWarningIcon = nullptr;
    QLabel *lblUpdatedCableWarning = nullptr;
    QVBoxLayout *verticalLayoutProcedureOverviews = nullptr;

    // Creates the fixed skeleton without texts or test data: retranslateUi sets the texts, and
    // initializeUi adds the data widgets to the named box layouts.
    void setupUi(QWidget *form)
    {
        form->setObjectName(QStringLiteral("LayoutElements__Analysis__DacTestOverview"));
        form->resize(689, 302);
        auto *outer = new QVBoxLayout(form);
        outer->setContentsMargins(0, 0, 0, 0);
        swOverview = new QStackedWidget(form);
        swOverview->setObjectName(QStringLiteral("swOverview"));
        outer->addWidget(swOverview);

        // The pending page has to be added before the overview page, because the constructor
        // selects by index: 0 is this page and 1 is the overview.
        auto *pending = new QWidget(swOverview);
        pending->setObjectName(QStringLiteral("pendingPage"));
        auto *pendingLayout = new QGridLayout(pending);
        lblPendingInformation = new QLabel(pending);
        lblPendingInformation->setObjectName(QStringLiteral("lblPendingInformation"));
        lblPendingInformation->setFont(TestOverviewHeadingFont());
        lblPendingInformation->setAlignment(Qt::AlignCenter);
        pendingLayout->addWidget(lblPendingInformation, 0, 0);
        swOverview->addWidget(pending);

        auto *page = new QWidget(swOverview);
        page->setObjectName(QStringLiteral("overviewPage"));
        auto *vertical = new QVBoxLayout(page);
        vertical->setObjectName(QStringLiteral("verticalLayoutTestOverview"));
        vertical->setContentsMargins(0, 9, 0, 0);
        setupTop(page, vertical);
        setupContent(page, vertical);
        swOverview->addWidget(page);
    }

    // Arranges three columns under a heading that spans them. The test and summary boxes cover
    // rows 1 and 2, while the middle column is divided: the cable display in row 1 and the modify
    // button below it in row 2.
    void setupTop(QWidget *page, QVBoxLayout *vertical)
    {
        auto *grid = new QGridLayout();
        grid->setObjectName(QStringLiteral("gridLayoutTopView"));
        labelTestOverview = new QLabel(page);
        labelTestOverview->setObjectName(QStringLiteral("labelTestOverview"));
        labelTestOverview->setFont(TestOverviewHeadingFont());
        grid->addWidget(labelTestOverview, 0, 0, 1, 3);
        verticalLayoutTest = TestOverviewBox("verticalLayoutTest");
        grid->addLayout(verticalLayoutTest, 1, 0, 2, 1);
        verticalLayoutCable = TestOverviewBox("verticalLayoutCable");
        // setContentsMargins takes all four values, so the other three are read back and passed on
        // unchanged; only the bottom one becomes 15, which sets the cable display apart from the
        // button below it.
        const QMargins margins = verticalLayoutCable->contentsMargins();
        verticalLayoutCable->setContentsMargins(margins.left(), margins.top(), margins.right(), 15);
        grid->addLayout(verticalLayoutCable, 1, 1);
        btnModifyCable = new QPushButton(page);
        // connectSlotsByName ties the button to on_btnModifyCable_clicked through this object
        // name, so the name and the slot have to be changed together.
        btnModifyCable->setObjectName(QStringLiteral("btnModifyCable"));
        btnModifyCable->setFlat(true);
        btnModifyCable->setIcon(QIcon(QStringLiteral(":/Pellwick/Resources/save.png")));
        grid->addWidget(btnModifyCable, 2, 1);
        verticalLayoutSummary = TestOverviewBox("verticalLayoutSummary");
        grid->addLayout(verticalLayoutSummary, 1, 2, 2, 1);
        // The stretch factors are relative: of 100 shares the test and cable columns get 30 each
        // and the summary gets 40.
        grid->setColumnStretch(0, 30);
        grid->setColumnStretch(1, 30);
        grid->setColumnStretch(2, 40);
        vertical->addLayout(grid);
    }

    // Puts the cable section on the left and the procedure overviews on the right with equal
    // stretch. The warning line sits below the topology and is created visible; initializeUi hides
    // it.
    void setupContent(QWidget *page, QVBoxLayout *vertical)
    {
        auto *content = new QHBoxLayout();
        content->setObjectName(QStringLiteral("horizontalLayoutContent"));
        auto *cable = new QGridLayout();
        cable->setObjectName(QStringLiteral("gridLayoutCableOverview"));
        labelCableOverview = new QLabel(page);
        labelCableOverview->setObjectName(QStringLiteral("labelCableOverview"));
        labelCableOverview->setFont(TestOverviewHeadingFont());
        cable->addWidget(labelCableOverview, 0, 0);
        verticalLayoutCableTopology = TestOverviewBox("verticalLayoutCableTopology");
        cable->addLayout(verticalLayoutCableTopology, 1, 0);
        auto *warning = new QHBoxLayout();
        warning->setObjectName(QStringLiteral("horizontalLayout"));
        lblUpdatedCableWarningIcon = new QLabel(page);
        lblUpdatedCableWarningIcon->setObjectName(QStringLiteral("lblUpdatedCableWarningIcon"));
        lblUpdatedCableWarningIcon->setPixmap(
            QPixmap(QStringLiteral(":/Pellwick/Resources/warning_big.png")));
        warning->addWidget(lblUpdatedCableWarningIcon);
        lblUpdatedCableWarning = new QLabel(page);
        lblUpdatedCableWarning->setObjectName(QStringLiteral("lblUpdatedCableWarning"));
        QFont bold;
        bold.setWeight(75);
        lblUpdatedCableWarning->setFont(bold);
        warning->addWidget(lblUpdatedCableWarning, 1);
        cable->addLayout(warning, 2, 0);
        // Only the topology row stretches, so spare height goes to the drawing and the heading and
        // warning rows keep their natural size.
        cable->setRowStretch(1, 1);
        content->addLayout(cable, 1);
        verticalLayoutProcedureOverviews = TestOverviewBox("verticalLayoutProcedureOverviews");
        content->addLayout(verticalLayoutProcedureOverviews, 1);
        vertical->addLayout(content, 1);
    }
};

DacTestOverview::DacTestOverview(const Shared::GuiContexts::ReaderInterface::ConstPtr &context,
                                 const Shared::Layout::Orientation &orientation)
    : Shared::Layout::LayoutElementWidget(orientation, nullptr)
    , ::Analysis::DacAnalysisContextVisitor(context, AnalysisInstanceName(orientation))
    , ui(std::make_unique<Form>())
{
    // The order matters: retranslateUi writes into widgets that setupUi creates, and
    // connectSlotsByName finds only child objects that already exist and carry their names.
    ui->setupUi(this);
    retranslateUi();
    QMetaObject::connectSlotsByName(this);
    // The overview page needs the opened test; until then the pending page shows.
    ui->swOverview->setCurrentIndex(hasAnalysisContext() ? 1 : 0);
}

// Defined here because the unique_ptr to the form needs the complete type to delete it, and the
// struct is complete only in this source file.
DacTestOverview::~DacTestOverview() = default;

::Analysis::Widgets::CableTopologyWidget *DacTestOverview::getCableTopologyWidget() const
{
    // The pointer is assigned in initializeUi, and only when an analysis context exists. The
    // widget itself belongs to the page once it is in the topology layout.
    return cableTopologyWidget;
}

// Fills the containers of the overview page. Without an analysis context it leaves them empty,
// which matches the constructor's choice of the pending page. It adds widgets without removing
// earlier ones, so a second call would show them twice.
void DacTestOverview::initializeUi()
{
    const auto analysis = getAnalysisContext();
    if (!analysis)
        return;
    // The data widgets are created without a parent; adding them to a layout that is installed on
    // the page makes the page their parent and owner.
    ui->verticalLayoutTest->addWidget(
        new ::Analysis::Widgets::DacTestInformationWidget(analysis, nullptr));
    cableTopologyWidget =
        new ::Analysis::Widgets::CableTopologyWidget(getContext(), getAnalysisReference(), nullptr);
    ui->verticalLayoutCableTopology->addWidget(cableTopologyWidget);
    // A test in leakage current mode gets neither the statistics nor the procedure overview; its
    // summary box and the right half stay empty.
    if (analysis->getTestInformation().getMeasureMode() !=
        CommonDRELM::DAC::LeakageCurrentMeasurementMode) {
        ui->verticalLayoutSummary->addWidget(new ::Analysis::Widgets::DacTestStatisticsWidget(
            getContext(), getAnalysisReference(), nullptr));
        // The nested element gets a copy of this page's orientation with only the element name
        // replaced, so the remaining fields, which AnalysisInstanceName reads the instance from,
        // stay the same as for the page.
        Shared::Layout::Orientation procedure = getOrientation();
        procedure.elementName = QString::fromLatin1(Identifiers::DacTestProcedureOverview);
        ui->verticalLayoutProcedureOverviews->addWidget(
            new DacTestProcedureOverview(getContext(), procedure));
    }
    // The warning applies only after an edit made from this page, so it starts hidden;
    // onCableModified shows it again.
    ui->lblUpdatedCableWarning->hide();
    ui->lblUpdatedCableWarningIcon->hide();
    initializeCableOverview();
}

// Adds the display of the test's cable above the modify button. The context is used without a
// check, so this may be called only after initializeUi has found one.
void DacTestOverview::initializeCableOverview()
{
    const auto analysis = getAnalysisContext();
    const ::Analysis::DacTestContent content = analysis->getTestContent();
    // Without a cable there is nothing to edit, so the button is hidden too and the editor cannot
    // be opened from the page.
    if (content.isMissing(::Analysis::DacTestContent::Cable)) {
        ui->lblUpdatedCableWarning->hide();
        ui->lblUpdatedCableWarningIcon->hide();
        ui->btnModifyCable->hide();
        return;
    }
    const auto cable = std::make_shared<CommonDRELM::Entries::Cable::CableV1>(content.getCable());
    QWidget *display = nullptr;
    // The display made by a register of the cable's own kind is preferred and gets the test uuid.
    // If the factory returns no register, the general entry display is used with the title
    // "Cable".
    if (const auto entryRegister =
            CommonDRELM::DataEntryRegisterFactorySingleton::getInstance()->createRegister(cable))
        display = entryRegister->createEntryDisplayWidget(
            getContext(), analysis->getTestInformation().getTestUuid(), this);
    else
        display = CommonDRELM::DataEntry::CreateEntryDisplayWidget(
            getContext(), cable, this,
            [] { return QCoreApplication::translate("QObject", "Cable"); },
            std::function<QString()>(), std::function<QIcon()>());
    // Creating the display may yield null; the cable box then stays empty and the modify button
    // remains usable.
    if (display)
        ui->verticalLayoutCable->addWidget(display);
}

// Opens the cable editor in a popup centred on the button. The test content is read again on each
// click instead of being kept from initializeUi, and the function returns while the editor is
// still open.
void DacTestOverview::on_btnModifyCable_clicked()
{
    const auto analysis = getAnalysisContext();
    if (!analysis)
        return;
    const ::Analysis::DacTestContent content = analysis->getTestContent();
    const auto element = content.getCableElement();
    const auto cable = std::make_shared<CommonDRELM::Entries::Cable::CableV1>(content.getCable());
    auto *editor = new Catalog::Widgets::DataEntryModificationEditor(
        getContext(), QStringLiteral("cable"), CommonDRELM::Entries::Cable::CableV1::Category(),
        QStringLiteral("drelm"), EditableCablePropertyNames(),
        Catalog::Widgets::DataEntryModificationEditor::ModifyMode, nullptr);
    editor->setCloseOnModify(true);
    // The editor starts with the cable of the test and the uuid of its stored element; when there
    // is no element, an empty uuid is passed.
    editor->onDataEntryUpdate(cable, element ? element->getUuid() : QString());
    auto *window = new Shared::Widgets::FloatingInputWidget(
        ui->btnModifyCable, editor, Shared::Widgets::FloatingInputWidget::PlaceCentered,
        Shared::Widgets::FloatingInputWidget::RelativeToWidget,
        Shared::Widgets::FloatingInputWidget::AlignToCenter, 9,
        Qt::Popup | Qt::FramelessWindowHint | Qt::BypassWindowManagerHint, Qt::WindowModal,
        QMargins(9, 9, 9, 9));
    // Only a stored edit asks for a reload; a cancelled editor leaves the page as it was.
    auto stored = std::make_shared<bool>(false);
    // The flag lives on the heap because both lambdas run after this function has returned; each
    // holds a reference, and the last one to go frees it.
    connect(editor, &Catalog::Widgets::DataEntryModificationEditor::entryStored, this,
            [stored] { *stored = true; });
    // The page reacts when the window is destroyed, not at the moment of storing. With the page as
    // the receiver, Qt drops the connection if the page is deleted first, so the lambda does not
    // run on a dead object.
    connect(window, &QObject::destroyed, this, [this, stored] {
        if (*stored)
            onCableModified();
    });
}

// Leaves the displayed cable data as it is and only tells the user to reload. The button is hidden
// and not shown again here, so a page accepts one stored edit.
void DacTestOverview::onCableModified()
{
    ui->lblUpdatedCableWarning->show();
    ui->lblUpdatedCableWarningIcon->show();
    ui->btnModifyCable->hide();
}

// Sets the texts in one place so that it can run again after a language change. It needs the
// form's widgets and therefore has to follow setupUi.
void DacTestOverview::retranslateUi()
{
    setWindowTitle(TestOverviewText("Form"));
    ui->lblPendingInformation->setText(TestOverviewText("No test is opened for analysis."));
    ui->labelTestOverview->setText(TestOverviewText("Test overview"));
    ui->btnModifyCable->setText(TestOverviewText("Modify Cable"));
    ui->btnModifyCable->setProperty("subStyle", TestOverviewText("flat24IconStyle"));
    ui->labelCableOverview->setText(TestOverviewText("Cable overview"));
    ui->lblUpdatedCableWarningIcon->setText(QString());
    ui->lblUpdatedCableWarning->setText(
        TestOverviewText("Cable data was modified. Reload the test to apply changes!"));
}

} // namespace LayoutElements::Analysis
