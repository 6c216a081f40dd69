/*
 * Checks RecordingIndex::find, which looks up a bare file name under a list of recording roots and
 * gives the full path of its first copy, or nothing. walkCount counts the walks. One walk serves
 * later lookups, and prepare can make that walk ahead of time. A name that is not found, or a path
 * that has gone, makes a lookup walk again, and a WalkNotice is called at the start and end of
 * each walk. The roots come from DataPaths and DataLocations over folders that a Fixture writes.
 */
#include "DataPaths.h"
#include "Fixture.h"
#include "RecordingLookup.h"

#include <QDir>
#include <QFile>
#include <QTest>

class RecordingLookupTest : public QObject
{
    Q_OBJECT
private Q_SLOTS:
    void lookupShouldFindTheFirstCopyAnywhereUnderTheRoot_data()
    {
        QTest::addColumn<QString>("name");
        QTest::addColumn<QString>("found"); // relative to the root, empty for not found
        QTest::newRow("top-level-folder") << "pig.mp3"
                                          << "ig family/pig.mp3";
        // The copies are in KDolch and in at family. KDolch wins because uppercase K sorts before
        // lowercase a.
        QTest::newRow("two-copies-first-in-name-order") << "cat.mp3"
                                                        << "KDolch/cat.mp3";
        QTest::newRow("sub-folder") << "deep.mp3"
                                    << "at family/more/deep.mp3";
        // x.mp3 lies both in at family and in at family/more; the file in the folder itself comes
        // before the one in its sub-folder.
        QTest::newRow("files-before-sub-folders") << "x.mp3"
                                                  << "at family/x.mp3";
        QTest::newRow("case-counts") << "PIG.mp3"
                                     << "";
        QTest::newRow("missing") << "nothing.mp3"
                                 << "";
        QTest::newRow("empty-name") << ""
                                    << "";
        // Only a bare file name matches, so a relative path, .. or a folder's name finds nothing.
        QTest::newRow("path-not-name") << "ig family/pig.mp3"
                                       << "";
        QTest::newRow("parent") << ".."
                                << "";
        QTest::newRow("folder-name") << "KDolch"
                                     << "";
    }
    void lookupShouldFindTheFirstCopyAnywhereUnderTheRoot()
    {
        QFETCH(QString, name);
        QFETCH(QString, found);
        Fixture fixture;
        fixture.writeSmallLibrary();
        fixture.addRecordings(QStringLiteral("at family/more"), {"deep.mp3", "x.mp3"});
        fixture.addRecordings(QStringLiteral("at family"), {"x.mp3"});
        // The root ends in a separator, which root + found relies on.
        const QString root = DataPaths::recordingsRoot(fixture.path(QStringLiteral("ResourceFiles")));
        RecordingIndex index;
        const std::optional<QString> path = index.find({root}, name);
        if (found.isEmpty()) {
            // On failure the message shows the path that was wrongly found.
            QVERIFY2(!path, qPrintable(path.value_or(QString())));
        } else {
            QVERIFY(path);
            QCOMPARE(*path, root + found);
        }
    }

    void lookupShouldFollowChangesMadeWhileTheGameRuns()
    {
        Fixture fixture;
        fixture.writeSmallLibrary();
        const QString root = DataPaths::recordingsRoot(fixture.path(QStringLiteral("ResourceFiles")));
        RecordingIndex index;
        QCOMPARE(index.find({root}, "pig.mp3").value(), root + "ig family/pig.mp3");
        QCOMPARE(index.find({root}, "hat.mp3").value(), root + "at family/hat.mp3");
        // Two lookups take one walk: the second is answered from the index.
        QCOMPARE(index.walkCount(), 1);

        fixture.addRecordings(QStringLiteral("new family"), {"new.mp3"});
        // A file added after the walk is still found, because a name missing from the index is
        // walked for again.
        QCOMPARE(index.find({root}, "new.mp3").value(), root + "new family/new.mp3");

        QVERIFY(QFile::rename(root + "ig family/pig.mp3", root + "KDolch/pig.mp3"));
        // After the rename the indexed path no longer exists, and the lookup gives the new one.
        QCOMPARE(index.find({root}, "pig.mp3").value(), root + "KDolch/pig.mp3");

        QVERIFY(QFile::remove(root + "KDolch/pig.mp3"));
        // Once the file is gone from every folder, nothing is found.
        QVERIFY(!index.find({root}, "pig.mp3"));

        // Another root is a different tree.
        Fixture other;
        other.addRecordings(QStringLiteral("f"), {"pig.mp3"});
        const QString otherRoot = DataPaths::recordingsRoot(other.path(QStringLiteral("ResourceFiles")));
        QCOMPARE(index.find({otherRoot}, "pig.mp3").value(), otherRoot + "f/pig.mp3");
    }

    void preparedIndexShouldAnswerTheFirstLookupWithoutAnotherWalk()
    {
        Fixture fixture;
        fixture.writeSmallLibrary();
        const QString root = DataPaths::recordingsRoot(fixture.path(QStringLiteral("ResourceFiles")));
        RecordingIndex index;
        index.prepare({root});
        // The second prepare on the same roots does not walk again.
        index.prepare({root});
        QCOMPARE(index.walkCount(), 1);
        QCOMPARE(index.find({root}, "pig.mp3").value(), root + "ig family/pig.mp3");
        QCOMPARE(index.walkCount(), 1);
        // Other roots are another tree: prepared again.
        Fixture other;
        other.addRecordings(QStringLiteral("f"), {"pig.mp3"});
        index.prepare({DataPaths::recordingsRoot(other.path(QStringLiteral("ResourceFiles")))});
        // walkCount keeps counting across roots, and the new roots take a second walk.
        QCOMPARE(index.walkCount(), 2);
    }

    // The notice brackets every walk a lookup makes, and a lookup answered from the index
    // gives none: the game shows its busy pointer through it.
    void walkNoticeShouldBracketEachWalkAndNothingElse()
    {
        Fixture fixture;
        fixture.writeSmallLibrary();
        const QString root = DataPaths::recordingsRoot(fixture.path(QStringLiteral("ResourceFiles")));
        RecordingIndex index;
        QStringList events;
        const RecordingIndex::WalkNotice notice{
            [&] { events << QStringLiteral("started after %1").arg(index.walkCount()); },
            [&] { events << QStringLiteral("finished after %1").arg(index.walkCount()); }};

        // The start callback sees the count before the walk adds to it and the end callback sees
        // it after, so the events read 0 then 1.
        QVERIFY(index.find({root}, "pig.mp3", notice));
        QCOMPARE(events, QStringList({"started after 0", "finished after 1"}));
        events.clear();
        QVERIFY(index.find({root}, "cat.mp3", notice));
        QVERIFY(events.isEmpty());
        // A name nowhere in the tree is walked for again, with its notice.
        QVERIFY(!index.find({root}, "nowhere.mp3", notice));
        QCOMPARE(events, QStringList({"started after 1", "finished after 2"}));

        // An index prepared ahead answers its first lookup without one.
        events.clear();
        RecordingIndex prepared;
        prepared.prepare({root});
        QVERIFY(prepared.find({root}, "pig.mp3", notice));
        QVERIFY(events.isEmpty());
    }

    void lookupShouldSearchTheShippedThenTheUsersRecordings()
    {
        Fixture fixture;
        fixture.writeSmallLibrary();
        fixture.writeFile(QStringLiteral("user/MP3Files/-zz (buzz)/buzz.mp3"), "ID3");
        fixture.writeFile(QStringLiteral("user/MP3Files/at family/cat.mp3"), "ID3");
        const DataLocations locations = fixture.installedLocations();
        const QStringList roots = locations.recordingRoots();
        // The shipped tree comes first and the user's second, and both end in a separator.
        QCOMPARE(roots, QStringList({fixture.path("ResourceFiles/MP3Files/"), fixture.path("user/MP3Files/")}));
        RecordingIndex index;
        QCOMPARE(index.find(roots, "buzz.mp3").value(), fixture.path("user/MP3Files/-zz (buzz)/buzz.mp3"));
        // The shipped copy of a name stands before the user's.
        QCOMPARE(index.find(roots, "cat.mp3").value(), fixture.path("ResourceFiles/MP3Files/KDolch/cat.mp3"));
        QCOMPARE(index.find(roots, "pig.mp3").value(), fixture.path("ResourceFiles/MP3Files/ig family/pig.mp3"));
        // One walk covers both roots for all three names.
        QCOMPARE(index.walkCount(), 1);

        // A user's recording removed while the game runs is looked for again, in both trees.
        QVERIFY(QFile::remove(fixture.path("user/MP3Files/-zz (buzz)/buzz.mp3")));
        // The indexed buzz.mp3 is gone, so the lookup walks both trees again as the second walk
        // and finds no other copy.
        QVERIFY(!index.find(roots, "buzz.mp3"));
        QCOMPARE(index.walkCount(), 2);
        QVERIFY(QFile::remove(fixture.path("ResourceFiles/MP3Files/KDolch/cat.mp3")));
        // With the KDolch copy gone, the next copy in order, in at family, is given.
        QCOMPARE(index.find(roots, "cat.mp3").value(), fixture.path("ResourceFiles/MP3Files/at family/cat.mp3"));

        // From a build folder both roots are one: it is searched once.
        QCOMPARE(fixture.locations().recordingRoots(),
                 QStringList{DataPaths::recordingsRoot(fixture.path(QStringLiteral("ResourceFiles")))});
    }

    void lookupShouldNotLoopOnLinkCycles()
    {
        Fixture fixture;
        fixture.addRecordings(QStringLiteral("a"), {"one.mp3"});
        const QString root = DataPaths::recordingsRoot(fixture.path(QStringLiteral("ResourceFiles")));
        // a/loop points back at a and a/up at the root, so a walk that followed folder links would
        // never end. The absent name below forces a full walk over them.
        QVERIFY(QFile::link(root + "a", root + "a/loop"));
        QVERIFY(QFile::link(root, root + "a/up"));
        QVERIFY(QFile::link(root + "a/one.mp3", root + "a/linked.mp3"));
        QVERIFY(QFile::link(root + "a/missing.mp3", root + "a/dangling.mp3"));
        RecordingIndex index;
        QVERIFY(!index.find({root}, "absent.mp3"));
        // A link to a file is found under the link's own path, not under its target's.
        QCOMPARE(index.find({root}, "linked.mp3").value(), root + "a/linked.mp3");
        // A link to a missing file is not found as a recording.
        QVERIFY(!index.find({root}, "dangling.mp3"));
        // A root that does not exist gives nothing rather than failing.
        QVERIFY(!index.find({fixture.path("no-such-root/")}, "one.mp3"));
    }
};

QTEST_APPLESS_MAIN(RecordingLookupTest)
#include "tst_recordinglookup.moc"
