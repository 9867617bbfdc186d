#pragma once

#include <CommonDRELM/Protocols/ProtocolMessageResponse.h>

#include <Shared/Helpers/Helpers.h>

#include <QJsonDocument>
#include <QJsonObject>
#include <QVariant>

#include <cstring>

namespace Measurement::StepTypes::utils {

// The answer inside a message attribute's value, unwrapped when it is marked as response.
inline QVariant ProtocolAnswerValue(const QVariant &value)
{
    return value.userType() == CommonDRELM::Protocols::ProtocolMessageResponse::MetaTypeId()
               ? value.value<CommonDRELM::Protocols::ProtocolMessageResponse>().response
               : value;
}

// The object of an answer that the device protocol wrote into a message attribute (JSON text or
// document, marked as response or not); empty for anything else.
inline QJsonObject ProtocolAnswerObject(const QVariant &value)
{
    const QVariant inner = ProtocolAnswerValue(value);
    if (inner.userType() == QMetaType::QJsonObject)
        return inner.toJsonObject();
    return Shared::ConvertVariantToJsonDocument(inner).object();
}

// The objects of one message's answers in turn, for a caller that hears every answer (a poll):
// an answer whose text is the one before but for the digits of its top-level time stamp is
// that answer's object with the new stamp, as parsing it would give; any other is parsed.
class ProtocolAnswerMemo
{
public:
    QJsonObject objectOf(const QVariant &value)
    {
        QString stamp;
        if (stampOnlyOf(value, stamp)) {
            m_object.insert(StampKey(), stamp);
            return m_object;
        }
        const QVariant inner = ProtocolAnswerValue(value);
        if (inner.userType() != QMetaType::QString) {
            m_stampBegin = -1;
            return ProtocolAnswerObject(value);
        }
        m_object = ProtocolAnswerObject(value);
        m_text = inner.toString();
        findStamp();
        return m_object;
    }

    // True when the answer is the one before but for the digits of its top-level time stamp:
    // stamp takes them, and the answer counts as read (the next one is compared with it). False,
    // with nothing read, for any other; objectOf then reads it.
    bool stampOnlyOf(const QVariant &value, QString &stamp)
    {
        if (m_stampBegin < 0)
            return false;
        const QVariant inner = ProtocolAnswerValue(value);
        if (inner.userType() != QMetaType::QString)
            return false;
        const QString text = inner.toString();
        if (text.size() != m_text.size() || !sameButStamp(text))
            return false;
        stamp = QString(text.constData() + m_stampBegin, m_stampEnd - m_stampBegin);
        // The object keeps its earlier stamp: objectOf puts the next one in before handing it out.
        m_text = text;
        return true;
    }

    static QString StampKey() { return QStringLiteral("timestamp"); }

private:
    static bool IsDigits(const QChar *begin, const QChar *end)
    {
        for (const QChar *c = begin; c != end; ++c) {
            if (c->unicode() < '0' || c->unicode() > '9')
                return false;
        }
        return true;
    }

    bool sameButStamp(const QString &text) const
    {
        const QChar *next = text.constData();
        const QChar *last = m_text.constData();
        const auto bytes = [](int count) { return size_t(count) * sizeof(QChar); };
        return std::memcmp(next, last, bytes(m_stampBegin)) == 0 &&
               std::memcmp(next + m_stampEnd, last + m_stampEnd, bytes(text.size() - m_stampEnd)) ==
                   0 &&
               IsDigits(next + m_stampBegin, next + m_stampEnd);
    }

    // The stamp's digits in the text: the value of the only "timestamp" member the text names,
    // which the object holds at its top level.
    void findStamp()
    {
        m_stampBegin = -1;
        const QString member = QStringLiteral("\"timestamp\":\"");
        const int at = m_text.indexOf(member);
        if (at < 0 || m_text.indexOf(member, at + 1) >= 0)
            return;
        const int begin = at + member.size();
        const int end = m_text.indexOf(QLatin1Char('"'), begin);
        if (end <= begin || !IsDigits(m_text.constData() + begin, m_text.constData() + end) ||
            m_object.value(StampKey()).toString() != m_text.mid(begin, end - begin))
            return;
        m_stampBegin = begin;
        m_stampEnd = end;
    }

    QString m_text;
    QJsonObject m_object;
    // The stamp's digits in m_text, [m_stampBegin, m_stampEnd); -1: none.
    int m_stampBegin = -1;
    int m_stampEnd = -1;
};

} // namespace Measurement::StepTypes::utils
