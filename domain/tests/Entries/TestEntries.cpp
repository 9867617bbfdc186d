#include "Entries/TestEntries.h"

#include <CommonDRELM/DataEntryRegisterFactory.h>
#include <CommonDRELM/DataEntryTypeRegistration.h>

#include <QIcon>
#include <QPoint>

namespace TrastorTests {

QString InnerEntryV1::Category()
{
    return QStringLiteral("trastor_test_inner");
}

QString InnerEntryV1::Version()
{
    return QStringLiteral("v1");
}

QString InnerEntryV1::Guid()
{
    return QStringLiteral("{6c1f3f4e-2b0a-4a55-9a57-0c3e7f2f1a01}");
}

InnerEntryV1::InnerEntryV1()
    : DataEntry(Guid(),
                {{QStringLiteral("label"), QString(), true, QIcon(), QStringLiteral("Label")},
                 {QStringLiteral("value"), 0.0, false, QIcon(), QStringLiteral("Value")},
                 {QStringLiteral("samples"), QVector<double>(), false, QIcon(),
                  QStringLiteral("Samples")}})
{}

QString OtherEntryV1::Category()
{
    return QStringLiteral("trastor_test_other");
}

QString OtherEntryV1::Version()
{
    return QStringLiteral("v1");
}

QString OtherEntryV1::Guid()
{
    return QStringLiteral("{6c1f3f4e-2b0a-4a55-9a57-0c3e7f2f1a02}");
}

OtherEntryV1::OtherEntryV1()
    : DataEntry(Guid(),
                {{QStringLiteral("label"), QString(), true, QIcon(), QStringLiteral("Label")},
                 {QStringLiteral("value"), 0.0, false, QIcon(), QStringLiteral("Value")},
                 {QStringLiteral("samples"), QVector<double>(), false, QIcon(),
                  QStringLiteral("Samples")}})
{}

QString OuterEntryV1::Category()
{
    return QStringLiteral("trastor_test_outer");
}

QString OuterEntryV1::Version()
{
    return QStringLiteral("v1");
}

QString OuterEntryV1::Guid()
{
    return QStringLiteral("{6c1f3f4e-2b0a-4a55-9a57-0c3e7f2f1a03}");
}

OuterEntryV1::OuterEntryV1()
    : DataEntry(
          Guid(),
          {{QStringLiteral("title"), QString(), true, QIcon(), QStringLiteral("Title")},
           {QStringLiteral("inner"), InnerEntryV1(), false, QIcon(), QStringLiteral("Inner")},
           {QStringLiteral("count"), 0, true, QIcon(), QStringLiteral("Count")},
           {QStringLiteral("inners"), QList<InnerEntryV1>(), false, QIcon(),
            QStringLiteral("Inners")},
           {QStringLiteral("points"), QVector<QPointF>(), false, QIcon(), QStringLiteral("Points")},
           {QStringLiteral("bytes"), QList<uchar>(), false, QIcon(), QStringLiteral("Bytes")},
           {QStringLiteral("indices"), QVector<int>(), false, QIcon(), QStringLiteral("Indices")},
           {QStringLiteral("weights"), QList<double>(), false, QIcon(), QStringLiteral("Weights")},
           {QStringLiteral("closing"), QString(), false, QIcon(), QStringLiteral("Closing")}})
{}

QString WidgetEntryV1::Category()
{
    return QStringLiteral("trastor_test_widget");
}

QString WidgetEntryV1::Version()
{
    return QStringLiteral("v1");
}

QString WidgetEntryV1::Guid()
{
    return QStringLiteral("{6c1f3f4e-2b0a-4a55-9a57-0c3e7f2f1a04}");
}

WidgetEntryV1::WidgetEntryV1()
    : DataEntry(Guid(),
                {{QStringLiteral("name"), QString(), true, QIcon(), QStringLiteral("Name")}})
{}

CommonDRELM::DataEntryDisplayWidget *
WidgetEntryV1::CreateEntryDisplayWidget(const ReaderPtr &, const CommonDRELM::DataEntryConstPtr &,
                                        const QString &, QWidget *)
{
    return nullptr;
}

CommonDRELM::DataEntryPropertyDisplayWidget *
WidgetEntryV1::CreatePropertyDisplayWidget(const ReaderPtr &,
                                           const CommonDRELM::DataEntryConstPtr &, const QString &,
                                           const QString &, const bool &, QWidget *)
{
    return nullptr;
}

CommonDRELM::DataEntryPropertyQueryWidget *
WidgetEntryV1::CreateQueryWidget(const ReaderPtr &, const CommonDRELM::DataEntryConstPtr &,
                                 const QString &, const QString &, const QStringList &, QWidget *)
{
    return nullptr;
}

bool WidgetEntryV1::QueryProperty(const CommonDRELM::DataEntryConstPtr &entry, const QString &name,
                                  const QVariant &query)
{
    ++QueryCalls;
    return entry->get(name) == query;
}

int WidgetEntryV1::QueryCalls = 0;

QString WidgetEntryV1::FormatProperty(const CommonDRELM::DataEntryConstPtr &entry,
                                      const QString &name)
{
    return QStringLiteral("<%1>").arg(entry->get(name).toString());
}

InnerEntryV1 MakeInner(const QString &label, double value)
{
    InnerEntryV1 inner;
    inner.set(QStringLiteral("label"), label);
    inner.set(QStringLiteral("value"), value);
    inner.set(QStringLiteral("samples"), QVariant::fromValue(QVector<double>{value, -value, 0.5}));
    return inner;
}

OuterEntryV1 MakeOuter()
{
    OuterEntryV1 outer;
    outer.set(QStringLiteral("title"), QStringLiteral("cable run 7"));
    outer.set(QStringLiteral("inner"), QVariant::fromValue(MakeInner(QStringLiteral("core"), 2.5)));
    outer.set(QStringLiteral("count"), 42);
    outer.set(QStringLiteral("inners"),
              QVariant::fromValue(QList<InnerEntryV1>{MakeInner(QStringLiteral("joint a"), 1.0),
                                                      MakeInner(QStringLiteral("joint b"), 7.0)}));
    outer.set(QStringLiteral("points"),
              QVariant::fromValue(QVector<QPointF>{{0.0, 1.0}, {2.5, -3.0}}));
    outer.set(QStringLiteral("bytes"), QVariant::fromValue(QList<uchar>{0, 7, 255}));
    outer.set(QStringLiteral("indices"), QVariant::fromValue(QVector<int>{3, -1, 9}));
    outer.set(QStringLiteral("weights"), QVariant::fromValue(QList<double>{0.25, 4.0}));
    outer.set(QStringLiteral("closing"), QStringLiteral("end of entry"));
    return outer;
}

QString SeriesEntryV1::Category()
{
    return QStringLiteral("trastor_test_series");
}

QString SeriesEntryV1::Version()
{
    return QStringLiteral("v1");
}

QString SeriesEntryV1::Guid()
{
    return QStringLiteral("{6c1f3f4e-2b0a-4a55-9a57-0c3e7f2f1a05}");
}

SeriesEntryV1::SeriesEntryV1()
    : DataEntry(Guid(), {{QStringLiteral("y"), QVector<double>(), false, QIcon(), QString()},
                         {QStringLiteral("x"), QVector<double>(), false, QIcon(), QString()},
                         {QStringLiteral("points"), QVariant::fromValue(QVector<QPoint>()), false,
                          QIcon(), QString()},
                         {QStringLiteral("pointsf"), QVariant::fromValue(QVector<QPointF>()), false,
                          QIcon(), QString()},
                         {QStringLiteral("values"), QVector<double>(), false, QIcon(), QString()}})
{}

namespace {

[[maybe_unused]] const CommonDRELM::DataEntryTypeSelfRegistration<SeriesEntryV1>
    SeriesEntryRegistration;
[[maybe_unused]] const CommonDRELM::DataEntryTypeSelfRegistration<InnerEntryV1>
    InnerEntryRegistration;
[[maybe_unused]] const CommonDRELM::DataEntryTypeSelfRegistration<OtherEntryV1>
    OtherEntryRegistration;
[[maybe_unused]] const CommonDRELM::DataEntryTypeSelfRegistration<OuterEntryV1>
    OuterEntryRegistration;
[[maybe_unused]] const CommonDRELM::DataEntryRegisterSelfRegistration<WidgetEntryV1>
    WidgetEntryMakerRegistration;
[[maybe_unused]] const CommonDRELM::DataEntryTypeSelfRegistration<WidgetEntryV1>
    WidgetEntryRegistration;

} // namespace
} // namespace TrastorTests
