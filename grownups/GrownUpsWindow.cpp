/*
 * Builds the grown-ups window from two widgets kept in step: a fixed-width list of page names on
 * the left and a stacked widget holding the pages beside it. Changing the list's current row is
 * what changes the shown page, through one signal connection. addPage appends to both at once, so
 * row i of the list and page i of the stack are always the same page. The getters rely on that
 * pairing and read names from the list and widgets from the stack.
 */
#include "GrownUpsWindow.h"

#include "GameFont.h"

#include <QHBoxLayout>
#include <QListWidget>
#include <QStackedWidget>

namespace {

// The game's colours: the sky blue of the screens, the list screen's light cyan and dark
// blue for the page list.
const char StyleSheet[] = R"(
GrownUpsWindow { background: qlineargradient(x1:0, y1:0, x2:0, y2:1, stop:0 #66afff, stop:1 #3d8ff0); }
QListWidget#pageList { font-family: "%1"; font-size: 16pt; font-weight: bold; background: rgb(128, 255, 255);
    color: rgb(0, 0, 192); border: 2px solid rgb(0, 0, 128); border-radius: 6px; padding: 4px; }
QListWidget#pageList::item { padding: 8px; }
QListWidget#pageList::item:selected { background: rgb(0, 0, 192); color: white; }
QListWidget#pageList:focus { border: 3px solid #c77700; }
)";

} // namespace

GrownUpsWindow::GrownUpsWindow(GameFont &font, QWidget *parent)
    : QWidget(parent)
{
    setWindowTitle(QStringLiteral("Vantix Zorbel: grown-ups"));
    // The sheet's %1 takes the game font's family, so the page list is lettered in the game's own
    // font.
    setStyleSheet(QString::fromUtf8(StyleSheet).arg(font.family()));
    // A plain QWidget subclass does not paint a style sheet background without this attribute, so
    // the gradient would not show.
    setAttribute(Qt::WA_StyledBackground);

    m_list = new QListWidget(this);
    m_list->setObjectName(QStringLiteral("pageList"));
    m_list->setAccessibleName(QStringLiteral("Pages"));
    m_list->setSelectionMode(QAbstractItemView::SingleSelection);
    m_list->setFixedWidth(220);
    m_pages = new QStackedWidget(this);

    auto *layout = new QHBoxLayout(this);
    layout->setContentsMargins(12, 12, 12, 12);
    layout->setSpacing(12);
    layout->addWidget(m_list);
    // Stretch factor 1 gives the page every pixel of width beyond the list's fixed 220.
    layout->addWidget(m_pages, 1);

    // The arrow keys move through the list and show each page as they go; Tab moves on
    // into the page.
    connect(m_list, &QListWidget::currentRowChanged, m_pages, &QStackedWidget::setCurrentIndex);
    setTabOrder(m_list, m_pages);
}

int GrownUpsWindow::addPage(const QString &name, QWidget *page)
{
    // The stack and the list grow together, so the index returned here is also the new item's row
    // in the list.
    const int index = m_pages->addWidget(page);
    auto *item = new QListWidgetItem(name, m_list);
    item->setData(Qt::AccessibleTextRole, name);
    // On the first page, selecting row 0 makes the list agree with the stack, which already shows
    // its first widget on its own.
    if (index == 0)
        m_list->setCurrentRow(0);
    return index;
}

int GrownUpsWindow::pageCount() const
{
    return m_pages->count();
}

QString GrownUpsWindow::pageName(int index) const
{
    const QListWidgetItem *item = m_list->item(index);
    return item ? item->text() : QString();
}

QWidget *GrownUpsWindow::page(int index) const
{
    return m_pages->widget(index);
}

int GrownUpsWindow::currentIndex() const
{
    return m_pages->currentIndex();
}

void GrownUpsWindow::setCurrentIndex(int index)
{
    // Out-of-range indexes are ignored. The page is changed through the list's row, so the
    // connection updates the stack and the two cannot drift apart.
    if (index >= 0 && index < pageCount())
        m_list->setCurrentRow(index);
}
