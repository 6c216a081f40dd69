#include "tst_zorbel_session.h"

class ZorbelPoolTest : public QObject
{
    Q_OBJECT
private Q_SLOTS:
    void poolWithoutAFinishableWordShouldOpenTheEmptyPanel_data()
    {
        QTest::addColumn<QStringList>("recordings");
        QTest::newRow("empty-pool") << QStringList();
        QTest::newRow("only-unfinishable") << QStringList{"Cat.mp3", "a.b.mp3", "I.mp3", "beautiful.mp3"};
    }

    void poolWithoutAFinishableWordShouldOpenTheEmptyPanel()
    {
        QFETCH(QStringList, recordings);
        Session session([&](const Fixture &fixture) {
            oneFamily(recordings)(fixture);
            fixture.makeFolder(QStringLiteral("ResourceFiles/MP3Files/at family"));
        });
        const QByteArray savedBefore = session.fixture.saved();
        Zorbel *zorbel = session.play();

        QVERIFY(zorbel->hasNoWord());
        QCOMPARE(zorbel->ListOfMP3.size(), recordings.size());
        QVERIFY(zorbel->EmptyPoolPanel->isVisible());
        QCOMPARE(TwipsPlace::left(zorbel->EmptyPoolPanel), 2040.0f);
        QCOMPARE(TwipsPlace::top(zorbel->EmptyPoolPanel), 2160.0f);
        QCOMPARE(zorbel->EmptyPoolPanel->pictureName(), QStringLiteral("empty_pool_panel"));
        QCOMPARE(zorbel->imgLetter.size(), 1);
        QVERIFY(!zorbel->imgLetter[0]->isVisible());
        QCOMPARE(zorbel->lblWordLetter.size(), 1);
        QVERIFY(!zorbel->lblWordLetter[0]->isVisible());
        for (int i = 0; i < Zorbel::HintPositions; ++i)
            QVERIFY(!zorbel->HintLBL[i]->isVisible());
        QVERIFY(!zorbel->HintButton->isVisible());
        QVERIFY(zorbel->ExitButton->isVisible());
        QVERIFY(session.commands->isEmpty());
        QCOMPARE(session.fixture.saved(), savedBefore);

        QTest::mouseClick(zorbel->ExitButton, Qt::LeftButton);
        QVERIFY(!session.screens->isLoaded(ScreenId::Zorbel));
        QVERIFY(session.screens->isVisible(ScreenId::Welcome));
        QVERIFY(session.commands->isEmpty());
    }

    void choiceShouldSkipWordsThatCannotBeFinished()
    {
        const QStringList recordings{"Cat.mp3", "a.b.mp3", "pig.mp3", "beautiful.mp3", "x1.mp3"};
        for (quint32 seed : {1u, 2u, 3u, 99u}) {
            Session session(oneFamily(recordings), seed);
            Zorbel *zorbel = session.play();
            QCOMPARE(zorbel->CorrectAnsLBL, QStringLiteral("pig"));
            QStringList pool = zorbel->ListOfMP3;
            pool.sort();
            QStringList all = recordings;
            all.sort();
            QCOMPARE(pool, all);
            QVERIFY(!zorbel->hasNoWord());
            QVERIFY(!zorbel->EmptyPoolPanel->isVisible());
        }
    }

    void exitAndCloseBoxShouldReturnToTheStartScreen()
    {
        Session session(oneFamily({QStringLiteral("cat.mp3")}));
        Zorbel *zorbel = session.play();
        zorbel->close();
        QVERIFY(!session.screens->isLoaded(ScreenId::Zorbel));
        QVERIFY(session.screens->isVisible(ScreenId::Welcome));
        QVERIFY(session.screens->isLoaded(ScreenId::MainMenu));

        zorbel = session.play();
        QTest::mouseClick(zorbel->ExitButton, Qt::LeftButton);
        QVERIFY(!session.screens->isLoaded(ScreenId::Zorbel));
        QVERIFY(session.screens->isVisible(ScreenId::Welcome));
    }
};

QTEST_MAIN(ZorbelPoolTest)
#include "tst_zorbel_pool.moc"
