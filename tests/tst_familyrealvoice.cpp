#include "FamilyMakerWindow.h"
#include "Fixture.h"
#include "GameFont.h"
#include "ListSelection.h"
#include "RecordingLookup.h"
#include "ResultLog.h"

#include <QDir>
#include <QFile>
#include <QLabel>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QSignalSpy>
#include <QTest>

#include <algorithm>

// The family window from end to end with the real voice and the real sound layer (SDL's
// dummy driver): what the adult makes is spoken in the shipped recordings' voice, plays
// through the game's own player, and is found by the list screen and the game. Label
// "voice": slow, and needs the voice packages that tools/install-deps.sh installs.
class FamilyRealVoiceTest : public QObject
{
    Q_OBJECT

private Q_SLOTS:
    void familyShouldBeSpokenInTheGamesVoiceAndPlay();
};

void FamilyRealVoiceTest::familyShouldBeSpokenInTheGamesVoiceAndPlay()
{
    const VoiceTools tools = VoiceTools::fromEnvironment();
    QVERIFY2(tools.speaker == VoiceTools::Speaker::FestivalHts && tools.isComplete(),
             qPrintable(VoiceTools::missingMessage()));
    Fixture fixture;
    fixture.writeSmallLibrary();
    // The pronunciation fixes come with the shipped data.
    QVERIFY(QFile::copy(QStringLiteral(ZORBEL_SOURCE_DIR "/ResourceFiles/Pronunciations.txt"),
                        fixture.path(QStringLiteral("ResourceFiles/Pronunciations.txt"))));
    const DataLocations locations = fixture.installedLocations();
    ResultLog sink;
    GameFont font;
    FamilyMakerWindow window(locations, tools, sink, font);
    window.show();
    window.nameEdit()->setText(QStringLiteral("Week 12"));
    // "the" and "read" take the pronunciation fixes the shipped recordings were made with.
    window.wordsEdit()->setPlainText(QStringLiteral("ship, The\nread"));
    QSignalSpy finished(&window.maker(), &FamilyMaker::recordingFinished);
    QTest::mouseClick(window.makeButton(), Qt::LeftButton);
    QVERIFY(finished.wait(180000));
    QCOMPARE(finished.first().first().value<WordRecorder::Outcome>(), WordRecorder::Outcome::Done);

    // Each recording opens and plays on the game's own sound layer.
    const QList<QPushButton *> listen = window.listenButtons();
    QCOMPARE(listen.size(), 3);
    for (QPushButton *button : listen) {
        const QString word = button->property("word").toString();
        sink.results.clear();
        QTest::mouseClick(button, Qt::LeftButton);
        const auto opened = std::find_if(sink.results.cbegin(), sink.results.cend(), [](const auto &sent) {
            return sent.first.startsWith(QLatin1String("open "));
        });
        QVERIFY2(opened != sink.results.cend() && opened->first.contains(word + QStringLiteral(".mp3\"")),
                 qPrintable(word));
        QCOMPARE(opened->second, 0);
        QCOMPARE(sink.resultOf(QStringLiteral("play ")), 0);
    }

    QTest::mouseClick(window.addButton(), Qt::LeftButton);
    QVERIFY2(!window.messageLabel()->property("problem").toBool(), qPrintable(window.messageLabel()->text()));
    const QString family = fixture.path(QStringLiteral("user/MP3Files/Week 12/"));
    QCOMPARE(QDir(family).entryList(QDir::AllEntries | QDir::Hidden | QDir::NoDotAndDotDot),
             QStringList({"read.mp3", "ship.mp3", "the.mp3"}));
    // The same voice as the shipped words: byte for byte.
    for (const auto &[made, shipped] :
         {std::pair{"the.mp3", "PREKDolch/the.mp3"}, std::pair{"read.mp3", "GRADE2Dolch/read.mp3"}}) {
        QFile mine(family + QLatin1String(made));
        QFile original(QStringLiteral(ZORBEL_SOURCE_DIR "/ResourceFiles/MP3Files/") + QLatin1String(shipped));
        QVERIFY(mine.open(QIODevice::ReadOnly) && original.open(QIODevice::ReadOnly));
        QVERIFY2(mine.readAll() == original.readAll(), made);
    }

    ListSelection list(locations);
    list.loadStep();
    QCOMPARE(list.UsingList.last().text, QStringLiteral("Week 12"));
    QCOMPARE(RecordingIndex().find(locations.recordingRoots(), QStringLiteral("ship.mp3")), family + "ship.mp3");
}

QTEST_MAIN(FamilyRealVoiceTest)
#include "tst_familyrealvoice.moc"
