#pragma once

#include <CommonDRELM/DataEntry.h>
#include <CommonDRELM/Entries/Procedure/ProcedurePropertyNames.h>
#include <CommonDRELM/Export.h>

#include <QString>
#include <QVariant>
#include <QVector>

#include <memory>

namespace CommonDRELM::Entries::Procedure {

// A damped-AC test procedure: its name, the kind of its voltage levels ("absolute" or
// "relative") and its steps, a QVector<double> with one voltage level per shot in firing order
// (volts for "absolute", multiples of the cable's U0 for "relative").
class TRASTOR_EXPORT ProcedureV1 : public DataEntry
{
public:
    ProcedureV1();

    static QString Category();
    static QString Guid();
    static QString Version();

    // The name's text; the value set may also be a name translated when it is shown.
    QString name() const;
    void setName(const QVariant &name) { setValue(ProcedurePropertyNames::Name, name); }
    QString type() const { return value(ProcedurePropertyNames::Type); }
    void setType(const QString &type) { setValue(ProcedurePropertyNames::Type, type); }
    QVector<double> steps() const { return value(ProcedurePropertyNames::Steps); }
    void setSteps(const QVector<double> &steps) { setValue(ProcedurePropertyNames::Steps, steps); }

    // The default card titled with the name and the type's key, as they are now.
    static DataEntryDisplayWidget *CreateEntryDisplayWidget(const ReaderPtr &reader,
                                                            const DataEntryConstPtr &entry,
                                                            const QString &text, QWidget *parent);
    // The type as a choice of the two kinds, the steps as a list in the unit of the type, any
    // other property as text.
    static DataEntryPropertyDisplayWidget *
    CreatePropertyDisplayWidget(const ReaderPtr &reader, const DataEntryConstPtr &entry,
                                const QString &text, const QString &propertyName,
                                const bool &readOnly, QWidget *parent);
    // The type searched as one of the two kinds; the defaults for the rest.
    static DataEntryPropertyQueryWidget *
    CreateQueryWidget(const ReaderPtr &reader, const DataEntryConstPtr &entry,
                      const QString &classification, const QString &name, const QStringList &path,
                      QWidget *parent);
    // The steps as numbers joined by single spaces ("0 0.5 1 1.1"); any other property as the
    // base formats it.
    static QString FormatProperty(const DataEntryConstPtr &entry, const QString &name);
    static bool QueryProperty(const DataEntryConstPtr &entry, const QString &name,
                              const QVariant &query);
};

using ProcedureV1Ptr = std::shared_ptr<ProcedureV1>;
using ProcedureV1ConstPtr = std::shared_ptr<const ProcedureV1>;

} // namespace CommonDRELM::Entries::Procedure

Q_DECLARE_METATYPE(CommonDRELM::Entries::Procedure::ProcedureV1)
Q_DECLARE_METATYPE(CommonDRELM::Entries::Procedure::ProcedureV1Ptr)
Q_DECLARE_METATYPE(CommonDRELM::Entries::Procedure::ProcedureV1ConstPtr)
