/*
 * Shows a word family read from a shared file and adds it on request. The constructor reads the
 * file at once: a refused file leaves only the reason and a Close button, while a family that
 * reads fills the question and the word list. add hands the read family to
 * FamilySharing::importFamily, hides Add whatever the outcome, and on success keeps the name used
 * and emits familyAdded.
 */
#include "FamilyImportDialog.h"

#include "FamilySharing.h"

#include <QDialogButtonBox>
#include <QFileInfo>
#include <QLabel>
#include <QListWidget>
#include <QPushButton>
#include <QVBoxLayout>

FamilyImportDialog::FamilyImportDialog(DataLocations locations, const QString &path, QWidget *parent)
    : QDialog(parent)
    , m_locations(std::move(locations))
{
    setWindowTitle(QStringLiteral("Vantix Zorbel"));
    auto *layout = new QVBoxLayout(this);
    m_message = new QLabel(this);
    m_message->setWordWrap(true);
    // Plain text, so a family name or message from the file is shown as written and never read as
    // markup.
    m_message->setTextFormat(Qt::PlainText);
    layout->addWidget(m_message);
    m_words = new QListWidget(this);
    m_words->setAccessibleName(QStringLiteral("Words"));
    // The list only shows the words; there is nothing to pick.
    m_words->setSelectionMode(QAbstractItemView::NoSelection);
    layout->addWidget(m_words);
    auto *buttons = new QDialogButtonBox(this);
    m_add = buttons->addButton(QStringLiteral("Add"), QDialogButtonBox::AcceptRole);
    m_close = buttons->addButton(QDialogButtonBox::Cancel);
    layout->addWidget(buttons);
    connect(m_add, &QPushButton::clicked, this, &FamilyImportDialog::add);
    connect(m_close, &QPushButton::clicked, this, &QDialog::reject);

    const FamilyArchive::ReadResult read = FamilyArchive::readFile(path);
    const QString file = QFileInfo(path).fileName();
    if (!read.family) {
        m_message->setText(QStringLiteral("%1 cannot be added. %2").arg(file, read.problem));
        m_message->setProperty("problem", true);
        m_words->hide();
        m_add->hide();
        m_close->setText(QStringLiteral("Close"));
        return;
    }
    m_family = read.family;
    // One word gives "1 word", three give "3 words".
    const qsizetype count = m_family->words.size();
    m_message->setText(QStringLiteral("Add the word family \"%1\" with %2 %3?")
                           .arg(m_family->name)
                           .arg(count)
                           .arg(count == 1 ? QStringLiteral("word") : QStringLiteral("words")));
    for (const FamilyArchive::Word &word : std::as_const(m_family->words)) {
        // A word with a respelling reads as: cat (said as "kat").
        m_words->addItem(word.respelling.isEmpty()
                             ? word.word
                             : QStringLiteral("%1 (said as \"%2\")").arg(word.word, word.respelling));
    }
}

void FamilyImportDialog::add()
{
    // A refused file has no family, and its Add button is hidden.
    if (!m_family)
        return;
    QString name;
    const FamilyChange change = FamilySharing::importFamily(m_locations, *m_family, &name);
    // Hidden after one attempt, whether it worked or not, so the family cannot be added twice.
    m_add->hide();
    m_close->setText(QStringLiteral("Close"));
    if (!change.ok()) {
        m_message->setText(change.message);
        m_message->setProperty("problem", true);
        return;
    }
    m_addedName = name;
    QString text;
    // importFamily may add the family under another name when its own is taken; the message then
    // gives both.
    if (name != m_family->name)
        text = QStringLiteral("There is already a family called \"%1\", so this one is added as \"%2\". ")
                   .arg(m_family->name, name);
    text += QStringLiteral("Added \"%1\": choose it in Edit Playlist.").arg(name);
    m_message->setText(text);
    Q_EMIT familyAdded(name);
}
