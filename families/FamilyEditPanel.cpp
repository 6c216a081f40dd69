/*
 * Shows one word family for editing: its name, its words with their respellings, and buttons to
 * rename, play, record again, remove, respell and add words. Each edit starts from unchanged(),
 * the family as read, alters one part and passes the result to FamilyEditor through startChange.
 * The editor reports progress through wordRecorded and the end through changeFinished, after which
 * the family is read again with showFamily and familyChanged is emitted. A respelling is tried
 * first: tried() plays the trial file and remembers it in m_tried, so that Keep can reuse that
 * recording. Each time a family is shown, its recordings are checked on a worker thread, and those
 * that do not play are marked in the list.
 */
#include "FamilyEditPanel.h"

#include "FamilyInput.h"
#include "RecordingCheck.h"

#include <QGridLayout>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QProgressBar>
#include <QPromise>
#include <QPushButton>
#include <QThreadPool>
#include <QVBoxLayout>

#include <memory>

namespace {

QLabel *label(const QString &text, QWidget *parent)
{
    // Every label wraps, so a long message or name makes the panel taller rather than wider.
    auto *result = new QLabel(text, parent);
    result->setWordWrap(true);
    return result;
}

QString recordingOf(const QString &folder, const QString &word)
{
    // The folder "/f" and the word "cat" give "/f/cat.mp3", the path both play() and the playback
    // check use.
    return folder + QLatin1Char('/') + word + QStringLiteral(".mp3");
}

} // namespace

// m_locations keeps a copy of the locations for FamilyEditor::read, while the editor is given the
// moved values.
FamilyEditPanel::FamilyEditPanel(DataLocations locations, VoiceTools tools, MediaCommandSink &sink, QWidget *parent)
    : QWidget(parent)
    , m_locations(locations)
    , m_editor(std::move(locations), std::move(tools))
    , m_player(sink)
{
    m_title = label(QString(), this);
    m_title->setObjectName(QStringLiteral("title"));
    m_name = new QLineEdit(this);
    // Up to 20 characters beyond MaxNameLength can be typed; the name itself is judged only when
    // the rename is started.
    m_name->setMaxLength(FamilyInput::MaxNameLength + 20);
    m_name->setAccessibleName(QStringLiteral("Family name"));
    m_rename = new QPushButton(QStringLiteral("Rename"), this);

    m_words = new QListWidget(this);
    m_words->setAccessibleName(QStringLiteral("Words of the family"));
    m_words->setSelectionMode(QAbstractItemView::SingleSelection);
    m_play = new QPushButton(QStringLiteral("▶ Play"), this);
    m_play->setObjectName(QStringLiteral("listen"));
    m_recordAgain = new QPushButton(QStringLiteral("Record again"), this);
    m_removeWord = new QPushButton(QStringLiteral("Remove word"), this);

    m_sayAs = new QLineEdit(this);
    m_sayAs->setPlaceholderText(QStringLiteral("e.g. reed"));
    m_sayAs->setAccessibleName(QStringLiteral("Say it as"));
    m_try = new QPushButton(QStringLiteral("Try it"), this);
    m_keep = new QPushButton(QStringLiteral("Keep"), this);

    m_newWords = new QLineEdit(this);
    m_newWords->setPlaceholderText(QStringLiteral("more words, separated by spaces"));
    m_newWords->setAccessibleName(QStringLiteral("New words"));
    m_addWords = new QPushButton(QStringLiteral("Add words"), this);

    m_progress = new QProgressBar(this);
    m_progress->setFormat(QStringLiteral("%v of %m words"));
    // While idle, a range of 0 to 1 with the value 0 and the text hidden keeps the bar empty;
    // startChange shows the "%v of %m words" text.
    m_progress->setRange(0, 1);
    m_progress->setValue(0);
    m_progress->setTextVisible(false);
    m_stop = new QPushButton(QStringLiteral("Stop"), this);
    m_message = label(QString(), this);
    m_message->setObjectName(QStringLiteral("message"));
    // The message stays hidden until showMessage first shows it.
    m_message->hide();

    auto *nameRow = new QHBoxLayout;
    nameRow->addWidget(m_name, 1);
    nameRow->addWidget(m_rename);

    auto *wordButtons = new QVBoxLayout;
    wordButtons->addWidget(m_play);
    wordButtons->addWidget(m_recordAgain);
    wordButtons->addWidget(m_removeWord);
    wordButtons->addSpacing(12);
    wordButtons->addWidget(label(QStringLiteral("Say it as"), this));
    wordButtons->addWidget(m_sayAs);
    auto *sayRow = new QHBoxLayout;
    sayRow->addWidget(m_try);
    sayRow->addWidget(m_keep);
    wordButtons->addLayout(sayRow);
    wordButtons->addStretch(1);

    auto *wordsRow = new QHBoxLayout;
    wordsRow->addWidget(m_words, 1);
    wordsRow->addLayout(wordButtons);

    auto *addRow = new QHBoxLayout;
    addRow->addWidget(m_newWords, 1);
    addRow->addWidget(m_addWords);

    auto *progressRow = new QHBoxLayout;
    progressRow->addWidget(m_progress, 1);
    progressRow->addWidget(m_stop);

    auto *layout = new QVBoxLayout(this);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->setSpacing(10);
    layout->addWidget(m_title);
    layout->addWidget(label(QStringLiteral("Name"), this));
    layout->addLayout(nameRow);
    layout->addWidget(label(QStringLiteral("Words"), this));
    layout->addLayout(wordsRow, 1);
    layout->addLayout(addRow);
    layout->addLayout(progressRow);
    layout->addWidget(m_message);

    connect(m_rename, &QPushButton::clicked, this, &FamilyEditPanel::rename);
    connect(m_name, &QLineEdit::returnPressed, this, &FamilyEditPanel::rename);
    // The name, "Say it as" and new-words fields each call updateButtons as they change, so
    // Rename, Keep and Add words switch on as soon as there is something to do.
    connect(m_name, &QLineEdit::textChanged, this, &FamilyEditPanel::updateButtons);
    connect(m_words, &QListWidget::itemSelectionChanged, this, &FamilyEditPanel::wordSelected);
    connect(m_words, &QListWidget::itemActivated, this, &FamilyEditPanel::play);
    connect(m_play, &QPushButton::clicked, this, &FamilyEditPanel::play);
    connect(m_recordAgain, &QPushButton::clicked, this, &FamilyEditPanel::recordAgain);
    connect(m_removeWord, &QPushButton::clicked, this, &FamilyEditPanel::removeWord);
    connect(m_sayAs, &QLineEdit::textChanged, this, &FamilyEditPanel::updateButtons);
    connect(m_sayAs, &QLineEdit::returnPressed, this, &FamilyEditPanel::tryRespelling);
    connect(m_try, &QPushButton::clicked, this, &FamilyEditPanel::tryRespelling);
    connect(m_keep, &QPushButton::clicked, this, &FamilyEditPanel::keepRespelling);
    connect(m_newWords, &QLineEdit::textChanged, this, &FamilyEditPanel::updateButtons);
    connect(m_newWords, &QLineEdit::returnPressed, this, &FamilyEditPanel::addWords);
    connect(m_addWords, &QPushButton::clicked, this, &FamilyEditPanel::addWords);
    // Stop goes straight to the editor, and the panel learns the end through changeFinished.
    connect(m_stop, &QPushButton::clicked, &m_editor, &FamilyEditor::cancel);
    // index counts from 0, so after the first of 3 words the bar reads "1 of 3".
    connect(&m_editor, &FamilyEditor::wordRecorded, this, [this](int index, int total, const QString &) {
        m_progress->setRange(0, total);
        m_progress->setValue(index + 1);
    });
    connect(&m_editor, &FamilyEditor::changeFinished, this, &FamilyEditPanel::changeFinished);
    connect(&m_editor, &FamilyEditor::tried, this, &FamilyEditPanel::tried);
    connect(&m_check, &QFutureWatcherBase::finished, this, &FamilyEditPanel::checkFinished);
    // With no family shown yet, every button starts disabled.
    updateButtons();
}

void FamilyEditPanel::showFamily(const QString &name)
{
    // Sound, message, trial, playback marks and the family are cleared first, so an empty name or
    // a failed read leaves an empty panel with every edit disabled.
    m_player.Stop_();
    m_message->hide();
    m_tried = {};
    m_unplayable.clear();
    m_family = {};
    if (!name.isEmpty()) {
        QString problem;
        if (std::optional<FamilyContent> family = FamilyEditor::read(m_locations, name, &problem))
            m_family = *family;
        else
            showMessage(problem, true);
    }
    m_title->setText(m_family.name);
    m_name->setText(m_family.name);
    m_sayAs->clear();
    m_newWords->clear();
    fillWords();
    // The missing-voice note is shown only for a family that was read; the buttons that need a
    // voice are already off.
    if (!m_editor.hasVoice() && !m_family.name.isEmpty())
        showMessage(
            VoiceTools::missingMessage() + QStringLiteral(" Renaming, listening and removing words still work."), true);
    // The check runs for every family shown, even an empty one, and its answer refills the list
    // later.
    startCheck();
}

void FamilyEditPanel::fillWords()
{
    // The chosen word is read before the list is cleared, and the blocked signals keep
    // wordSelected from resetting "Say it as" while the rows are rebuilt.
    const QString selected = selectedWord();
    const QSignalBlocker blocker(m_words);
    m_words->clear();
    for (const QString &word : std::as_const(m_family.words)) {
        QString text = word;
        if (const QString respelling = m_family.respellings.value(word); !respelling.isEmpty())
            text += QStringLiteral("   said as \"%1\"").arg(respelling);
        auto *item = new QListWidgetItem(m_words);
        // The bare word is kept in UserRole, since the shown text also holds the respelling and
        // any playback note.
        item->setData(Qt::UserRole, word);
        // m_unplayable comes from the worker's check and is empty until checkFinished fills it.
        if (m_unplayable.contains(word)) {
            text += QStringLiteral("   ✘ does not play (%1): record it again").arg(m_unplayable.value(word));
            item->setForeground(QColor(0x8a, 0x3a, 0x00));
        }
        item->setText(text);
        if (word == selected)
            item->setSelected(true);
    }
    // The same word stays chosen, and what is typed for it stays.
    updateButtons();
}

void FamilyEditPanel::selectWord(const QString &word)
{
    // Every row is compared; the list allows a single choice, so choosing the matching row
    // replaces any earlier one.
    for (int row = 0; row < m_words->count(); ++row) {
        if (m_words->item(row)->data(Qt::UserRole).toString() == word) {
            m_words->setCurrentRow(row);
            m_words->item(row)->setSelected(true);
        }
    }
}

QString FamilyEditPanel::selectedWord() const
{
    const QList<QListWidgetItem *> items = m_words->selectedItems();
    // No chosen row gives an empty word, and every button that needs a word checks for it.
    return items.isEmpty() ? QString() : items.first()->data(Qt::UserRole).toString();
}

void FamilyEditPanel::wordSelected()
{
    // With no word chosen, the field is emptied, since value() of an empty key gives an empty
    // string.
    m_sayAs->setText(m_family.respellings.value(selectedWord()));
    updateButtons();
}

void FamilyEditPanel::updateButtons()
{
    // While the editor is busy every edit is off and only Stop works.
    const bool busy = m_editor.isBusy();
    const bool trying = m_editor.isTrying();
    const bool shown = !m_family.name.isEmpty();
    const bool word = shown && !selectedWord().isEmpty();
    const bool voice = m_editor.hasVoice();
    m_name->setReadOnly(busy || !shown);
    // Rename needs a name that is not blank and differs from the current one, so pressing it again
    // after a rename does nothing.
    m_rename->setEnabled(!busy && shown && !m_name->text().trimmed().isEmpty() && m_name->text() != m_family.name);
    m_play->setEnabled(word && !busy);
    m_recordAgain->setEnabled(word && !busy && voice);
    // Remove word needs at least two words, so this panel never takes a family's last word.
    m_removeWord->setEnabled(word && !busy && m_family.words.size() > 1);
    m_sayAs->setReadOnly(busy || !word);
    m_try->setEnabled(word && !busy && !trying && voice);
    // Keep is on only when the typed respelling, once normalised, differs from the one stored for
    // the word.
    m_keep->setEnabled(word && !busy && !trying && voice
                       && FamilyRespellings::normalised(m_sayAs->text()) != m_family.respellings.value(selectedWord()));
    m_newWords->setReadOnly(busy || !shown);
    m_addWords->setEnabled(shown && !busy && voice && !m_newWords->text().trimmed().isEmpty());
    m_stop->setEnabled(busy);
}

FamilyEditor::Change FamilyEditPanel::unchanged() const
{
    // Every change starts from the family as shown, and each action then alters one part of it.
    FamilyEditor::Change change;
    change.name = m_family.name;
    change.words = m_family.words;
    change.respellings = m_family.respellings;
    return change;
}

void FamilyEditPanel::startChange(const FamilyEditor::Change &change, const QString &doing)
{
    // The family's folder is about to be replaced: a sound must not hold its old path.
    m_player.Stop_();
    // The old name is kept so that changeFinished can tell whether the family was renamed.
    m_nameBefore = m_family.name;
    m_progress->setRange(0, 1);
    m_progress->setValue(0);
    m_progress->setTextVisible(true);
    showMessage(doing, false);
    const FamilyChange started = m_editor.start(change);
    // When the editor refuses to start, the progress text is hidden again and its reason is shown
    // as a problem.
    if (!started.ok()) {
        m_progress->setTextVisible(false);
        showMessage(started.message, true);
    }
    updateButtons();
}

void FamilyEditPanel::rename()
{
    // Return in the name field reaches this even when the button is off, hence the check.
    if (!m_rename->isEnabled())
        return;
    FamilyEditor::Change change = unchanged();
    change.newName = m_name->text();
    startChange(change, QStringLiteral("Renaming…"));
}

void FamilyEditPanel::removeWord()
{
    const QString word = selectedWord();
    FamilyEditor::Change change = unchanged();
    change.words.removeAll(word);
    // The respelling goes with the word, so none is left for a word the family no longer has.
    change.respellings.remove(word);
    startChange(change, QStringLiteral("Removing \"%1\"…").arg(word));
}

void FamilyEditPanel::addWords()
{
    if (!m_addWords->isEnabled())
        return;
    const QList<FamilyInput::WordVerdict> verdicts = FamilyInput::checkWords(m_newWords->text());
    QStringList problems;
    // Every rejected word is listed, one a line, and nothing starts.
    for (const FamilyInput::WordVerdict &verdict : FamilyInput::rejectedWords(verdicts))
        problems.append(QStringLiteral("%1: %2").arg(verdict.typed, verdict.reason));
    if (!problems.isEmpty()) {
        showMessage(problems.join(QLatin1Char('\n')), true);
        return;
    }
    FamilyEditor::Change change = unchanged();
    // Words already in the family are skipped: "cat dog" typed into a family holding cat adds only
    // dog.
    for (const QString &word : FamilyInput::acceptedWords(verdicts)) {
        if (!change.words.contains(word))
            change.words.append(word);
    }
    // When every typed word is already there, the change equals the family and nothing starts.
    if (change.words == m_family.words) {
        showMessage(QStringLiteral("Those words are in the family already."), true);
        return;
    }
    startChange(change, QStringLiteral("Recording the new words…"));
}

void FamilyEditPanel::recordAgain()
{
    FamilyEditor::Change change = unchanged();
    // Only the chosen word is recorded again; the rest of the family is passed on as it stands.
    change.recordAgain = {selectedWord()};
    startChange(change, QStringLiteral("Recording \"%1\" again…").arg(selectedWord()));
}

void FamilyEditPanel::tryRespelling()
{
    if (!m_try->isEnabled())
        return;
    // The current sound is stopped before a new trial is recorded.
    m_player.Stop_();
    const FamilyChange started = m_editor.tryRespelling(selectedWord(), m_sayAs->text());
    if (started.ok())
        showMessage(QStringLiteral("Recording \"%1\" said as \"%2\"…").arg(selectedWord(), m_sayAs->text()), false);
    else
        showMessage(started.message, true);
    updateButtons();
}

void FamilyEditPanel::tried(bool ok, const QString &word, const QString &file, const QString &message)
{
    if (ok) {
        // m_tried keeps the word, its normalised respelling and the trial file, which
        // keepRespelling compares against.
        m_tried = {word, FamilyRespellings::normalised(m_sayAs->text()), file};
        m_player.Play(file, false);
        showMessage(QStringLiteral("That is how \"%1\" will sound. Press Keep to use it.").arg(word), false);
    } else {
        showMessage(message, true);
    }
    updateButtons();
}

void FamilyEditPanel::keepRespelling()
{
    const QString word = selectedWord();
    const QString respelling = FamilyRespellings::normalised(m_sayAs->text());
    FamilyEditor::Change change = unchanged();
    // An empty respelling removes the entry, so the word goes back to the voice's own reading.
    if (respelling.isEmpty())
        change.respellings.remove(word);
    else
        change.respellings.insert(word, respelling);
    // The recording just heard is the one kept; otherwise the word is recorded now.
    if (m_tried.word == word && m_tried.respelling == respelling)
        change.madeRecordings.insert(word, m_tried.file);
    // Without a matching trial, madeRecordings stays empty for the word, and the editor records it
    // as part of the change.
    startChange(change, QStringLiteral("Keeping \"%1\" said as \"%2\"…").arg(word, respelling));
}

void FamilyEditPanel::play()
{
    const QString word = selectedWord();
    // Nothing plays while a change runs, since the family's folder may be replaced meanwhile.
    if (!word.isEmpty() && !m_editor.isBusy())
        m_player.Play(recordingOf(m_family.folder, word), false);
}

void FamilyEditPanel::changeFinished(const FamilyChange &result, const QString &name)
{
    m_progress->setTextVisible(false);
    m_progress->setValue(0);
    // The word is read before showFamily rebuilds the list, so that it can be chosen again
    // afterwards.
    const QString word = selectedWord();
    if (!result.ok()) {
        showMessage(result.message, true);
        updateButtons();
        return;
    }
    // familyChanged gets the old name only after a rename: "Pets" renamed to "Animals" emits
    // ("Animals", "Pets"), while any other change emits ("Animals", an empty string).
    const QString before = m_nameBefore;
    showFamily(name);
    selectWord(word);
    // The word stays chosen, with what it is said as now.
    wordSelected();
    showMessage(QStringLiteral("Changed: \"%1\" has %2 words.").arg(name).arg(m_family.words.size()), false);
    Q_EMIT familyChanged(name, before == name ? QString() : before);
}

void FamilyEditPanel::startCheck()
{
    // Reading every recording of a family can take a moment on a slow disk: it runs on a
    // worker, and only its answer comes back here.
    auto promise = std::make_shared<QPromise<QMap<QString, QString>>>();
    m_check.setFuture(promise->future());
    promise->start();
    // The folder and words are copied into the task, so later changes to m_family do not reach the
    // worker.
    QThreadPool::globalInstance()->start([promise, folder = m_family.folder, words = m_family.words] {
        QMap<QString, QString> problems;
        for (const QString &word : words) {
            if (const QString problem = RecordingCheck::problem(recordingOf(folder, word)); !problem.isEmpty())
                problems.insert(word, problem);
        }
        promise->addResult(problems);
        promise->finish();
    });
}

void FamilyEditPanel::checkFinished()
{
    // Without a result, the marks cleared by showFamily stay empty.
    if (m_check.future().resultCount() > 0)
        m_unplayable = m_check.result();
    // The list is rebuilt so that each word that does not play shows its note and colour.
    fillWords();
    if (!m_unplayable.isEmpty()) {
        showMessage(QStringLiteral("Recordings that do not play: %1. Choose the word and press Record again.")
                        .arg(QStringList(m_unplayable.keys()).join(QStringLiteral(", "))),
                    true);
    }
    Q_EMIT recordingsChecked();
}

void FamilyEditPanel::showMessage(const QString &text, bool problem)
{
    m_message->setText(text);
    // The "problem" property is meant for the style sheet, and the style is removed and applied
    // again so that a changed property takes effect.
    m_message->setProperty("problem", problem);
    m_message->style()->unpolish(m_message);
    m_message->style()->polish(m_message);
    m_message->show();
}
