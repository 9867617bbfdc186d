#pragma once

#include <CommonDRELM/DataEntry.h>

#include <QList>
#include <QPointF>
#include <QString>
#include <QVector>

#include <memory>

class QWidget;

namespace CommonDRELM {
class DataEntryDisplayWidget;
class DataEntryPropertyDisplayWidget;
class DataEntryPropertyQueryWidget;
} // namespace CommonDRELM

namespace Shared::GuiContexts {
class ReaderInterface;
}

// Entry types of the tests, registered when the test program loads, as entry types are.
namespace TrastorTests {

// Nested in the outer entry, by value and in a list.
class InnerEntryV1 : public CommonDRELM::DataEntry
{
public:
    static QString Category();
    static QString Version();
    static QString Guid();
    InnerEntryV1();
};

// An entry of another type with the same properties as the inner one.
class OtherEntryV1 : public CommonDRELM::DataEntry
{
public:
    static QString Category();
    static QString Version();
    static QString Guid();
    OtherEntryV1();
};

// Plain values around an entry and a list of entries; records are written in this order.
class OuterEntryV1 : public CommonDRELM::DataEntry
{
public:
    static QString Category();
    static QString Version();
    static QString Guid();
    OuterEntryV1();
};

// An entry type with its own display, search and format functions.
class WidgetEntryV1 : public CommonDRELM::DataEntry
{
public:
    using ReaderPtr = std::shared_ptr<const Shared::GuiContexts::ReaderInterface>;

    static QString Category();
    static QString Version();
    static QString Guid();
    WidgetEntryV1();

    static CommonDRELM::DataEntryDisplayWidget *
    CreateEntryDisplayWidget(const ReaderPtr &reader, const CommonDRELM::DataEntryConstPtr &entry,
                             const QString &text, QWidget *parent);
    static CommonDRELM::DataEntryPropertyDisplayWidget *
    CreatePropertyDisplayWidget(const ReaderPtr &reader,
                                const CommonDRELM::DataEntryConstPtr &entry, const QString &text,
                                const QString &name, const bool &flag, QWidget *parent);
    static CommonDRELM::DataEntryPropertyQueryWidget *
    CreateQueryWidget(const ReaderPtr &reader, const CommonDRELM::DataEntryConstPtr &entry,
                      const QString &first, const QString &second, const QStringList &path,
                      QWidget *parent);
    static bool QueryProperty(const CommonDRELM::DataEntryConstPtr &entry, const QString &name,
                              const QVariant &query);
    static QString FormatProperty(const CommonDRELM::DataEntryConstPtr &entry, const QString &name);

    // Calls of QueryProperty, for tests that count what a search evaluates.
    static int QueryCalls;
};

// Curves as the series providers read them: doubles, integer and real points.
class SeriesEntryV1 : public CommonDRELM::DataEntry
{
public:
    static QString Category();
    static QString Version();
    static QString Guid();
    SeriesEntryV1();
};

using InnerEntryV1Ptr = std::shared_ptr<InnerEntryV1>;
using InnerEntryV1ConstPtr = std::shared_ptr<const InnerEntryV1>;
using OtherEntryV1Ptr = std::shared_ptr<OtherEntryV1>;
using OtherEntryV1ConstPtr = std::shared_ptr<const OtherEntryV1>;
using OuterEntryV1Ptr = std::shared_ptr<OuterEntryV1>;
using OuterEntryV1ConstPtr = std::shared_ptr<const OuterEntryV1>;
using WidgetEntryV1Ptr = std::shared_ptr<WidgetEntryV1>;
using WidgetEntryV1ConstPtr = std::shared_ptr<const WidgetEntryV1>;
using SeriesEntryV1Ptr = std::shared_ptr<SeriesEntryV1>;
using SeriesEntryV1ConstPtr = std::shared_ptr<const SeriesEntryV1>;

// An inner entry with values other than its defaults.
InnerEntryV1 MakeInner(const QString &label, double value);
// An outer entry with every value other than its default.
OuterEntryV1 MakeOuter();

} // namespace TrastorTests

Q_DECLARE_METATYPE(TrastorTests::InnerEntryV1)
Q_DECLARE_METATYPE(TrastorTests::InnerEntryV1Ptr)
Q_DECLARE_METATYPE(TrastorTests::InnerEntryV1ConstPtr)
Q_DECLARE_METATYPE(TrastorTests::OtherEntryV1)
Q_DECLARE_METATYPE(TrastorTests::OtherEntryV1Ptr)
Q_DECLARE_METATYPE(TrastorTests::OtherEntryV1ConstPtr)
Q_DECLARE_METATYPE(TrastorTests::OuterEntryV1)
Q_DECLARE_METATYPE(TrastorTests::OuterEntryV1Ptr)
Q_DECLARE_METATYPE(TrastorTests::OuterEntryV1ConstPtr)
Q_DECLARE_METATYPE(TrastorTests::WidgetEntryV1)
Q_DECLARE_METATYPE(TrastorTests::WidgetEntryV1Ptr)
Q_DECLARE_METATYPE(TrastorTests::WidgetEntryV1ConstPtr)
Q_DECLARE_METATYPE(TrastorTests::SeriesEntryV1)
Q_DECLARE_METATYPE(TrastorTests::SeriesEntryV1Ptr)
Q_DECLARE_METATYPE(TrastorTests::SeriesEntryV1ConstPtr)
