#include "LibraryLoader.h"

#include <QDir>
#include <QLibraryInfo>
#include <QScopeGuard>
#include <QTest>

namespace {

using Function = void (*)();

// Named so that no library has it.
constexpr char Missing[] = "zorbelNoSuchFunction";

} // namespace

// What the callers' own tests cannot reach: a system library that is missing or lacks one
// function (their names are fixed and present on every machine that runs the tests), and
// a module without its entry point.
class LibraryLoaderTest : public QObject
{
    Q_OBJECT

private Q_SLOTS:
    void systemLibraryShouldHaveAllOnlyWhenEveryFunctionIsFound_data()
    {
        QTest::addColumn<QByteArray>("library");
        QTest::addColumn<QByteArrayList>("functions");
        QTest::addColumn<bool>("hasAll");
        QTest::newRow("all-found") << QByteArray("libm.so.6") << QByteArrayList{"cos", "sin"} << true;
        // The functions after a missing one are still found; the set is not whole.
        QTest::newRow("one-missing") << QByteArray("libm.so.6") << QByteArrayList{"cos", Missing, "sin"} << false;
        // The program itself has malloc: a library that did not load must not hand it out.
        QTest::newRow("missing-library") << QByteArray("libzorbel-missing.so.0") << QByteArrayList{"malloc"} << false;
        QTest::newRow("missing-library-nothing-asked")
            << QByteArray("libzorbel-missing.so.0") << QByteArrayList{} << false;
    }
    void systemLibraryShouldHaveAllOnlyWhenEveryFunctionIsFound()
    {
        QFETCH(QByteArray, library);
        QFETCH(QByteArrayList, functions);
        QFETCH(bool, hasAll);
        LibraryLoader::SystemLibrary loaded(library.constData());
        const bool present = !library.contains("missing");
        for (const QByteArray &name : functions) {
            Function function = nullptr;
            loaded.resolve(function, name.constData());
            QCOMPARE(function != nullptr, present && name != Missing);
        }
        QCOMPARE(loaded.hasAll(), hasAll);
    }

    void moduleEntryShouldBeFoundOrSayWhyNot_data()
    {
        QTest::addColumn<QString>("folder");
        QTest::addColumn<QByteArray>("file");
        QTest::addColumn<QByteArray>("entry");
        QTest::addColumn<bool>("found");
        // What the problem names when the entry is not found.
        QTest::addColumn<QString>("named");
        const QString modules = QStringLiteral(ZORBEL_MODULE_DIR);
        QTest::newRow("found") << modules << QByteArray("handover") << QByteArray("zorbelCreateHandOverTransport")
                               << true << QString();
        QTest::newRow("missing-entry") << modules << QByteArray("handover") << QByteArray(Missing) << false
                                       << QStringLiteral("has no entry point %1").arg(QLatin1String(Missing));
        QTest::newRow("missing-file") << modules << QByteArray("zorbel-missing") << QByteArray("zorbelCreate") << false
                                      << QStringLiteral("zorbel-missing");
        // Qt's own library, found in its folder; with no folder it would be found in the
        // working folder, which the test makes that same folder.
        const QString qtFolder = QLibraryInfo::path(QLibraryInfo::LibrariesPath);
        QTest::newRow("qt-in-its-folder")
            << qtFolder << QByteArray("libQt6Core") << QByteArray("qVersion") << true << QString();
        QTest::newRow("no-folder") << QString() << QByteArray("libQt6Core") << QByteArray("qVersion") << false
                                   << QStringLiteral("no module folder");
    }
    void moduleEntryShouldBeFoundOrSayWhyNot()
    {
        QFETCH(QString, folder);
        QFETCH(QByteArray, file);
        QFETCH(QByteArray, entry);
        QFETCH(bool, found);
        QFETCH(QString, named);
        const QString working = QDir::currentPath();
        QVERIFY(QDir::setCurrent(QLibraryInfo::path(QLibraryInfo::LibrariesPath)));
        const auto back = qScopeGuard([&] { QDir::setCurrent(working); });
        QString problem;
        const auto address =
            LibraryLoader::moduleEntry<Function>(folder, file.constData(), entry.constData(), &problem);
        QCOMPARE(address != nullptr, found);
        // A problem exactly when there is no entry.
        QVERIFY2(problem.isEmpty() == found, qPrintable(problem));
        QVERIFY2(problem.contains(named), qPrintable(problem));
        // Asking without a place for the problem gives the same entry.
        QVERIFY(LibraryLoader::moduleEntry<Function>(folder, file.constData(), entry.constData()) == address);
    }
};

QTEST_APPLESS_MAIN(LibraryLoaderTest)
#include "tst_libraryloader.moc"
