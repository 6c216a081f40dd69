/*
 * Shows FamilyMaker's work to the adult: a form whose name and words are checked again on every
 * keystroke, a Make button that starts recording the accepted words, a progress bar and a grid of
 * listen buttons that grow with each wordRecorded signal, and an Add button that commits the
 * family. inputChanged sets m_inputOk, and updateButtons combines it with the maker's state
 * (recording, ready, voice), so every handler that changes either ends by updating the buttons.
 * Messages go to one label whose look switches between a note and a problem.
 */
#include "FamilyMakerWindow.h"

#include "FamilyInput.h"
#include "GameFont.h"

#include <QGridLayout>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QPlainTextEdit>
#include <QProgressBar>
#include <QPushButton>
#include <QVBoxLayout>

namespace {

// The game's colours: the sky blue of the screens' backgrounds, the list's light cyan
// and dark blue, the banner's orange for what can be pressed.
const char StyleSheet[] = R"(
* { font-family: "%1"; font-size: 14pt; }
FamilyMakerWindow, FamilyPage { background: qlineargradient(x1:0, y1:0, x2:0, y2:1, stop:0 #66afff, stop:1 #3d8ff0); }
QLabel { color: white; }
QLabel#title { font-size: 26pt; font-weight: bold; }
QLabel#problem { color: #fff8b0; font-weight: bold; }
QLabel#message { background: white; color: rgb(0, 0, 192); border: 2px solid #1b4ea6; border-radius: 8px; padding: 8px; }
QLabel#message[problem="true"] { color: #8a3a00; border-color: #c77700; }
QLineEdit, QPlainTextEdit { background: white; color: rgb(0, 0, 192); border: 2px solid #1b4ea6; border-radius: 6px; padding: 4px; }
QListWidget { background: rgb(128, 255, 255); color: rgb(0, 0, 192); border: 2px solid rgb(0, 0, 128); border-radius: 6px; }
QPushButton { background: #c77700; color: white; border: 2px solid #7a3300; border-radius: 10px; padding: 6px 18px; font-weight: bold; }
QPushButton:hover { background: #b65a00; }
QPushButton:disabled { background: #d9c9b0; color: #8f806c; border-color: #b0a08a; }
QListWidget#families::item { min-height: 36px; }
QPushButton#listen { background: #16601a; border-color: #145214; padding: 4px 12px; }
QProgressBar { background: white; border: 2px solid #1b4ea6; border-radius: 6px; color: rgb(0, 0, 192); text-align: center; }
QProgressBar::chunk { background: #aef58a; border-radius: 4px; }
)";

// Every label wraps, so long messages and reasons stay inside the narrow columns.
QLabel *label(const QString &text, QWidget *parent)
{
    auto *result = new QLabel(text, parent);
    result->setWordWrap(true);
    return result;
}

} // namespace

// The sheet's single %1 takes the font family; FamilyPage uses the same sheet for its look.
QString FamilyMakerWindow::styleSheet(const QString &fontFamily)
{
    return QString::fromUtf8(StyleSheet).arg(fontFamily);
}

FamilyMakerWindow::FamilyMakerWindow(DataLocations locations, VoiceTools tools, MediaCommandSink &sink, GameFont &font,
                                     QWidget *parent)
    : QWidget(parent)
    , m_maker(std::move(locations), std::move(tools))
    , m_player(sink)
{
    setWindowTitle(QStringLiteral("Vantix Zorbel: new word family"));
    // The style sheet names the font for every part, so that buttons and labels made later
    // (the listen buttons, the messages) keep it too.
    setStyleSheet(styleSheet(font.family()));
    // A plain QWidget subclass paints a style-sheet background only with this attribute, so
    // without it the gradient would not show.
    setAttribute(Qt::WA_StyledBackground);

    auto *title = label(QStringLiteral("New word family"), this);
    title->setObjectName(QStringLiteral("title"));

    m_name = new QLineEdit(this);
    m_name->setPlaceholderText(QStringLiteral("e.g. Week 12"));
    // The box takes 20 characters beyond MaxNameLength, so text longer than the limit reaches the
    // name check instead of being cut at exactly the limit.
    m_name->setMaxLength(FamilyInput::MaxNameLength + 20);
    // Screen readers say the same as the labels above the two boxes.
    m_name->setAccessibleName(QStringLiteral("Family name"));
    m_nameProblem = label(QString(), this);
    m_nameProblem->setObjectName(QStringLiteral("problem"));

    m_words = new QPlainTextEdit(this);
    m_words->setPlaceholderText(QStringLiteral("cat hat bat"));
    // Tab leaves the words box instead of typing a tab character.
    m_words->setTabChangesFocus(true);
    m_words->setAccessibleName(QStringLiteral("Words, separated by spaces, commas or new lines"));
    m_verdicts = new QListWidget(this);
    m_verdicts->setSelectionMode(QAbstractItemView::NoSelection);
    // Read only, but reached with Tab, so that a long list can be scrolled and read from
    // the keyboard.
    m_verdicts->setFocusPolicy(Qt::TabFocus);
    m_verdicts->setAccessibleName(QStringLiteral("Checks of the words"));
    m_verdicts->setWordWrap(true);
    m_verdicts->setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    // Items are laid out again when the list is resized, so wrapped reasons fit the new width.
    m_verdicts->setResizeMode(QListView::Adjust);
    m_wordCount = label(QString(), this);
    m_wordCount->setObjectName(QStringLiteral("problem"));

    m_make = new QPushButton(QStringLiteral("Make recordings"), this);
    m_cancel = new QPushButton(QStringLiteral("Cancel"), this);
    m_progress = new QProgressBar(this);
    // The text reads, for example, "3 of 5 words"; it stays hidden until a recording starts, and
    // the 0..1 range only keeps the bar empty.
    m_progress->setFormat(QStringLiteral("%v of %m words"));
    m_progress->setRange(0, 1);
    m_progress->setValue(0);
    m_progress->setTextVisible(false);

    // Empty until words are recorded; wordRecorded fills it row by row.
    m_listenGrid = new QGridLayout;
    m_add = new QPushButton(QStringLiteral("Add to the playlist"), this);
    m_message = label(QString(), this);
    m_message->setObjectName(QStringLiteral("message"));
    m_message->hide();

    auto *form = new QGridLayout;
    form->setHorizontalSpacing(24);
    form->addWidget(label(QStringLiteral("Family name"), this), 0, 0);
    form->addWidget(m_name, 1, 0);
    form->addWidget(m_nameProblem, 2, 0);
    form->addWidget(label(QStringLiteral("Words, separated by spaces, commas or new lines"), this), 3, 0);
    form->addWidget(m_words, 4, 0);
    form->addWidget(label(QStringLiteral("What the game can use"), this), 0, 1);
    // The list spans rows 1 to 4, beside the name box, the name problem, the words label and the
    // words box.
    form->addWidget(m_verdicts, 1, 1, 4, 1);
    form->addWidget(m_wordCount, 5, 1);
    form->setColumnStretch(0, 1);
    form->setColumnStretch(1, 1);
    // The words box row takes the spare height.
    form->setRowStretch(4, 1);

    auto *recordRow = new QHBoxLayout;
    recordRow->addWidget(m_make);
    recordRow->addWidget(m_progress, 1);
    recordRow->addWidget(m_cancel);

    auto *addRow = new QHBoxLayout;
    addRow->addStretch(1);
    addRow->addWidget(m_add);

    auto *layout = new QVBoxLayout(this);
    layout->setContentsMargins(28, 20, 28, 24);
    layout->setSpacing(12);
    layout->addWidget(title);
    layout->addLayout(form, 1);
    layout->addLayout(recordRow);
    layout->addWidget(label(QStringLiteral("Listen to the recordings"), this));
    layout->addLayout(m_listenGrid);
    layout->addWidget(m_message);
    layout->addLayout(addRow);
    resize(960, 720);

    connect(m_name, &QLineEdit::textChanged, this, &FamilyMakerWindow::inputChanged);
    connect(m_words, &QPlainTextEdit::textChanged, this, &FamilyMakerWindow::inputChanged);
    connect(m_make, &QPushButton::clicked, this, &FamilyMakerWindow::makeRecordings);
    // Cancel goes straight to the maker; its outcome comes back through recordingFinished.
    connect(m_cancel, &QPushButton::clicked, &m_maker, &FamilyMaker::cancel);
    connect(m_add, &QPushButton::clicked, this, &FamilyMakerWindow::addToPlaylist);
    connect(&m_maker, &FamilyMaker::wordRecorded, this, &FamilyMakerWindow::wordRecorded);
    connect(&m_maker, &FamilyMaker::recordingFinished, this, &FamilyMakerWindow::recordingFinished);

    // Without the voice tools the message shows at once, and hasVoice keeps Make disabled.
    if (!m_maker.hasVoice())
        showMessage(VoiceTools::missingMessage(), true);
    // Sets the list, the problems and the buttons for the empty form before any typing.
    inputChanged();
}

void FamilyMakerWindow::inputChanged()
{
    // An empty box shows no problem yet; m_inputOk still stays false for it below.
    const QString nameProblem = m_name->text().isEmpty() ? QString() : m_maker.nameProblem(m_name->text());
    m_nameProblem->setText(nameProblem);

    // The list is rebuilt from the whole text on each change, in typed order.
    const QList<FamilyInput::WordVerdict> verdicts = FamilyInput::checkWords(m_words->toPlainText());
    m_verdicts->clear();
    for (const FamilyInput::WordVerdict &verdict : verdicts) {
        QString text;
        QColor colour;
        // Each kind gets a mark and a colour: green for accepted, blue for a dropped duplicate,
        // brown for rejected.
        switch (verdict.kind) {
        case FamilyInput::WordVerdict::Kind::Accepted:
            text = QStringLiteral("✔ ");
            colour = QColor(0x16, 0x60, 0x1a);
            break;
        case FamilyInput::WordVerdict::Kind::Duplicate:
            text = QStringLiteral("– ");
            colour = QColor(0x1b, 0x4e, 0xa6);
            break;
        case FamilyInput::WordVerdict::Kind::Rejected:
            text = QStringLiteral("✘ ");
            colour = QColor(0x8a, 0x3a, 0x00);
            break;
        }
        text += verdict.typed;
        if (!verdict.reason.isEmpty())
            text += QStringLiteral(": ") + verdict.reason;
        auto *item = new QListWidgetItem(text, m_verdicts);
        item->setForeground(colour);
    }
    // Empty text shows no count problem, though the count check would report none; m_inputOk still
    // stays false because the list is empty.
    const QString countProblem = verdicts.isEmpty() ? QString() : FamilyInput::wordCountProblem(verdicts);
    m_wordCount->setText(countProblem);
    // Make is possible only with a name that is not only spaces, no name problem, at least one
    // word and an acceptable count.
    m_inputOk =
        !m_name->text().trimmed().isEmpty() && nameProblem.isEmpty() && !verdicts.isEmpty() && countProblem.isEmpty();
    updateButtons();
}

void FamilyMakerWindow::updateButtons()
{
    // While recording, the boxes are read-only so the text cannot drift from what is being
    // recorded, and Add waits for the maker to be ready.
    const bool recording = m_maker.isRecording();
    m_make->setEnabled(!recording && m_inputOk && m_maker.hasVoice());
    m_cancel->setEnabled(recording);
    m_add->setEnabled(!recording && m_maker.isReadyToAdd());
    m_name->setReadOnly(recording);
    m_words->setReadOnly(recording);
}

void FamilyMakerWindow::makeRecordings()
{
    clearListenButtons();
    m_message->hide();
    // Only the accepted words are recorded; the list beside them says why the others are not.
    const QStringList words = FamilyInput::acceptedWords(FamilyInput::checkWords(m_words->toPlainText()));
    // For example 5 accepted words give the range 0..5.
    m_progress->setRange(0, int(words.size()));
    m_progress->setValue(0);
    m_progress->setTextVisible(true);
    // No respellings are passed, so the maker gets its default empty map.
    const FamilyChange started = m_maker.startRecording(m_name->text(), words);
    // On failure nothing is recording, so updateButtons leaves Make enabled for another try.
    if (!started.ok())
        showMessage(started.message, true);
    updateButtons();
}

void FamilyMakerWindow::wordRecorded(int index, int total, const QString &word, const QString &file)
{
    m_progress->setRange(0, total);
    // index counts from 0, so the first word (index 0) shows as 1 of total.
    m_progress->setValue(index + 1);
    auto *button = new QPushButton(QStringLiteral("▶ ") + word, this);
    button->setObjectName(QStringLiteral("listen"));
    button->setProperty("word", word);
    // The file path is captured by value, so each button plays its own word's recording.
    connect(button, &QPushButton::clicked, this, [this, file] { m_player.Play(file, false); });
    const int columns = 8;
    // Eight buttons per row: index 10 goes to row 1, column 2.
    m_listenGrid->addWidget(button, index / columns, index % columns);
    m_listenButtons.append(button);
}

// The status is not used here; a failure shows the maker's message as it is.
void FamilyMakerWindow::recordingFinished(WordRecorder::Outcome outcome, FamilyChange::Status, const QString &message)
{
    if (outcome == WordRecorder::Outcome::Done) {
        showMessage(QStringLiteral("Every word is recorded. Listen to them, then add the family to the playlist."),
                    false);
    } else {
        // The recordings of a cancelled or failed family are gone; so go their buttons.
        clearListenButtons();
        m_progress->setValue(0);
        m_progress->setTextVisible(false);
        showMessage(outcome == WordRecorder::Outcome::Cancelled ? QStringLiteral("Cancelled: nothing was kept.")
                                                                : message,
                    true);
    }
    updateButtons();
}

void FamilyMakerWindow::addToPlaylist()
{
    const QString name = FamilyInput::normalisedName(m_name->text());
    // The recordings are about to move: a listen sound must not hold the old path.
    m_player.Stop_();
    const FamilyChange added = m_maker.addToPlaylist();
    // On failure the recordings and their listen buttons stay, so the adult can listen again or
    // retry.
    if (!added.ok()) {
        showMessage(added.message, true);
        updateButtons();
        return;
    }
    clearListenButtons();
    m_progress->setValue(0);
    m_progress->setTextVisible(false);
    // Ready for the next family; the message stays until then.
    m_name->clear();
    // Clearing the boxes calls inputChanged through textChanged, which updates the buttons; the
    // maker is no longer ready, so Add turns off.
    m_words->clear();
    showMessage(QStringLiteral("\"%1\" is added to the word families of Edit Playlist.").arg(name), false);
    Q_EMIT familyAdded(name);
}

void FamilyMakerWindow::clearListenButtons()
{
    // Deleting each button also takes it out of the listen grid.
    qDeleteAll(m_listenButtons);
    m_listenButtons.clear();
}

void FamilyMakerWindow::showMessage(const QString &text, bool problem)
{
    m_message->setText(text);
    // The style sheet picks the colours by this property, and the widget is unpolished and
    // polished again so the new value takes effect.
    m_message->setProperty("problem", problem);
    m_message->style()->unpolish(m_message);
    m_message->style()->polish(m_message);
    m_message->show();
}
