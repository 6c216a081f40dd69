#pragma once

#include <QWidget>

class GameFont;
class QListWidget;
class QStackedWidget;

// One window for everything an adult does: a list of pages on the left, the chosen page
// beside it. Each part of the game that has something for adults adds its page with one
// call; the list follows the order of the calls.
class GrownUpsWindow : public QWidget
{
    Q_OBJECT
public:
    explicit GrownUpsWindow(GameFont &font, QWidget *parent = nullptr);

    // Adds the page under its name at the end of the list and takes it over; returns its
    // index. The first page added is the one shown first.
    int addPage(const QString &name, QWidget *page);

    int pageCount() const;
    QString pageName(int index) const;
    QWidget *page(int index) const;
    int currentIndex() const;
    void setCurrentIndex(int index);

    QListWidget *pageList() const { return m_list; }

private:
    QListWidget *m_list = nullptr;
    QStackedWidget *m_pages = nullptr;
};
