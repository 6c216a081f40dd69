#pragma once

#include "LearningRecord.h"

#include <QList>
#include <QMessageBox>
#include <QPointer>
#include <QWidget>

#include <memory>
#include <optional>

class AnimalChooser;
class GameFont;
class PictureCache;
class QCheckBox;
class QLabel;
class QLineEdit;
class QListWidget;
class QPushButton;

// The Grown-ups page of the children: each has a name (1 to 20 characters) and an animal
// picture, since many cannot read their name yet. The adult adds a child, renames one,
// gives them another picture, turns "Tricky words come back" on or off for them, or
// forgets them (every word of theirs is deleted, after a question).
//
// The page keeps its own connection to the learning record, opened when the page is
// first shown. When the record cannot be kept, the page says why and changes nothing.
class ChildrenPage : public QWidget
{
    Q_OBJECT
public:
    ChildrenPage(const QString &recordFolder, PictureCache &pictures, GameFont &font, QWidget *parent = nullptr);
    ~ChildrenPage() override;

    // Reads the children again and shows them, keeping the selected one when it is still
    // there; shows the record's notice, if any.
    void refresh();

    // The text shown for a problem with a name ("Tricky" for the name "Tricky").
    static QString problemText(LearningRecord::NameProblem problem, const QString &name);

    QListWidget *childList() const { return m_list; }
    QLineEdit *nameField() const { return m_name; }
    AnimalChooser *pictureChooser() const { return m_pictures; }
    QPushButton *newButton() const { return m_new; }
    QPushButton *addButton() const { return m_add; }
    QPushButton *saveButton() const { return m_save; }
    QPushButton *forgetButton() const { return m_forget; }
    QCheckBox *trickyWordsBox() const { return m_tricky; }
    QLabel *message() const { return m_message; }
    // The question before a child is forgotten, while it is open.
    QMessageBox *confirmation() const { return m_confirmation; }

Q_SIGNALS:
    // A child was added, renamed, given a picture or a setting, or forgotten.
    void childrenChanged();

protected:
    void showEvent(QShowEvent *event) override;

private:
    void newChild();
    void addChild();
    void saveChild();
    void askToForget();
    void forget(qint64 id, const QString &name);
    void setTrickyWords(bool on);
    void selectionChanged();
    void showMessage(const QString &text, bool problem);
    std::optional<Child> selected() const;
    void select(qint64 id);

    std::unique_ptr<LearningRecord> m_record;
    PictureCache &m_pictureCache;
    QList<Child> m_children;
    QListWidget *m_list = nullptr;
    QLineEdit *m_name = nullptr;
    AnimalChooser *m_pictures = nullptr;
    QPushButton *m_new = nullptr;
    QPushButton *m_add = nullptr;
    QPushButton *m_save = nullptr;
    QPushButton *m_forget = nullptr;
    QCheckBox *m_tricky = nullptr;
    QLabel *m_notice = nullptr;
    QLabel *m_message = nullptr;
    QPointer<QMessageBox> m_confirmation;
    bool m_shown = false;
};
