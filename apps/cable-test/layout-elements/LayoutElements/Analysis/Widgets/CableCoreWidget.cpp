#include "CableCoreWidget.h"
#include "ui_CableCoreWidget.h"

#include <CommonDRELM/Entries/Cable/CableJointV1.h>
#include <CommonDRELM/Entries/Cable/CablePropertyNames.h>
#include <CommonDRELM/Widgets/ModificationContainerWidget.h>
#include <CommonDRELM/Widgets/PropertyDisplayWidgets/FormattedMultiListPropertyDisplayWidget.h>

#include <Shared/Widgets/FloatingInputWidget.h>

#include <Utilities/Conversion/NamedConverter.h>

#include <QApplication>
#include <QGraphicsLineItem>
#include <QGraphicsScene>
#include <QGraphicsSimpleTextItem>
#include <QGraphicsView>
#include <QPushButton>

namespace LayoutElements::Analysis::Widgets {

namespace {

namespace CableCoreNames = CommonDRELM::Entries::Cable::CablePropertyNames;
using CommonDRELM::Entries::Cable::CableJointV1;
using CableCoreJointsEditor =
    CommonDRELM::Widgets::PropertyDisplayWidgets::FormattedMultiListPropertyDisplayWidget;

QList<CableJointV1> CableCoreJoints(const QVariant &joints)
{
    return joints.value<QList<CableJointV1>>();
}

QString CableCoreDistanceText(const double &metres)
{
    return QStringLiteral("%1 m").arg(metres);
}

} // namespace

CableCoreWidget::CableCoreWidget(const Shared::GuiContexts::ReaderInterface::ConstPtr &reader,
                                 const CommonDRELM::Entries::Cable::CableCoreV1 &cableCore,
                                 const double &cableLength, QWidget *parent, const bool &modifiable)
    : Shared::Localization::TranslatableWidget(parent, [this] { retranslateUi(); })
    , Utilities::GuiContextVisitor(reader)
    , ui(std::make_unique<::Analysis::Widgets::Ui::CableCoreWidget>())
    , modifiable(modifiable)
    , scene(new QGraphicsScene(this))
    , cableCore(cableCore)
    , cableLength(cableLength)
{
    ui->setupUi(this);
    ui->btnModifyCableJoints->setVisible(modifiable);
    ui->graphicsView->setScene(scene);
    displayJoints(cableCore.variant(CableCoreNames::Joints));
}

CableCoreWidget::~CableCoreWidget()
{
    // The containers go with the button, after this widget's own parts.
    for (auto *container : findChildren<CommonDRELM::Widgets::ModificationContainerWidget *>())
        disconnect(container, nullptr, this, nullptr);
}

void CableCoreWidget::displayStoredJoints()
{
    displayJoints(cableCore.variant(CableCoreNames::Joints));
}

void CableCoreWidget::retranslateUi()
{
    ui->retranslateUi(this);
}

void CableCoreWidget::displayJoints(const QVariant &joints)
{
    jointOffsets.clear();
    for (const CableJointV1 &joint : CableCoreJoints(joints)) {
        const double offset = joint.value(CableCoreNames::Offset);
        if (offset <= cableLength)
            jointOffsets.append(offset);
    }
    drawCableCore();
}

void CableCoreWidget::drawCableCore()
{
    scene->clear();
    if (!(cableLength > 0.0))
        return;
    const double scale = double(ui->graphicsView->width()) / cableLength;
    double start = 0.0;
    for (const double offset : qAsConst(jointOffsets)) {
        const int position = qRound(offset * scale);
        drawSegment(start, position - 1.0, CableCoreDistanceText(offset));
        start = position + 1.0;
    }
    const double end = cableLength * scale;
    drawSegment(start, end, QString());

    QGraphicsSimpleTextItem *zero = scene->addSimpleText(QStringLiteral("0 m"));
    const QRectF zeroRect = zero->boundingRect();
    zero->setPos(-5.0 - zeroRect.width(), -0.5 * zeroRect.height());
    QGraphicsSimpleTextItem *length = scene->addSimpleText(CableCoreDistanceText(cableLength));
    length->setPos(end + 5.0, -0.5 * length->boundingRect().height());
}

void CableCoreWidget::drawSegment(const double &start, const double &end, const QString &label)
{
    scene->addLine(start, 0.0, end, 0.0);
    scene->addLine(start, 5.0, start, -5.0);
    scene->addLine(end, 5.0, end, -5.0);
    if (label.isEmpty())
        return;
    QGraphicsSimpleTextItem *text = scene->addSimpleText(label);
    text->setPos(end, 20.0);
    // Below the labels and leaders drawn before it.
    while (!scene->collidingItems(text, Qt::IntersectsItemShape).isEmpty())
        text->moveBy(0.0, 10.0);
    QGraphicsLineItem *leader = scene->addLine(
        end, -5.0, end, text->y(),
        QPen(QBrush(Qt::gray, Qt::SolidPattern), 1.0, Qt::DashLine, Qt::SquareCap, Qt::BevelJoin));
    leader->setZValue(-1.0);
}

void CableCoreWidget::fitCableCore()
{
    drawCableCore();
    const QRectF bounds = scene->itemsBoundingRect();
    ui->graphicsView->setSceneRect(bounds);
    ui->graphicsView->fitInView(bounds, Qt::KeepAspectRatio);
}

void CableCoreWidget::showEvent(QShowEvent *event)
{
    fitCableCore();
    Shared::Localization::TranslatableWidget::showEvent(event);
}

void CableCoreWidget::resizeEvent(QResizeEvent *event)
{
    fitCableCore();
    Shared::Localization::TranslatableWidget::resizeEvent(event);
}

void CableCoreWidget::on_btnModifyCableJoints_clicked()
{
    if (!modifiable)
        return;
    if (!jointsEditor)
        createJointsEditor();
    if (!jointsEditor)
        return;
    auto *container = new CommonDRELM::Widgets::ModificationContainerWidget(nullptr);
    container->addWidgetToContainer(jointsEditor);
    connect(container, &CommonDRELM::Widgets::ModificationContainerWidget::saveButtonClicked, this,
            &CableCoreWidget::onJointsSaved);
    connect(container, &CommonDRELM::Widgets::ModificationContainerWidget::closedWithoutSave, this,
            &CableCoreWidget::displayStoredJoints);
    // The floating widget deletes the container, and the editor in it, whenever it closes, also
    // without the container's own close: the drawing then returns to the stored joints as well.
    connect(container, &QObject::destroyed, this, &CableCoreWidget::displayStoredJoints);
    // A child of the button: it goes with this widget at the latest.
    new Shared::Widgets::FloatingInputWidget(
        ui->btnModifyCableJoints, container, Shared::Widgets::FloatingInputWidget::PlaceAbove,
        Shared::Widgets::FloatingInputWidget::RelativeToWidget,
        Shared::Widgets::FloatingInputWidget::AlignToRight, 9,
        Qt::Popup | Qt::BypassWindowManagerHint | Qt::FramelessWindowHint, Qt::WindowModal,
        QMargins());
}

void CableCoreWidget::createJointsEditor()
{
    auto lengthConverter = std::make_shared<Utilities::Conversion::NamedConverter>(
        getContext(), QStringLiteral("DrelmCableLengthConversion"),
        [] { return qApp->property("current_language").value<QLocale>(); },
        qMakePair(QStringLiteral("bestFit"), QVariant()), std::function<void()>());
    lengthConverter->setParsingOption(QStringLiteral("allowValueAndPrefixOnly"));
    lengthConverter->setParsingOption(QStringLiteral("allowValueOnly"));

    QList<CableCoreJointsEditor::MultiListPropertyContainer> columns;
    CableCoreJointsEditor::MultiListPropertyContainer index;
    index.propertyName = CableCoreNames::Index.key();
    index.columnIndex = 0;
    index.editMode = 1;
    index.hidden = true;
    // A joint without index is numbered by the editor's count when its row is drawn.
    index.textFunction = [this](const QString &name, QVariant &value, QWidget *asking) {
        if (name == CableCoreNames::Index.name() &&
            (!value.isValid() || value.toULongLong() == 0) && jointsEditor &&
            jointsEditor.data() == asking) {
            value = jointsEditor->getNumberOfListElements();
            return QStringLiteral("%1").arg(value.toInt());
        }
        return value.toString();
    };
    columns << index;
    int column = 1;
    for (const QString &name :
         {CableCoreNames::Offset.key(), CableCoreNames::DateOfManufacture.key(),
          CableCoreNames::Material.key(), CableCoreNames::Comment.key()}) {
        CableCoreJointsEditor::MultiListPropertyContainer container;
        container.propertyName = name;
        container.columnIndex = column++;
        if (container.propertyName == CableCoreNames::Offset.name())
            container.converter = lengthConverter;
        columns << container;
    }

    const double length = cableLength;
    jointsEditor = new CableCoreJointsEditor(
        cableCore.getProperty(CableCoreNames::Joints.name()), CableJointV1(), false,
        [](const QVariant &value) {
            QList<CommonDRELM::DataEntry> entries;
            for (const CableJointV1 &joint : CableCoreJoints(value))
                entries << joint;
            return entries;
        },
        [](const QList<CommonDRELM::DataEntry> &entries) {
            QList<CableJointV1> joints;
            for (const CommonDRELM::DataEntry &entry : entries) {
                CableJointV1 joint;
                for (const QString &property : entry.getPropertyNames())
                    joint.set(property, entry.get(property));
                joints << joint;
            }
            return QVariant::fromValue(joints);
        },
        [length](const QVariant &value, CableCoreJointsEditor::Cells &invalid) {
            invalid.clear();
            const QList<CableJointV1> joints = CableCoreJoints(value);
            for (int row = 0; row < joints.size(); ++row) {
                const double offset = joints.at(row).value(CableCoreNames::Offset);
                if (!(offset > 0.0 && offset < length))
                    invalid.append({row, 1});
            }
            return invalid.isEmpty();
        },
        nullptr);
    jointsEditor->initializeMultiList(columns);
    connect(jointsEditor.data(), &CableCoreJointsEditor::valueChanged, this,
            &CableCoreWidget::onJointsEdited);
}

void CableCoreWidget::onJointsEdited(const QVariant &joints)
{
    if (!jointsEditor)
        return;
    const bool valid = jointsEditor->hasValidValue();
    // Marks the invalid cells, and removes the marking once the joints are valid.
    jointsEditor->setDisplayFlag(CableCoreJointsEditor::InvalidValue, !valid);
    if (valid)
        displayJoints(joints);
}

void CableCoreWidget::onJointsSaved()
{
    if (!jointsEditor)
        return;
    cableCore.setVariant(CableCoreNames::Joints, jointsEditor->getPropertyValue());
    Q_EMIT cableCoreChanged(cableCore);
}

} // namespace LayoutElements::Analysis::Widgets
