// Fills a learning record with a week of made-up play for two children, Mia and Leo, so the
// Progress page can be looked at with something on it:
//   zorbel-fill-record FOLDER [DAYS]
// FOLDER is the game's data folder (where "LearningRecord.sqlite" lies); the attempts are
// added to whatever it holds. The same seed every run, so two looks see the same figures.

#include "LearningRecord.h"

#include <QCoreApplication>
#include <QDateTime>
#include <QRandomGenerator>
#include <QTextStream>

int main(int argc, char *argv[])
{
    QCoreApplication app(argc, argv);
    const QStringList args = app.arguments();
    if (args.size() < 2) {
        QTextStream(stderr) << "usage: zorbel-fill-record FOLDER [DAYS]" << Qt::endl;
        return 1;
    }
    const int days = args.size() > 2 ? qBound(1, args.at(2).toInt(), 365) : 7;
    LearningRecord record(args.at(1));
    if (!record.open()) {
        QTextStream(stderr) << record.notice() << Qt::endl;
        return 1;
    }
    const auto childCalled = [&record](const QString &name, const QString &picture) {
        if (const std::optional<Child> child = record.childNamed(name))
            return child->id;
        return record.addChild(name, picture).value_or(0);
    };
    struct Player
    {
        qint64 id;
        // How often a word goes wrong, in percent, and how long a day's play lasts.
        int missPercent;
        int wordsPerDay;
    };
    const Player players[] = {{childCalled(QStringLiteral("Mia"), QStringLiteral("cat")), 25, 30},
                              {childCalled(QStringLiteral("Leo"), QStringLiteral("fox")), 45, 18}};
    const QStringList words{"cat", "hat", "bat", "bed", "dog", "the", "and", "big", "pig", "sun", "run", "dad"};
    // The letters a child puts in the wrong place most: b and d, p and q, m and n.
    const auto confusedWith = [](QChar letter) {
        switch (letter.unicode()) {
        case 'b':
            return QLatin1Char('d');
        case 'd':
            return QLatin1Char('b');
        case 'p':
            return QLatin1Char('q');
        case 'n':
            return QLatin1Char('m');
        default:
            return QLatin1Char('e');
        }
    };
    QRandomGenerator random(20260302);
    const QDate today = QDate::currentDate();
    int saved = 0;
    for (const Player &player : players) {
        for (int day = days - 1; day >= 0; --day) {
            // Some days there is no play at all.
            if (random.bounded(7) == 0)
                continue;
            QDateTime at(today.addDays(-day), QTime(16, 0).addSecs(random.bounded(3600)));
            const int count = player.wordsPerDay / 2 + random.bounded(player.wordsPerDay);
            for (int n = 0; n < count; ++n) {
                Attempt a;
                a.childId = player.id;
                a.word = words.at(random.bounded(words.size()));
                a.list = QStringLiteral("Grade 1");
                a.started = at;
                a.seconds = 6 + random.bounded(40) + random.bounded(10) / 10.0;
                if (int(random.bounded(100)) < player.missPercent) {
                    const int slot = 1 + random.bounded(a.word.size());
                    a.wrongLetters.append({confusedWith(a.word.at(slot - 1)), slot});
                }
                a.finished = random.bounded(20) != 0;
                a.firstTry = a.finished && a.wrongLetters.isEmpty();
                if (record.saveAttempt(a))
                    ++saved;
                at = at.addSecs(qint64(a.seconds) + 5);
            }
        }
    }
    QTextStream(stdout) << saved << " attempts added to " << record.filePath() << Qt::endl;
    return 0;
}
