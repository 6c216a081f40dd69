/*
 * Turns a list of attempts into three exports: CSV text with CRLF row ends, an indented JSON
 * array, and an indented JSON array of xAPI statements. Shared helpers format each value once, so
 * the three exports agree: isoTime for start times, secondsText for durations rounded to a tenth,
 * and verbOf for the xAPI verb. csvField escapes each CSV cell. Every export keeps the order of
 * the attempts it is given, and no state is kept between calls apart from the fixed namespace UUID
 * and the verb prefix.
 */
#include "ReportFormats.h"

#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>
#include <QStringList>
#include <QUrl>
#include <QUuid>

namespace ReportFormats {

namespace {

QString yesNo(bool value)
{
    return value ? QStringLiteral("yes") : QStringLiteral("no");
}

QString csvField(const QString &field)
{
    // A spreadsheet takes a cell starting with = + - or @ for a formula, which a child's
    // name or a family's name could smuggle in; the apostrophe makes it plain text.
    static const QString formulaStarts = QStringLiteral("=+-@");
    // For example, =SUM(A1) becomes '=SUM(A1) and stays unquoted, since it holds no special
    // character. The apostrophe is added before the quoting check, so it ends up inside any quotes
    // added below.
    const QString text = !field.isEmpty() && formulaStarts.contains(field.front()) ? QLatin1Char('\'') + field : field;
    static const QString special = QStringLiteral(",\"\r\n");
    for (QChar c : text) {
        if (special.contains(c)) {
            QString quoted = text;
            // One special character anywhere quotes the whole field: a "b", c becomes "a ""b"", c"
            // with outer quotes.
            quoted.replace(QLatin1Char('"'), QLatin1String("\"\""));
            return QLatin1Char('"') + quoted + QLatin1Char('"');
        }
    }
    return text;
}

QString percentEncoded(const QString &text)
{
    // Every byte except letters, digits and - . _ ~ is encoded, so "ice cream" becomes ice%20cream
    // and can sit inside a URN or a file URI.
    return QString::fromLatin1(QUrl::toPercentEncoding(text));
}

// The namespace of this program's statement ids, a fixed random UUID.
const QUuid StatementIds(QStringLiteral("{6b1f0a52-4f0e-4c4e-9d43-6f1c2b7e9a31}"));

const QString AdlVerbs = QStringLiteral("http://adlnet.gov/expapi/verbs/");

} // namespace

QString isoTime(const QDateTime &time)
{
    // offsetFromUtc is in seconds. The sign is written on its own and the hours and minutes come
    // from the absolute value, so -19800 gives 330 minutes and "-05:30". A zero offset gives
    // "+00:00", never "Z".
    const int offset = time.offsetFromUtc();
    const int minutes = std::abs(offset) / 60;
    return time.toString(QStringLiteral("yyyy-MM-ddTHH:mm:ss"))
           + QStringLiteral("%1%2:%3")
                 .arg(offset < 0 ? QLatin1Char('-') : QLatin1Char('+'))
                 .arg(minutes / 60, 2, 10, QLatin1Char('0'))
                 .arg(minutes % 60, 2, 10, QLatin1Char('0'));
}

QString secondsText(double seconds)
{
    // Negative durations are clamped to 0.0. For example, 12.34 gives "12.3".
    return QString::number(qMax(0.0, seconds), 'f', 1);
}

QString isoDuration(double seconds)
{
    return QStringLiteral("PT%1S").arg(secondsText(seconds));
}

QString verbOf(const Attempt &attempt)
{
    // Only a finished attempt that was right at the first try counts as passed, which matches the
    // success flag that xapi writes.
    if (attempt.finished)
        return attempt.firstTry ? QStringLiteral("passed") : QStringLiteral("completed");
    return attempt.wrongLetters.isEmpty() ? QStringLiteral("attempted") : QStringLiteral("failed");
}

QByteArray csv(const QList<Attempt> &attempts)
{
    QString out = QLatin1String(CsvHeader) + QLatin1String("\r\n");
    for (const Attempt &a : attempts) {
        // The order of these fields must match CsvHeader column for column.
        const QStringList fields{
            a.childName,
            a.word,
            a.list,
            isoTime(a.started),
            secondsText(a.seconds),
            yesNo(a.firstTry),
            WrongLetters::toText(a.wrongLetters),
            QString::number(a.hints),
            QString::number(a.replays),
            yesNo(a.finished),
        };
        QStringList quoted;
        for (const QString &field : fields)
            quoted.append(csvField(field));
        out += quoted.join(QLatin1Char(',')) + QLatin1String("\r\n");
    }
    return out.toUtf8();
}

QByteArray json(const QList<Attempt> &attempts)
{
    QJsonArray rows;
    for (const Attempt &a : attempts) {
        QJsonArray wrong;
        for (const WrongLetter &w : a.wrongLetters)
            wrong.append(QJsonObject{{QStringLiteral("letter"), QString(w.letter)}, {QStringLiteral("slot"), w.slot}});
        rows.append(QJsonObject{
            {QStringLiteral("child"), a.childName},
            {QStringLiteral("word"), a.word},
            {QStringLiteral("list"), a.list},
            {QStringLiteral("started"), isoTime(a.started)},
            {QStringLiteral("seconds"), secondsText(a.seconds).toDouble()},
            {QStringLiteral("first_try"), a.firstTry},
            {QStringLiteral("wrong_letters"), wrong},
            {QStringLiteral("hints"), a.hints},
            {QStringLiteral("replays"), a.replays},
            {QStringLiteral("finished"), a.finished},
        });
    }
    return QJsonDocument(rows).toJson(QJsonDocument::Indented);
}

QByteArray xapi(const QList<Attempt> &attempts, const QString &hostName)
{
    // This is built once for all statements. The host name is percent-encoded so that a name with
    // spaces or reserved characters still forms a valid URI.
    const QString homePage = QStringLiteral("file://%1/").arg(percentEncoded(hostName));
    QJsonArray statements;
    for (const Attempt &a : attempts) {
        const QString verb = verbOf(a);
        // An empty name gets a placeholder. The account name still comes from childId, which keeps
        // two unnamed children apart.
        const QString account = a.childName.isEmpty() ? QStringLiteral("unnamed player") : a.childName;
        const QJsonObject actor{
            {QStringLiteral("objectType"), QStringLiteral("Agent")},
            {QStringLiteral("name"), account},
            {QStringLiteral("account"),
             QJsonObject{{QStringLiteral("homePage"), homePage},
                         {QStringLiteral("name"), QStringLiteral("child-%1").arg(a.childId)}}},
        };
        const QJsonObject object{
            {QStringLiteral("objectType"), QStringLiteral("Activity")},
            {QStringLiteral("id"), QStringLiteral("urn:vantix-zorbel:word:%1").arg(percentEncoded(a.word))},
            {QStringLiteral("definition"),
             QJsonObject{{QStringLiteral("name"), QJsonObject{{QStringLiteral("en-US"), a.word}}},
                         {QStringLiteral("type"), QStringLiteral("http://adlnet.gov/expapi/activities/interaction")}}},
        };
        QJsonObject result{
            {QStringLiteral("success"), a.finished && a.firstTry},
            {QStringLiteral("completion"), a.finished},
            {QStringLiteral("duration"), isoDuration(a.seconds)},
        };
        // When no wrong letter was placed, response is left out rather than written empty.
        if (!a.wrongLetters.isEmpty())
            result.insert(QStringLiteral("response"), WrongLetters::toText(a.wrongLetters));
        const QJsonObject context{
            {QStringLiteral("contextActivities"),
             QJsonObject{
                 {QStringLiteral("grouping"),
                  QJsonArray{QJsonObject{
                      {QStringLiteral("objectType"), QStringLiteral("Activity")},
                      {QStringLiteral("id"), QStringLiteral("urn:vantix-zorbel:list:%1").arg(percentEncoded(a.list))},
                      {QStringLiteral("definition"),
                       QJsonObject{{QStringLiteral("name"), QJsonObject{{QStringLiteral("en-US"), a.list}}}}},
                  }}}}},
        };
        // The key joins the host name, the child id, the start time in milliseconds since the
        // epoch and the word. A version-5 UUID is a hash of the namespace and the key, so
        // exporting the same attempt again gives the same id.
        const QString key =
            QStringLiteral("%1/%2/%3/%4").arg(hostName).arg(a.childId).arg(a.started.toMSecsSinceEpoch()).arg(a.word);
        statements.append(QJsonObject{
            {QStringLiteral("id"), QUuid::createUuidV5(StatementIds, key).toString(QUuid::WithoutBraces)},
            {QStringLiteral("version"), QStringLiteral("1.0.3")},
            {QStringLiteral("actor"), actor},
            {QStringLiteral("verb"),
             QJsonObject{{QStringLiteral("id"), AdlVerbs + verb},
                         {QStringLiteral("display"), QJsonObject{{QStringLiteral("en-US"), verb}}}}},
            {QStringLiteral("object"), object},
            {QStringLiteral("result"), result},
            {QStringLiteral("context"), context},
            {QStringLiteral("timestamp"), isoTime(a.started)},
        });
    }
    return QJsonDocument(statements).toJson(QJsonDocument::Indented);
}

} // namespace ReportFormats
