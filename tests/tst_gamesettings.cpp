#include "Fixture.h"
#include "GameSettings.h"
#include "Unprivileged.h"

#include <QDir>
#include <QFile>
#include <QFileDevice>
#include <QTest>

namespace {

// The settings over a temporary folder: the user's file and two defaults, first to last.
struct Files
{
    Fixture fixture;
    const QString user = QStringLiteral("home/game/game.conf");
    const QString lab = QStringLiteral("lab/game/game.conf");
    const QString vendor = QStringLiteral("vendor/game/game.conf");
    GameSettings settings{fixture.path(user), {fixture.path(lab), fixture.path(vendor)}};
};

} // namespace

class GameSettingsTest : public QObject
{
    Q_OBJECT
private Q_SLOTS:
    void initTestCase()
    {
        // The program's own files are named from the environment as at a real start: set
        // before anything asks QSettings, which reads it once.
        QVERIFY(m_xdg.isValid());
        qputenv("XDG_CONFIG_HOME", QFile::encodeName(m_xdg.path(QStringLiteral("home"))));
        qputenv("XDG_CONFIG_DIRS", QFile::encodeName(m_xdg.path(QStringLiteral("lab")) + QLatin1Char(':')
                                                     + m_xdg.path(QStringLiteral("vendor"))));
    }

    // (user file, first default, second default) -> the setting; an empty text is a file
    // that is not there.
    void choiceShouldComeFromTheUserThenTheFirstDefaultThatSetsIt_data()
    {
        QTest::addColumn<QByteArray>("user");
        QTest::addColumn<QByteArray>("lab");
        QTest::addColumn<QByteArray>("vendor");
        QTest::addColumn<bool>("on");
        const QByteArray none;
        const QByteArray on = "[input]\nsayLetters=true\n";
        const QByteArray off = "[input]\nsayLetters=false\n";
        QTest::newRow("nothing-anywhere") << none << none << none << false;
        QTest::newRow("user-on") << on << none << none << true;
        QTest::newRow("lab-default") << none << on << none << true;
        QTest::newRow("second-default") << none << none << on << true;
        QTest::newRow("first-default-wins") << none << off << on << false;
        QTest::newRow("user-off-over-default-on") << off << on << on << false;
        QTest::newRow("user-file-without-the-key") << QByteArray("[input]\ntapToPlace=false\n") << on << off << true;
        QTest::newRow("other-spellings") << QByteArray("[input]\nsayLetters=Yes\n") << off << off << true;
        QTest::newRow("number-one") << QByteArray("[input]\nsayLetters=1\n") << off << off << true;
        QTest::newRow("garbled-value-is-no-choice") << QByteArray("[input]\nsayLetters=maybe\n") << on << off << true;
        QTest::newRow("garbled-value-is-not-on") << QByteArray("[input]\nsayLetters=maybe\n") << none << none << false;
        QTest::newRow("binary-junk") << QByteArray("\x00\xff[[\x01=\n\xfe", 9) << on << none << true;
        QTest::newRow("empty-user-file") << QByteArray("\n") << on << none << true;
        QTest::newRow("key-outside-its-group") << QByteArray("sayLetters=true\n") << none << none << false;
    }
    void choiceShouldComeFromTheUserThenTheFirstDefaultThatSetsIt()
    {
        QFETCH(QByteArray, user);
        QFETCH(QByteArray, lab);
        QFETCH(QByteArray, vendor);
        QFETCH(bool, on);
        Files files;
        for (const auto &[path, text] : {std::pair{files.user, user}, {files.lab, lab}, {files.vendor, vendor}}) {
            if (!text.isEmpty())
                files.fixture.writeFile(path, text);
        }
        QCOMPARE(files.settings.sayLetters(), on);
        // The other setting is read from the same files, on its own.
        QCOMPARE(files.settings.tapToPlace(), false);
    }

    // The program's files: the user's under XDG_CONFIG_HOME, the defaults in each
    // XDG_CONFIG_DIRS folder in order, each as "<name>/<name>.conf".
    void programFilesShouldFollowTheXdgFolders()
    {
        const QString name = QCoreApplication::applicationName();
        const QString file = QLatin1Char('/') + name + QLatin1Char('/') + name + QStringLiteral(".conf");
        const GameSettings settings;
        QCOMPARE(settings.userFile(), m_xdg.path(QStringLiteral("home") + file));
        QVERIFY(settings.defaultFiles().size() >= 2);
        QCOMPARE(settings.defaultFiles()[0], m_xdg.path(QStringLiteral("lab") + file));
        QCOMPARE(settings.defaultFiles()[1], m_xdg.path(QStringLiteral("vendor") + file));

        // An administrator's default in the second folder reaches a user who has not
        // chosen; the user's own choice then wins, and the default is left as it was.
        m_xdg.writeFile(QStringLiteral("vendor") + file, "[input]\ntapToPlace=true\n");
        QVERIFY(GameSettings().tapToPlace());
        QVERIFY(GameSettings().set(GameSettings::TapToPlace, false));
        QVERIFY(!GameSettings().tapToPlace());
        QCOMPARE(m_xdg.readFile(QStringLiteral("vendor") + file), QByteArray("[input]\ntapToPlace=true\n"));
    }

    void setShouldWriteTheUserFileAndKeepItsOtherLines()
    {
        Files files;
        QVERIFY(files.settings.set(GameSettings::SayLetters, true));
        QVERIFY(files.settings.sayLetters());
        QVERIFY(files.settings.set(GameSettings::TapToPlace, true));
        QVERIFY(files.settings.set(GameSettings::SayLetters, false));
        QVERIFY(!files.settings.sayLetters());
        QVERIFY(files.settings.tapToPlace());

        files.fixture.writeFile(files.user, "[input]\ntapToPlace=true\n[other]\nkept=7\n");
        QVERIFY(files.settings.set(GameSettings::SayLetters, true));
        const QByteArray after = files.fixture.readFile(files.user);
        QVERIFY2(after.contains("kept=7"), after.constData());
        QVERIFY(files.settings.tapToPlace());
        QVERIFY(files.settings.sayLetters());
    }

    // What stands where the file should go: the setting stays, a sentence says why, and
    // nothing in the way is touched.
    void setShouldRefuseWhatItCannotWrite_data()
    {
        QTest::addColumn<QString>("obstacle");
        QTest::newRow("folder-in-the-files-place") << QStringLiteral("folder");
        QTest::newRow("file-in-the-folders-place") << QStringLiteral("file-as-folder");
        QTest::newRow("read-only-folder") << QStringLiteral("read-only");
    }
    void setShouldRefuseWhatItCannotWrite()
    {
        QFETCH(QString, obstacle);
        if (obstacle == QLatin1String("read-only"))
            RUN_AS_UNPRIVILEGED_WHEN_ROOT();
        Files files;
        const QString folder = QStringLiteral("home/game");
        if (obstacle == QLatin1String("folder")) {
            files.fixture.makeFolder(files.user);
        } else if (obstacle == QLatin1String("file-as-folder")) {
            files.fixture.writeFile(folder, "not a folder");
        } else {
            files.fixture.writeFile(files.user, "[input]\nsayLetters=false\n");
            QVERIFY(QFile::setPermissions(files.fixture.path(files.user), QFileDevice::ReadOwner));
            QVERIFY(QFile::setPermissions(files.fixture.path(folder), QFileDevice::ReadOwner | QFileDevice::ExeOwner));
        }
        QString error;
        QVERIFY(!files.settings.set(GameSettings::SayLetters, true, &error));
        QVERIFY2(error.contains(QStringLiteral("could not be saved")), qPrintable(error));
        QVERIFY2(error.contains(files.settings.userFile()), qPrintable(error));
        QVERIFY(!files.settings.sayLetters());
        if (obstacle == QLatin1String("file-as-folder"))
            QCOMPARE(files.fixture.readFile(folder), QByteArray("not a folder"));
        QFile::setPermissions(files.fixture.path(folder),
                              QFileDevice::ReadOwner | QFileDevice::WriteOwner | QFileDevice::ExeOwner);
    }

private:
    Fixture m_xdg;
};

QTEST_GUILESS_MAIN(GameSettingsTest)
#include "tst_gamesettings.moc"
