/*
 * Builds the Grown-ups page for children: a list of the record's children beside a form with a
 * name field, a picture chooser, Add and Save buttons, the tricky-words box and a message line.
 * m_children is the page's copy of the record's children, rebuilt by refresh(), and the list's
 * rows index into it, so selected() turns the current row back into a Child. Each action calls the
 * record, then refresh() and showMessage(), and emits childrenChanged when it succeeds. Nothing is
 * read from the record until the page is first shown.
 */
#include "ChildrenPage.h"

#include "AnimalChooser.h"
#include "Artwork.h"
#include "GameFont.h"
#include "PictureCache.h"

#include <QCheckBox>
#include <QGridLayout>
#include <QGuiApplication>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QMessageBox>
#include <QPushButton>
#include <QSignalBlocker>
#include <QStyle>
#include <QToolButton>

namespace {

// The game's colours, as on the word-family page: the sky blue of the screens, the list's
// light cyan and dark blue, the banner's orange for what can be pressed, and a warm red
// for the one button that deletes.
const char StyleSheet[] = R"(
* { font-family: "%1"; font-size: 14pt; }
ChildrenPage { background: qlineargradient(x1:0, y1:0, x2:0, y2:1, stop:0 #66afff, stop:1 #3d8ff0); }
QLabel, QCheckBox { color: white; }
QLabel#title { font-size: 26pt; font-weight: bold; }
QLabel#notice { color: #fff8b0; font-weight: bold; }
QLabel#message { background: white; color: rgb(0, 0, 192); border: 2px solid #1b4ea6; border-radius: 8px; padding: 8px; }
QLabel#message[problem="true"] { color: #8a3a00; border-color: #c77700; }
QLineEdit { background: white; color: rgb(0, 0, 192); border: 2px solid #1b4ea6; border-radius: 6px; padding: 4px; }
QLineEdit:focus, QListWidget:focus { border: 3px solid #c77700; }
QListWidget { background: rgb(128, 255, 255); color: rgb(0, 0, 192); border: 2px solid rgb(0, 0, 128); border-radius: 6px; font-weight: bold; }
QListWidget::item { padding: 4px; }
QListWidget::item:selected { background: rgb(0, 0, 192); color: white; }
QToolButton#animal { background: white; border: 2px solid #1b4ea6; border-radius: 10px; padding: 2px; }
QToolButton#animal:checked { background: #aef58a; border: 4px solid #16601a; }
QToolButton#animal:focus { border: 4px solid #c77700; }
QCheckBox:focus { color: #fff8b0; }
QPushButton { background: #c77700; color: white; border: 2px solid #7a3300; border-radius: 10px; padding: 6px 18px; font-weight: bold; }
QPushButton:hover { background: #b65a00; }
QPushButton:focus { border: 3px solid #fff8b0; }
QPushButton:disabled { background: #d9c9b0; color: #8f806c; border-color: #b0a08a; }
QPushButton#forget { background: #b3261e; border-color: #6e120c; }
QPushButton#forget:disabled { background: #d9c9b0; color: #8f806c; border-color: #b0a08a; }
)";

constexpr QSize ListIconPixels{40, 40};

QLabel *label(const QString &text, QWidget *parent)
{
    auto *result = new QLabel(text, parent);
    result->setWordWrap(true);
    return result;
}

} // namespace

ChildrenPage::ChildrenPage(const QString &recordFolder, PictureCache &pictures, GameFont &font, QWidget *parent)
    : QWidget(parent)
    , m_record(std::make_unique<LearningRecord>(recordFolder))
    , m_pictureCache(pictures)
{
    // The style sheet's %1 is replaced with the game font's family, so every widget on the page
    // uses it.
    setStyleSheet(QString::fromUtf8(StyleSheet).arg(font.family()));
    // A plain QWidget subclass paints a style sheet background only with this attribute, so the
    // gradient needs it.
    setAttribute(Qt::WA_StyledBackground);

    auto *title = label(QStringLiteral("Children"), this);
    title->setObjectName(QStringLiteral("title"));
    m_notice = label(QString(), this);
    m_notice->setObjectName(QStringLiteral("notice"));
    m_notice->hide();

    m_list = new QListWidget(this);
    m_list->setAccessibleName(QStringLiteral("Children"));
    m_list->setSelectionMode(QAbstractItemView::SingleSelection);
    m_list->setIconSize(ListIconPixels);
    m_list->setMinimumWidth(240);
    m_list->setMinimumHeight(120);
    m_new = new QPushButton(QStringLiteral("New child"), this);

    m_name = new QLineEdit(this);
    m_name->setAccessibleName(QStringLiteral("Name"));
    m_name->setPlaceholderText(QStringLiteral("e.g. Sam"));
    m_pictures = new AnimalChooser(pictures, this);

    m_add = new QPushButton(QStringLiteral("Add as a new child"), this);
    m_save = new QPushButton(QStringLiteral("Save name and picture"), this);
    m_tricky = new QCheckBox(QStringLiteral("Tricky words come back"), this);
    auto *trickyHelp =
        label(QStringLiteral("Words this child found hard come back after 1, 2, 4, 7 or 14 days."), this);
    m_forget = new QPushButton(QStringLiteral("Forget this child…"), this);
    // The object name picks out the red QPushButton#forget rule of the style sheet.
    m_forget->setObjectName(QStringLiteral("forget"));
    m_message = label(QString(), this);
    m_message->setObjectName(QStringLiteral("message"));
    m_message->setAccessibleName(QStringLiteral("Message"));
    m_message->hide();

    auto *buttons = new QHBoxLayout;
    buttons->addWidget(m_add);
    buttons->addWidget(m_save);
    buttons->addStretch(1);
    // New and Forget act on the list, so they stand under it; what happened is said
    // beside them.
    auto *listButtons = new QVBoxLayout;
    listButtons->addWidget(m_new, 0, Qt::AlignLeft);
    listButtons->addWidget(m_forget, 0, Qt::AlignLeft);

    auto *form = new QGridLayout;
    form->setHorizontalSpacing(24);
    form->addWidget(label(QStringLiteral("Children"), this), 0, 0);
    // The list spans rows 1 to 6, and row 6 takes the spare height, so the list grows with the
    // page.
    form->addWidget(m_list, 1, 0, 6, 1);
    form->addLayout(listButtons, 7, 0);
    form->addWidget(label(QStringLiteral("Name (1 to 20 characters)"), this), 0, 1);
    form->addWidget(m_name, 1, 1);
    form->addWidget(label(QStringLiteral("Picture"), this), 2, 1);
    form->addWidget(m_pictures, 3, 1, Qt::AlignLeft);
    form->addLayout(buttons, 4, 1);
    form->addWidget(m_tricky, 5, 1);
    form->addWidget(trickyHelp, 6, 1, Qt::AlignTop);
    form->addWidget(m_message, 7, 1, Qt::AlignTop);
    form->setColumnStretch(1, 1);
    form->setRowStretch(6, 1);

    auto *layout = new QVBoxLayout(this);
    layout->setContentsMargins(28, 20, 28, 24);
    layout->setSpacing(12);
    layout->addWidget(title);
    layout->addWidget(label(QStringLiteral("Each child plays as themselves, so the game keeps their words apart. With "
                                           "two or more children, Play Game first asks who's playing."),
                            this));
    layout->addWidget(m_notice);
    layout->addLayout(form, 1);

    setTabOrder(m_list, m_new);
    setTabOrder(m_new, m_forget);
    setTabOrder(m_forget, m_name);
    // Tab enters the chooser at its first button and leaves from its last; constFirst and
    // constLast need the chooser to hold at least one button.
    setTabOrder(m_name, m_pictures->buttons().constFirst());
    setTabOrder(m_pictures->buttons().constLast(), m_add);
    setTabOrder(m_add, m_save);
    setTabOrder(m_save, m_tricky);

    connect(m_list, &QListWidget::currentRowChanged, this, &ChildrenPage::selectionChanged);
    connect(m_new, &QPushButton::clicked, this, &ChildrenPage::newChild);
    connect(m_add, &QPushButton::clicked, this, &ChildrenPage::addChild);
    connect(m_save, &QPushButton::clicked, this, &ChildrenPage::saveChild);
    connect(m_forget, &QPushButton::clicked, this, &ChildrenPage::askToForget);
    connect(m_tricky, &QCheckBox::toggled, this, &ChildrenPage::setTrickyWords);
    // With no row selected this disables Save, Forget and the tricky box and empties the form.
    selectionChanged();
}

ChildrenPage::~ChildrenPage() = default;

void ChildrenPage::showEvent(QShowEvent *event)
{
    QWidget::showEvent(event);
    // The record is opened when the adult first looks at the page, not when the window
    // is built.
    if (!m_shown) {
        m_shown = true;
        refresh();
    }
}

// Returns the adult-facing text for a problem, trimming the name first: a name of 23 characters
// once trimmed is reported as having 23.
QString ChildrenPage::problemText(LearningRecord::NameProblem problem, const QString &name)
{
    using enum LearningRecord::NameProblem;
    switch (problem) {
    case None:
        return QString();
    case Empty:
        return QStringLiteral("Type the child's name first.");
    case TooLong:
        return QStringLiteral("A name can have at most %1 characters; this one has %2.")
            .arg(LearningRecord::MaxNameLength)
            .arg(name.trimmed().size());
    case Taken:
        return QStringLiteral("There is already a child called %1. Give each child a name of their own.")
            .arg(name.trimmed());
    case UnknownPicture:
        return QStringLiteral("Choose a picture for the child.");
    case NotKept:
        return QStringLiteral("The learning record cannot be kept, so nothing was changed.");
    }
    // Reached only for a value outside the cases listed.
    return QString();
}

void ChildrenPage::refresh()
{
    // The selection is remembered by the child, not by the row, because rows can shift once the
    // list is rebuilt.
    const std::optional<Child> before = selected();
    m_children = m_record->children();
    {
        // Blocked so clearing and refilling does not run selectionChanged against a half-built
        // list.
        const QSignalBlocker blocker(m_list);
        m_list->clear();
        const qreal ratio = qApp->devicePixelRatio();
        for (const Child &child : std::as_const(m_children)) {
            auto *item = new QListWidgetItem(child.name, m_list);
            if (const Artwork *picture = Art::animal(child.picture))
                item->setIcon(QIcon(m_pictureCache.picture(QString::fromLatin1(picture->name), ListIconPixels, ratio)));
            item->setData(Qt::AccessibleTextRole, child.name);
        }
    }
    // select() does nothing when the child is gone, leaving no row current after clear().
    if (before)
        select(before->id);
    // Called again so the form matches even when no row was reselected and no signal fired.
    selectionChanged();

    const bool kept = m_record->status() == LearningRecord::Status::Kept;
    m_notice->setText(m_record->notice());
    m_notice->setVisible(!m_record->notice().isEmpty());
    for (QWidget *control :
         {static_cast<QWidget *>(m_add), static_cast<QWidget *>(m_name), static_cast<QWidget *>(m_pictures)})
        control->setEnabled(kept);
}

std::optional<Child> ChildrenPage::selected() const
{
    const int row = m_list->currentRow();
    // currentRow() is -1 with no selection; the bounds check also guards against a list and copy
    // out of step.
    if (row < 0 || row >= m_children.size())
        return std::nullopt;
    return m_children.at(row);
}

void ChildrenPage::select(qint64 id)
{
    for (int row = 0; row < m_children.size(); ++row) {
        if (m_children.at(row).id == id) {
            m_list->setCurrentRow(row);
            return;
        }
    }
}

void ChildrenPage::selectionChanged()
{
    const std::optional<Child> child = selected();
    m_save->setEnabled(child.has_value());
    m_forget->setEnabled(child.has_value());
    m_tricky->setEnabled(child.has_value());
    // Blocked so showing the child's setting does not run setTrickyWords and write it back.
    const QSignalBlocker blocker(m_tricky);
    m_tricky->setChecked(child && child->trickyWords);
    // A child's own name and picture, or an empty form for a new child.
    m_name->setText(child ? child->name : QString());
    m_pictures->choose(child ? child->picture : QString());
}

void ChildrenPage::newChild()
{
    // Clearing the row fires currentRowChanged, and selectionChanged empties the form for the new
    // child.
    m_list->setCurrentRow(-1);
    m_message->hide();
    m_name->setFocus(Qt::OtherFocusReason);
}

void ChildrenPage::showMessage(const QString &text, bool problem)
{
    m_message->setText(text);
    // The property drives the QLabel#message[problem="true"] rule of the style sheet.
    m_message->setProperty("problem", problem);
    // The property changes the look only once the style is applied again.
    m_message->style()->unpolish(m_message);
    m_message->style()->polish(m_message);
    m_message->setVisible(!text.isEmpty());
    // Screen readers get the same text as the label.
    m_message->setAccessibleDescription(text);
}

void ChildrenPage::addChild()
{
    const QString name = m_name->text();
    const QString picture = m_pictures->chosen();
    // The name's own problem comes first: it is the first thing on the form.
    LearningRecord::NameProblem problem = m_record->checkName(name);
    // A missing picture counts only once the name has passed its own check.
    if (problem == LearningRecord::NameProblem::None && picture.isEmpty())
        problem = LearningRecord::NameProblem::UnknownPicture;
    std::optional<qint64> id;
    if (problem == LearningRecord::NameProblem::None)
        id = m_record->addChild(name, picture, &problem);
    if (!id) {
        // What was typed stays, to be mended.
        showMessage(problemText(problem, name), true);
        if (problem == LearningRecord::NameProblem::NotKept)
            refresh();
        return;
    }
    refresh();
    // The new child is selected by id, since refresh() orders the rows.
    select(*id);
    showMessage(QStringLiteral("%1 was added.").arg(name.trimmed()), false);
    Q_EMIT childrenChanged();
}

void ChildrenPage::saveChild()
{
    const std::optional<Child> child = selected();
    if (!child)
        return;
    const QString name = m_name->text();
    // renameChild is called only when the trimmed text differs from the stored name.
    if (name.trimmed() != child->name) {
        const LearningRecord::NameProblem problem = m_record->renameChild(child->id, name);
        if (problem != LearningRecord::NameProblem::None) {
            showMessage(problemText(problem, name), true);
            return;
        }
    }
    const QString picture = m_pictures->chosen();
    // With no picture chosen, or the same one, the child keeps their picture and the record is not
    // asked.
    if (!picture.isEmpty() && picture != child->picture && !m_record->setPicture(child->id, picture)) {
        showMessage(problemText(LearningRecord::NameProblem::NotKept, name), true);
        refresh();
        return;
    }
    refresh();
    showMessage(QStringLiteral("%1 was saved.").arg(name.trimmed()), false);
    Q_EMIT childrenChanged();
}

void ChildrenPage::setTrickyWords(bool on)
{
    const std::optional<Child> child = selected();
    if (!child)
        return;
    // The setting is written as soon as the box is toggled; no Save is needed.
    if (!m_record->setTrickyWords(child->id, on)) {
        showMessage(problemText(LearningRecord::NameProblem::NotKept, child->name), true);
        refresh();
        return;
    }
    refresh();
    showMessage(on ? QStringLiteral("Tricky words come back for %1.").arg(child->name)
                   : QStringLiteral("%1's words are picked as before, all alike.").arg(child->name),
                false);
    Q_EMIT childrenChanged();
}

void ChildrenPage::askToForget()
{
    const std::optional<Child> child = selected();
    // m_confirmation is non-null while a question is open, so a second press opens no second one;
    // WA_DeleteOnClose later deletes it and the QPointer goes null.
    if (!child || m_confirmation)
        return;
    auto *question = new QMessageBox(QMessageBox::Warning, QStringLiteral("Forget this child"),
                                     QStringLiteral("Forget %1? Their name, picture and every word they played are "
                                                    "deleted from this computer. This cannot be undone.")
                                         .arg(child->name),
                                     QMessageBox::NoButton, this);
    QPushButton *forget = question->addButton(QStringLiteral("Forget %1").arg(child->name), QMessageBox::AcceptRole);
    QPushButton *keep = question->addButton(QStringLiteral("Keep"), QMessageBox::RejectRole);
    // Keeping is what a stray Enter does.
    question->setDefaultButton(keep);
    question->setEscapeButton(keep);
    question->setAttribute(Qt::WA_DeleteOnClose);
    m_confirmation = question;
    // The child is captured by value, so the id and name are those asked about even if the
    // selection changes while the question is open.
    connect(question, &QMessageBox::buttonClicked, this, [this, forget, child](QAbstractButton *clicked) {
        if (clicked == forget)
            this->forget(child->id, child->name);
    });
    // open() does not block: the answer arrives through buttonClicked, and Keep or Escape forgets
    // no one.
    question->open();
}

void ChildrenPage::forget(qint64 id, const QString &name)
{
    if (!m_record->forgetChild(id)) {
        showMessage(QStringLiteral("%1 could not be forgotten: the learning record cannot be changed.").arg(name),
                    true);
        refresh();
        return;
    }
    // Dropping the selection first means refresh() has no child to reselect and the form comes
    // back empty.
    m_list->setCurrentRow(-1);
    refresh();
    showMessage(QStringLiteral("%1 was forgotten, with every word they played.").arg(name), false);
    Q_EMIT childrenChanged();
}
