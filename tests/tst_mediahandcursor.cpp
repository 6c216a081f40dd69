#include "HandCursor.h"

#include <QGuiApplication>
#include <QTest>

#include <memory>

// The hand pointer is handed out only where a pointer can be drawn: under a plain
// QCoreApplication (no window system, as for the terminal commands) there is none.
class HandCursorTest : public QObject
{
    Q_OBJECT
private Q_SLOTS:
    void pictureShouldBeAHandOnlyWithAGui_data()
    {
        QTest::addColumn<bool>("gui");
        QTest::newRow("core-application") << false;
        QTest::newRow("gui-application") << true;
    }
    void pictureShouldBeAHandOnlyWithAGui()
    {
        QFETCH(bool, gui);
        int argc = 1;
        char name[] = "tst_mediahandcursor";
        char *argv[] = {name, nullptr};
        qputenv("QT_QPA_PLATFORM", "offscreen");
        std::unique_ptr<QCoreApplication> app;
        if (gui)
            app = std::make_unique<QGuiApplication>(argc, argv);
        else
            app = std::make_unique<QCoreApplication>(argc, argv);

        const std::optional<QCursor> picture = HandCursor().Picture();
        QCOMPARE(picture.has_value(), gui);
        if (gui)
            QCOMPARE(picture->shape(), Qt::PointingHandCursor);
    }
};

QTEST_APPLESS_MAIN(HandCursorTest)
#include "tst_mediahandcursor.moc"
