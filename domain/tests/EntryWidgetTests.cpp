// The widget defaults of entries, the searchable paths of an entry, the property field base,
// the entry card and the text field, driven as an operator would.
#include "Entries/TestEntries.h"

#include <CommonDRELM/DataEntry.h>
#include <CommonDRELM/DataEntryPropertyDisplayWidget.h>
#include <CommonDRELM/DataEntryPropertyQueryWidget.h>
#include <CommonDRELM/DataEntryRegisterFactory.h>
#include <CommonDRELM/Entries/Cable/CableV1.h>
#include <CommonDRELM/Entries/Calibration/DacTdrCalibrationV1.h>
#include <CommonDRELM/Entries/Customer/CustomerV1.h>
#include <CommonDRELM/Entries/Person/PersonV1.h>
#include <CommonDRELM/Entries/Procedure/ProcedureV1.h>
#include <CommonDRELM/Entries/Test/MetaInformationV1.h>
#include <CommonDRELM/Widgets/EntryDisplayWidgets/BasicDataEntryDisplayWidget.h>
#include <CommonDRELM/Widgets/PropertyDisplayWidgets/StringPropertyDisplayWidget.h>
#include <CommonDRELM/Widgets/QueryWidgets/StringPropertySearchWidget.h>

#include <Shared/Widgets/ElidedLabel.h>

#include <QLabel>
#include <QLayout>
#include <QLineEdit>
#include <QSignalSpy>
#include <QTest>
#include <QThread>

#include <gtest/gtest.h>

#include <atomic>

namespace TrastorTests {
namespace {

using CommonDRELM::DataEntry;
using CommonDRELM::DataEntryConstPtr;
using CommonDRELM::DataEntryProperty;
using CommonDRELM::DataEntryPropertyDisplayWidget;
using CommonDRELM::Widgets::EntryDisplayWidgets::BasicDataEntryDisplayWidget;
using CommonDRELM::Widgets::PropertyDisplayWidgets::StringPropertyDisplayWidget;

// The texts of a card's rows, caption and value, in the order shown.
QList<QPair<QString, QString>> EntryWidgetCardRows(const BasicDataEntryDisplayWidget &card)
{
    // Looks a layout up by its object name and reads its labels from top to bottom. A layout that
    // is not found gives an empty list, because the loop condition tests the pointer first. Items
    // that hold no widget, or a widget of another class, add no text, so an index in the result
    // counts labels and not layout items.
    const auto column = [&card](const char *layoutName) {
        QStringList texts;
        const auto *layout = card.findChild<QLayout *>(layoutName);
        for (int index = 0; layout && index < layout->count(); ++index) {
            QWidget *widget = layout->itemAt(index)->widget();
            if (auto *label = qobject_cast<QLabel *>(widget))
                texts << label->text();
            else if (auto *elided = qobject_cast<Shared::Widgets::ElidedLabel *>(widget))
                texts << elided->text();
        }
        return texts;
    };
    const QStringList captions = column("verticalLayoutNames");
    const QStringList values = column("verticalLayoutValues");
    // Pairs the columns by index, up to the length of the shorter one. With three captions and two
    // values, two rows come back and the third caption is left out.
    QList<QPair<QString, QString>> rows;
    for (int index = 0; index < qMin(captions.size(), values.size()); ++index)
        rows.append({captions.at(index), values.at(index)});
    return rows;
}

// The name is the object name of an elided label inside the card. It must exist, since the result
// of the search is used without a test. The text returned is the label's whole text, also when
// less of it is painted.
QString EntryWidgetCardText(const BasicDataEntryDisplayWidget &card, const char *name)
{
    return card.findChild<Shared::Widgets::ElidedLabel *>(name)->text();
}

// A field that refuses changes of the highlight flag.
class EntryWidgetStubbornField : public DataEntryPropertyDisplayWidget
{
public:
    using DataEntryPropertyDisplayWidget::DataEntryPropertyDisplayWidget;

private:
    // Called when a flag is about to change; returning false vetoes the change. The base class
    // then keeps the old state and sends no displayFlagChanged, which the last step of the flag
    // test relies on.
    bool handleDisplayFlagUpdate(const DisplayFlag &flag, const bool &) override
    {
        return flag != Highlighted;
    }
};

} // namespace

TEST(FindSearchablePropertiesForDataEntry, NestedEntriesGiveTheirPathsSortedByJoinedText)
{
    // One property is searchable and one is not, so the paths through this entry show that the
    // flag is honoured at the inner level too.
    const DataEntry nested(QStringLiteral("{nested}"),
                           {{QStringLiteral("Name"), QString(), true, QIcon(), QString()},
                            {QStringLiteral("Hidden"), 0, false, QIcon(), QString()}});
    // The searchable "Cable" holds an entry: only the paths inside it count.
    const DataEntry entry(QStringLiteral("{owner}"),
                          {{QStringLiteral("Name"), QString(), true, QIcon(), QString()},
                           {QStringLiteral("Cable"), nested, true, QIcon(), QString()},
                           {QStringLiteral("Note"), QString(), false, QIcon(), QString()},
                           {QStringLiteral("Pointer"),
                            DataEntryConstPtr(std::make_shared<InnerEntryV1>(MakeInner("x", 1.0))),
                            true, QIcon(), QString()},
                           {QStringLiteral("List"), QList<InnerEntryV1>{MakeInner("y", 2.0)}, true,
                            QIcon(), QString()}});
    // The owner declares Name, Cable, Note, Pointer, List, but the paths come back by text:
    // "Cable" with "Name" first, then "List", "Name" and "Pointer". "Note" is missing because it
    // is not searchable. Only an entry held by value is descended into: the pointer to an entry
    // and the list of entries each count as one plain path, without the names inside them.
    const QList<QStringList> expected{{"Cable", "Name"}, {"List"}, {"Name"}, {"Pointer"}};
    EXPECT_EQ(CommonDRELM::FindSearchablePropertiesForDataEntry(entry), expected);
    // The overload for a shared pointer has to agree with the one for a reference.
    EXPECT_EQ(CommonDRELM::FindSearchablePropertiesForDataEntry(std::make_shared<DataEntry>(entry)),
              expected);

    // A registered type behaves like the entry put together by hand: "inner" appears only as the
    // start of the path to "label".
    const QList<QStringList> outer{{"count"}, {"inner", "label"}, {"title"}};
    EXPECT_EQ(CommonDRELM::FindSearchablePropertiesForDataEntry(OuterEntryV1()), outer);
    // An entry without properties and a null pointer both give an empty list, so a caller need not
    // test for null first.
    EXPECT_TRUE(CommonDRELM::FindSearchablePropertiesForDataEntry(DataEntry()).isEmpty());
    EXPECT_TRUE(CommonDRELM::FindSearchablePropertiesForDataEntry(DataEntryConstPtr()).isEmpty());
}

TEST(DataEntryWidgetDefaults, CardShowsSearchablePropertiesWithTextOnly)
{
    auto entry = std::make_shared<OuterEntryV1>(MakeOuter());
    // Gives "closing" a text, so that only its missing searchable flag can keep it off the card.
    entry->set(QStringLiteral("closing"), QStringLiteral("not searchable"));
    // The opposite case: "title" is searchable, but an empty text leaves it no row.
    entry->set(QStringLiteral("title"), QString());
    // No parent is passed, so the unique_ptr is the sole owner and deletes the card at the end of
    // the test.
    const std::unique_ptr<CommonDRELM::DataEntryDisplayWidget> widget(
        DataEntry::CreateEntryDisplayWidget(
            nullptr, entry, nullptr, [] { return QStringLiteral("Header"); },
            [] { return QStringLiteral("Below"); }, [] { return QIcon(); }));
    auto *card = qobject_cast<BasicDataEntryDisplayWidget *>(widget.get());
    ASSERT_TRUE(card);
    // "inner" converts to text as nothing, "title" is empty, "closing" is not searchable.
    const QList<QPair<QString, QString>> rows{{"Count", "42"}};
    EXPECT_EQ(EntryWidgetCardRows(*card), rows);
    EXPECT_EQ(EntryWidgetCardText(*card, "frameHeader"), QStringLiteral("Header"));
    EXPECT_EQ(EntryWidgetCardText(*card, "frameDescription"), QStringLiteral("Below"));
    // Without an entry there is no card at all, not an empty one; callers have to expect null.
    EXPECT_FALSE(DataEntry::CreateEntryDisplayWidget(nullptr, nullptr, nullptr, {}, {}, {}));
}

TEST(DataEntryWidgetDefaults, FieldHoldsTheValueTextAndSearchNeedsTheOwner)
{
    const auto entry = std::make_shared<const OuterEntryV1>(MakeOuter());
    // The fifth argument makes the field read-only from the start, as the flag checked below
    // shows.
    const std::unique_ptr<DataEntryPropertyDisplayWidget> field(
        DataEntry::CreatePropertyDisplayWidget(nullptr, entry, QString(), "count", true, nullptr));
    ASSERT_TRUE(qobject_cast<StringPropertyDisplayWidget *>(field.get()));
    // The default field works on text: the count is held as the string "42" and not as a number,
    // so comparing it with QVariant(42) would test something else.
    EXPECT_EQ(field->getPropertyValue(), QVariant(QStringLiteral("42")));
    EXPECT_TRUE(field->getDisplayFlag(DataEntryPropertyDisplayWidget::ReadOnly));
    // An unknown property name and a null entry are both answered with null, not with an empty
    // field.
    EXPECT_FALSE(DataEntry::CreatePropertyDisplayWidget(nullptr, entry, QString(), "absent", false,
                                                        nullptr));
    EXPECT_FALSE(DataEntry::CreatePropertyDisplayWidget(nullptr, nullptr, QString(), "count", false,
                                                        nullptr));

    // Only the last name of the path is looked up, and it is looked up in the entry passed in.
    // {"inner", "count"} gives a widget because the outer entry itself has "count". {"count",
    // "label"} gives none because "label" belongs to the inner entry.
    const struct
    {
        const char *name;
        DataEntryConstPtr entry;
        QStringList path;
        bool made;
    } rows[] = {
        {"owner of the last name", entry, {"inner", "count"}, true},
        {"last name not owned", entry, {"count", "label"}, false},
        {"empty path", entry, {}, false},
        {"null entry", nullptr, {"count"}, false},
    };
    for (const auto &row : rows) {
        const std::unique_ptr<CommonDRELM::DataEntryPropertyQueryWidget> search(
            DataEntry::CreateQueryWidget(nullptr, row.entry, "classification", "name", row.path,
                                         nullptr));
        // A cast of null gives null, so "not made" covers both no widget and a widget of another
        // class.
        EXPECT_EQ(qobject_cast<CommonDRELM::Widgets::QueryWidgets::StringPropertySearchWidget *>(
                      search.get()) != nullptr,
                  row.made)
            << row.name;
    }
}

TEST(DataEntryRegisterFactory, NestedHelpersUseTheOwnersFunctionsOrTheDefaults)
{
    const auto *factory = CommonDRELM::DataEntryRegisterFactorySingleton::getInstance();
    // This type brings its own functions; its formatting puts angle brackets around the value,
    // which tells it apart from the default formatting in the rows below.
    WidgetEntryV1 widgetEntry;
    widgetEntry.set(QStringLiteral("name"), QStringLiteral("feeder"));
    // An entry that holds an entry of a type with its own functions.
    const auto holder = std::make_shared<const DataEntry>(
        DataEntry(QStringLiteral("{holder}"),
                  {{QStringLiteral("widget"), widgetEntry, false, QIcon(), QString()},
                   {QStringLiteral("text"), QStringLiteral("plain"), true, QIcon(), QString()}}));
    // The path is followed to the entry that owns its last name, and that entry's type decides
    // which function formats the value. {"widget", "name"} ends in the widget entry and gives
    // "<feeder>"; {"text"} ends in the holder, which has no functions, and gives "plain". {"text",
    // "name"} cannot be followed because "text" holds a string and not an entry. Whatever cannot
    // be resolved gives an empty text.
    const struct
    {
        const char *name;
        DataEntryConstPtr entry;
        QStringList path;
        QString formatted;
    } rows[] = {
        {"nested owner with functions", holder, {"widget", "name"}, "<feeder>"},
        {"owner without functions", holder, {"text"}, "plain"},
        {"unknown name", holder, {"absent"}, ""},
        {"broken path", holder, {"text", "name"}, ""},
        {"empty path", holder, {}, ""},
        {"null entry", nullptr, {"text"}, ""},
    };
    for (const auto &row : rows)
        EXPECT_EQ(factory->formatNestedProperty(row.entry, row.path), row.formatted) << row.name;

    // The widget type compares whole values; the default finds the text inside.
    EXPECT_TRUE(factory->queryNestedProperty(holder, {"widget", "name"}, "feeder"));
    // "feed" is only a part of "feeder", so the comparison of whole values rejects it.
    EXPECT_FALSE(factory->queryNestedProperty(holder, {"widget", "name"}, "feed"));
    // "lai" lies inside "plain", so the default query accepts it.
    EXPECT_TRUE(factory->queryNestedProperty(holder, {"text"}, "lai"));
    // A null entry matches nothing, whatever the search text is.
    EXPECT_FALSE(factory->queryNestedProperty(nullptr, {"text"}, "lai"));
    // "text" is owned by the holder, which has no functions, so the helper falls back to the plain
    // string field.
    const std::unique_ptr<DataEntryPropertyDisplayWidget> field(
        factory->createNestedPropertyDisplayWidget(nullptr, holder, QString(), {"text"}, false,
                                                   nullptr));
    EXPECT_TRUE(qobject_cast<StringPropertyDisplayWidget *>(field.get()));
}

// The entry types that bring their own widget functions are registered with them under their
// type.
TEST(DataEntryRegisterFactory, WidgetsRegisteredForAnEntryTypeAreFoundByItsEntries)
{
    namespace Entries = CommonDRELM::Entries;
    // The factory is a singleton shared by the whole process, so these checks see the
    // registrations made for the running program and add none of their own.
    const auto *factory = CommonDRELM::DataEntryRegisterFactorySingleton::getInstance();
    const struct
    {
        const char *name;
        DataEntryConstPtr entry;
        const char *property;
        // The field's class; null where the type shows no field for the property.
        const char *field;
    } rows[] = {
        {"cable", std::make_shared<const Entries::Cable::CableV1>(), "Topology",
         "EnumerationPropertyDisplayWidget"},
        {"procedure", std::make_shared<const Entries::Procedure::ProcedureV1>(), "Type",
         "EnumerationPropertyDisplayWidget"},
        {"test meta information", std::make_shared<const Entries::Test::MetaInformationV1>(),
         "Start", "DateTimePropertyDisplayWidget"},
        {"TDR calibration", std::make_shared<const Entries::Calibration::DacTdrCalibrationV1>(),
         "CalibrationData", nullptr},
    };
    for (const auto &row : rows) {
        // The register is looked up by the type of the entry and is already bound to that entry:
        // the call below names only the property. The assertion has to come first, because the
        // result is dereferenced there.
        const auto found = factory->createRegister(row.entry);
        ASSERT_TRUE(found) << row.name;
        const std::unique_ptr<DataEntryPropertyDisplayWidget> field(
            found->createPropertyDisplayWidget(nullptr, QString(), row.property, true, nullptr));
        // A register may decline a property. Null is then the expected answer, and the loop has to
        // go on before the class name is read through the pointer.
        if (!row.field) {
            EXPECT_FALSE(field) << row.name;
            continue;
        }
        ASSERT_TRUE(field) << row.name;
        // Compares class names as text, so the field classes need no headers here. The name from
        // the meta object includes the namespaces; moving a field class to another namespace
        // changes the expected text.
        EXPECT_EQ(QString::fromLatin1(field->metaObject()->className()),
                  QStringLiteral("CommonDRELM::Widgets::PropertyDisplayWidgets::") + row.field)
            << row.name;
    }

    // A type without widgets of its own has no register; the nested helpers give the defaults.
    for (const DataEntryConstPtr &plain :
         {DataEntryConstPtr(std::make_shared<const Entries::Person::PersonV1>()),
          DataEntryConstPtr(std::make_shared<const Entries::Customer::CustomerV1>())}) {
        EXPECT_FALSE(factory->createRegister(plain));
        // Takes whichever property comes first, since the default field does not depend on the
        // name. The type must have at least one property for first() to be valid.
        const std::unique_ptr<DataEntryPropertyDisplayWidget> field(
            factory->createNestedPropertyDisplayWidget(
                nullptr, plain, QString(), {plain->getPropertyNames().first()}, true, nullptr));
        EXPECT_TRUE(qobject_cast<StringPropertyDisplayWidget *>(field.get()));
    }
}

TEST(DataEntryPropertyDisplayWidget, FlagsChangeThroughTheFieldAndSignalOnlyChanges)
{
    const DataEntryProperty property(QStringLiteral("count"), 3, true, QIcon(), QString());
    // The second argument leaves the field writable, so ReadOnly starts off and the first step is
    // a real change.
    EntryWidgetStubbornField field(property, false, nullptr, false);
    QSignalSpy changes(&field, &DataEntryPropertyDisplayWidget::displayFlagChanged);
    using Flag = DataEntryPropertyDisplayWidget::DisplayFlag;
    // The steps share one field and build on each other, so their order matters. Setting ReadOnly
    // signals once, setting it again signals nothing, and clearing it signals once more.
    // InvalidValue is already off, so clearing it is no change. Highlighted is refused by the
    // field, so it stays off without a signal.
    const struct
    {
        Flag flag;
        bool state;
        bool on;
        int signals;
    } steps[] = {
        {Flag::ReadOnly, true, true, 1},     {Flag::ReadOnly, true, true, 0},
        {Flag::ReadOnly, false, false, 1},   {Flag::InvalidValue, false, false, 0},
        {Flag::Highlighted, true, false, 0},
    };
    for (const auto &step : steps) {
        // Drops the signals of the earlier steps, so that each count belongs to one step.
        changes.clear();
        field.setDisplayFlag(step.flag, step.state);
        EXPECT_EQ(field.getDisplayFlag(step.flag), step.on) << int(step.flag) << step.state;
        EXPECT_EQ(changes.count(), step.signals) << int(step.flag) << step.state;
    }

    // Emitted values are stored; a stored value asks the field to show it.
    QSignalSpy updates(&field, &DataEntryPropertyDisplayWidget::valueUpdateRequested);
    // The signal works as an input too: emitting it replaces the 3 from the property with 7.
    Q_EMIT field.valueChanged(7);
    EXPECT_EQ(field.getPropertyValue(), QVariant(7));
    field.setPropertyValue(QVariant());
    // The spy has been listening since before the 7 was emitted, so a count of one also shows that
    // an emitted value asks for no update. That keeps a field from being told to show what it has
    // just sent.
    EXPECT_EQ(updates.count(), 1);
    // An invalid QVariant is stored like any other value, but it does not count as a valid one.
    EXPECT_FALSE(field.hasValidValue());
}

TEST(BasicDataEntryDisplayWidget, RowsWaitForARefreshAndKeepTheirLabels)
{
    // Counts the evaluations of the "Length" value. The text shown is the count itself, so an
    // evaluation too many or too few shows up in the rows.
    int calls = 0;
    QVector<BasicDataEntryDisplayWidget::Row> rows{
        {[] { return QStringLiteral("Length"); }, [&calls] { return QString::number(++calls); }},
        {[] { return QStringLiteral("Name"); }, [] { return QStringLiteral("north"); }}};
    // The generators are not run at construction. Rows and header stay empty here, and the first
    // refresh shows "1", which proves that no earlier call took place.
    BasicDataEntryDisplayWidget card([] { return QStringLiteral("Cable 1"); }, {}, {}, rows,
                                     nullptr, false);
    EXPECT_TRUE(EntryWidgetCardRows(card).isEmpty());
    EXPECT_TRUE(EntryWidgetCardText(card, "frameHeader").isEmpty());

    Q_EMIT card.triggerRefresh();
    QList<QPair<QString, QString>> shown{{"Length", "1"}, {"Name", "north"}};
    EXPECT_EQ(EntryWidgetCardRows(card), shown);
    EXPECT_EQ(EntryWidgetCardText(card, "frameHeader"), QStringLiteral("Cable 1"));
    EXPECT_TRUE(EntryWidgetCardText(card, "frameDescription").isEmpty())
        << "no description generator";

    // A row added from another thread shows below the others; a refresh asked for from there
    // runs in the card's thread.
    QThread worker;
    // An object living in the worker thread serves as the context for invokeMethod. The function
    // is therefore queued to that thread and not run here. The move has to be made from the thread
    // the object belongs to, which is this one.
    QObject context;
    context.moveToThread(&worker);
    worker.start();
    QMetaObject::invokeMethod(&context, [&card] {
        card.addRow([] { return QStringLiteral("U0"); }, {});
        Q_EMIT card.triggerRefresh();
    });
    // qWaitFor keeps handling events while it waits. The card's thread is this one, so a plain
    // sleep would block the very refresh that adds the third row.
    EXPECT_TRUE(QTest::qWaitFor([&card] { return EntryWidgetCardRows(card).size() == 3; }, 5000));
    // The thread has to be finished before its QThread object goes out of scope; destroying a
    // running QThread ends the program.
    worker.quit();
    worker.wait();
    // "Length" reads "2": the refresh from the worker evaluated the row exactly once more.
    shown = {{"Length", "2"}, {"Name", "north"}, {"U0", ""}};
    EXPECT_EQ(EntryWidgetCardRows(card), shown)
        << "existing rows re-evaluated, an empty generator is empty";

    // Removing the rows empties the header too, but its generator is kept: the header text returns
    // with the refresh below.
    card.removeAllRows();
    card.addRow([] { return QStringLiteral("Um"); }, [] { return QStringLiteral("20 kV"); });
    // No event loop runs at this point, so objects released with deleteLater would live on.
    // Delivering the deferred deletions now has them gone before the card is read again.
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    EXPECT_TRUE(EntryWidgetCardText(card, "frameHeader").isEmpty());
    card.refresh();
    shown = {{"Um", "20 kV"}};
    EXPECT_EQ(EntryWidgetCardRows(card), shown);
    EXPECT_EQ(EntryWidgetCardText(card, "frameHeader"), QStringLiteral("Cable 1"));
}

TEST(BasicDataEntryDisplayWidget, RowsAreAtLeastSixteenPixelsHighAndElideWithATip)
{
    // Words, so that the labels wrap them and elide the last line that fits.
    QString header = QStringLiteral("header ").repeated(60);
    // The generator holds the header by reference, so the test can change the text later and have
    // the next refresh pick it up.
    BasicDataEntryDisplayWidget card([&header] { return header; }, {}, {}, {}, nullptr, false);
    // With letters of 6 pixels a line needs less than 16 pixels, so the lower limit and not the
    // font decides the height of the row.
    QFont small = card.font();
    small.setPixelSize(6);
    card.setFont(small);
    const QString longText = QStringLiteral("value ").repeated(60);
    card.addRow([] { return QStringLiteral("Comment"); }, [longText] { return longText; });
    card.refresh();
    const auto *value = qobject_cast<Shared::Widgets::ElidedLabel *>(
        card.findChild<QLayout *>("verticalLayoutValues")->itemAt(0)->widget());
    ASSERT_TRUE(value);
    // Equal minimum and maximum make the height fixed: the row neither grows with its long text
    // nor shrinks with the font.
    EXPECT_EQ(value->minimumHeight(), 16);
    EXPECT_EQ(value->maximumHeight(), 16);

    // Elision is found when the labels are painted.
    card.resize(220, 200);
    // Paints the card into a pixmap, so the labels are drawn without a window on screen. The tips
    // tested below exist only after this.
    card.grab();
    EXPECT_EQ(value->toolTip(), longText);
    const auto *headerLabel = card.findChild<Shared::Widgets::ElidedLabel *>("frameHeader");
    EXPECT_EQ(headerLabel->toolTip(), header);
    header = QStringLiteral("short");
    card.refresh();
    // The refresh changes the text, but the tip follows only with the next painting, so the card
    // has to be drawn again.
    card.grab();
    EXPECT_TRUE(headerLabel->toolTip().isEmpty()) << "the text fits again";
}

TEST(BasicDataEntryDisplayWidget, ClickSelectsOnceAndStyleFollowsTheState)
{
    BasicDataEntryDisplayWidget card({}, {}, {}, {}, nullptr, true);
    card.setStylesheets("normal", "hover", "selected");
    EXPECT_EQ(card.styleSheet(), QStringLiteral("normal"));
    QSignalSpy selected(&card, &CommonDRELM::DataEntryDisplayWidget::widgetSelected);
    card.show();
    // The mouse clicks below need a window that is really on screen.
    ASSERT_TRUE(QTest::qWaitForWindowExposed(&card));
    // The event is sent by hand, so the result does not depend on where the real pointer is.
    QEvent enter(QEvent::Enter);
    QCoreApplication::sendEvent(&card, &enter);
    EXPECT_EQ(card.styleSheet(), QStringLiteral("hover"));
    // The second click meets a card that is already selected and sends no further signal, hence
    // the count of one for two clicks.
    QTest::mouseClick(&card, Qt::LeftButton);
    QTest::mouseClick(&card, Qt::LeftButton);
    EXPECT_EQ(selected.count(), 1);
    EXPECT_EQ(card.styleSheet(), QStringLiteral("selected"));
    card.deselectWidget();
    // The pointer is still over the card as far as it knows, so it returns to the hover style;
    // only the leave event brings back the normal one. While selected, the selected style takes
    // precedence over hover.
    EXPECT_EQ(card.styleSheet(), QStringLiteral("hover"));
    QEvent leave(QEvent::Leave);
    QCoreApplication::sendEvent(&card, &leave);
    EXPECT_EQ(card.styleSheet(), QStringLiteral("normal"));
}

TEST(StringPropertyDisplayWidget, TypedTextBecomesTheValueAndReadOnlyLongTextIsElided)
{
    const DataEntryProperty property(QStringLiteral("Name"), QStringLiteral("north"), true, QIcon(),
                                     QStringLiteral("Name"));
    StringPropertyDisplayWidget field(property, false, nullptr, true);
    auto *edit = field.findChild<QLineEdit *>("edtProperty");
    // The caption is the display name with a colon added; the placeholder uses the name without
    // it.
    EXPECT_EQ(field.findChild<QLabel *>("labelProperty")->text(), QStringLiteral("Name:"));
    EXPECT_EQ(edit->placeholderText(), QStringLiteral("Name"));
    QSignalSpy values(&field, &DataEntryPropertyDisplayWidget::valueChanged);
    // Empties the edit so that the typed letters stand alone.
    edit->clear();
    QTest::keyClicks(edit, "south");
    EXPECT_EQ(field.getPropertyValue(), QVariant(QStringLiteral("south")));
    // The five letters of "south" give one signal each; clearing the edit before them added none.
    EXPECT_EQ(values.count(), 5);
    EXPECT_TRUE(field.hasValidValue());
    edit->clear();
    // An empty text is not a valid value.
    EXPECT_FALSE(field.hasValidValue());

    // Only a read-only field shortens its text (an editable one holds it whole).
    field.setDisplayFlag(DataEntryPropertyDisplayWidget::ReadOnly, true);
    field.resize(400, 24);
    field.show();
    // The edit has its final width only once the window is shown, and the shortening is measured
    // against that width.
    ASSERT_TRUE(QTest::qWaitForWindowExposed(&field));
    const QString longText = QStringLiteral("a very long cable name ").repeated(10);
    field.setPropertyValue(longText);
    const QString shown = edit->text();
    // U+2026 is the single ellipsis character, not three dots.
    EXPECT_TRUE(shown.endsWith(QChar(0x2026))) << shown.toStdString();
    // The shortened text may fill at most 95 percent of the inner width: with 300 pixels inside,
    // it is cut to 285 or less.
    EXPECT_LE(edit->fontMetrics().horizontalAdvance(shown),
              int(0.95 * edit->contentsRect().width()));
    field.resize(800, 24);
    // The wider field has to shorten again from the stored value. Starting from the text already
    // cut could never bring letters back.
    EXPECT_TRUE(QTest::qWaitFor([&] { return edit->text().size() > shown.size(); }, 5000));
    EXPECT_EQ(field.getPropertyValue(), QVariant(longText)) << "the value stays whole";

    field.setDisplayFlag(DataEntryPropertyDisplayWidget::InvalidValue, true);
    // The invalid state is visible only through the style sheet, so the check looks for the colour
    // as written there. A change of colour has to be made here too.
    EXPECT_TRUE(edit->styleSheet().contains("#e5c6c6"));
    field.setDisplayFlag(DataEntryPropertyDisplayWidget::InvalidValue, false);
    EXPECT_TRUE(edit->styleSheet().contains("white"));
}

TEST(StringPropertyDisplayWidget, FieldReadOnlyAtConstructionNeverWritesTypedText)
{
    const DataEntryProperty property(QStringLiteral("Name"), QStringLiteral("north"), true, QIcon(),
                                     QStringLiteral("Name"));
    // The second argument is the read-only state at construction, and no placeholder is shown in
    // this case.
    StringPropertyDisplayWidget field(property, true, nullptr, false);
    auto *edit = field.findChild<QLineEdit *>("edtProperty");
    EXPECT_TRUE(edit->isReadOnly());
    EXPECT_TRUE(edit->placeholderText().isEmpty());
    // Clearing the flag later unlocks the edit for the operator but does not connect typing to the
    // value.
    field.setDisplayFlag(DataEntryPropertyDisplayWidget::ReadOnly, false);
    EXPECT_FALSE(edit->isReadOnly());
    QTest::keyClicks(edit, "x");
    // The "x" reaches the edit and the value stays "north". A field meant to be edited therefore
    // has to be constructed writable, as in the test before.
    EXPECT_EQ(field.getPropertyValue(), QVariant(QStringLiteral("north")));
}

} // namespace TrastorTests
