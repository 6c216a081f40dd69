/*
 * Lists the adult's own families beside a stack that shows either the maker window (nothing
 * selected) or the edit panel for the selected family; familySelected decides which, and refresh
 * rebuilds the list from the families on disk, optionally selecting one. New, Import, Export and
 * Delete act on the selection, and every change made here, in the maker, in the edit panel or by
 * an import is passed on through familyChanged or familyRemoved. The confirm and file dialogs are
 * held in the members set in the constructor, so each can be replaced.
 */
#include "FamilyPage.h"

#include "FamilyArchive.h"
#include "FamilyEditPanel.h"
#include "FamilyEditor.h"
#include "FamilyImportDialog.h"
#include "FamilyMakerWindow.h"
#include "FamilySharing.h"
#include "GameFont.h"

#include <QDir>
#include <QFileDialog>
#include <QFileInfo>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QMessageBox>
#include <QPushButton>
#include <QStackedWidget>
#include <QStandardPaths>
#include <QVBoxLayout>

FamilyPage::FamilyPage(DataLocations locations, VoiceTools tools, MediaCommandSink &sink, GameFont &font,
                       QWidget *parent)
    : QWidget(parent)
    , m_locations(locations)
{
    // The same look as the maker window, painted on this QWidget through the styled-background
    // attribute.
    setStyleSheet(FamilyMakerWindow::styleSheet(font.family()));
    setAttribute(Qt::WA_StyledBackground);

    // The dialogs belong to the window rather than the page, so that the page's white
    // lettering does not reach them.
    confirm = [this](const QString &question) {
        // Cancel is the default button, and only Yes returns true.
        return QMessageBox::question(window(), QStringLiteral("Vantix Zorbel"), question,
                                     QMessageBox::Yes | QMessageBox::Cancel, QMessageBox::Cancel)
               == QMessageBox::Yes;
    };
    askExportPath = [this](const QString &suggested) {
        return QFileDialog::getSaveFileName(window(), QStringLiteral("Export the word family"), suggested,
                                            QStringLiteral("Word family (*%1)").arg(FamilyArchive::Suffix));
    };
    // Import starts in the documents folder, and only files with the family suffix are offered.
    askImportPath = [this] {
        return QFileDialog::getOpenFileName(window(), QStringLiteral("Import a word family"),
                                            QStandardPaths::writableLocation(QStandardPaths::DocumentsLocation),
                                            QStringLiteral("Word family (*%1)").arg(FamilyArchive::Suffix));
    };

    auto *heading = new QLabel(QStringLiteral("Your word families"), this);
    heading->setObjectName(QStringLiteral("title"));
    m_families = new QListWidget(this);
    m_families->setObjectName(QStringLiteral("families"));
    m_families->setAccessibleName(QStringLiteral("Your word families"));
    m_families->setSelectionMode(QAbstractItemView::SingleSelection);
    m_new = new QPushButton(QStringLiteral("New family…"), this);
    m_import = new QPushButton(QStringLiteral("Import…"), this);
    m_export = new QPushButton(QStringLiteral("Export…"), this);
    m_delete = new QPushButton(QStringLiteral("Delete…"), this);
    m_message = new QLabel(this);
    m_message->setObjectName(QStringLiteral("message"));
    m_message->setWordWrap(true);
    m_message->hide();
    m_none = new QLabel(QStringLiteral("None yet: press \"New family…\" to make one, or \"Import…\" to add a family "
                                       "file."),
                        this);
    m_none->setWordWrap(true);

    m_stack = new QStackedWidget(this);
    // The maker gets copies of locations and tools; the edit panel moves them after, so this order
    // must stay.
    m_maker = new FamilyMakerWindow(locations, tools, sink, font, m_stack);
    // The page already has margins, so the maker's own are removed.
    m_maker->layout()->setContentsMargins(0, 0, 0, 0);
    m_edit = new FamilyEditPanel(std::move(locations), std::move(tools), sink, m_stack);
    m_stack->addWidget(m_maker);
    m_stack->addWidget(m_edit);

    auto *side = new QVBoxLayout;
    side->addWidget(heading);
    side->addWidget(m_families, 1);
    side->addWidget(m_none);
    side->addWidget(m_new);
    side->addWidget(m_import);
    side->addWidget(m_export);
    side->addWidget(m_delete);
    side->addWidget(m_message);

    auto *layout = new QHBoxLayout(this);
    layout->setContentsMargins(20, 20, 20, 20);
    layout->setSpacing(20);
    layout->addLayout(side, 1);
    layout->addWidget(m_stack, 3);

    connect(m_families, &QListWidget::itemSelectionChanged, this, &FamilyPage::familySelected);
    connect(m_new, &QPushButton::clicked, this, &FamilyPage::showMaker);
    connect(m_import, &QPushButton::clicked, this, &FamilyPage::askImport);
    connect(m_export, &QPushButton::clicked, this, &FamilyPage::exportFamily);
    connect(m_delete, &QPushButton::clicked, this, &FamilyPage::deleteFamily);
    // A new family is refreshed without selection, so the maker stays in view; an empty old name
    // marks a new family.
    connect(m_maker, &FamilyMakerWindow::familyAdded, this, [this](const QString &name) {
        refresh();
        Q_EMIT familyChanged(name, {});
    });
    // After an edit the family, renamed or not, is selected again under its current name.
    connect(m_edit, &FamilyEditPanel::familyChanged, this, [this](const QString &name, const QString &oldName) {
        refresh(name);
        Q_EMIT familyChanged(name, oldName);
    });
    refresh();
}

bool FamilyPage::isShowingMaker() const
{
    return m_stack->currentWidget() == m_maker;
}

void FamilyPage::refresh(const QString &select)
{
    {
        // Signals are blocked while the list is rebuilt, so familySelected runs once at the end
        // rather than for each change.
        const QSignalBlocker blocker(m_families);
        m_families->clear();
        for (const QString &name : FamilyEditor::ownFamilies(m_locations)) {
            auto *item = new QListWidgetItem(name, m_families);
            if (name == select) {
                m_families->setCurrentItem(item);
                item->setSelected(true);
            }
        }
    }
    // The hint shows only while the list is empty.
    m_none->setVisible(m_families->count() == 0);
    familySelected();
}

QString FamilyPage::selectedFamily() const
{
    const QList<QListWidgetItem *> items = m_families->selectedItems();
    // Single selection leaves at most one item.
    return items.isEmpty() ? QString() : items.first()->text();
}

void FamilyPage::familySelected()
{
    const QString name = selectedFamily();
    if (name.isEmpty()) {
        m_stack->setCurrentWidget(m_maker);
    } else {
        // The panel is reloaded only for another family or when coming back from the maker;
        // otherwise its current state is left as it is.
        if (m_edit->familyName() != name || m_stack->currentWidget() != m_edit)
            m_edit->showFamily(name);
        m_stack->setCurrentWidget(m_edit);
    }
    updateButtons();
}

void FamilyPage::showMaker()
{
    // Clearing a selection also runs familySelected through the signal; the calls below cover a
    // list that had nothing selected.
    m_families->clearSelection();
    m_stack->setCurrentWidget(m_maker);
    m_maker->nameEdit()->setFocus(Qt::OtherFocusReason);
    updateButtons();
}

void FamilyPage::updateButtons()
{
    const bool chosen = !selectedFamily().isEmpty();
    m_export->setEnabled(chosen);
    // Delete waits while the editor is busy.
    m_delete->setEnabled(chosen && !m_edit->editor().isBusy());
}

void FamilyPage::exportFamily()
{
    const QString name = selectedFamily();
    if (name.isEmpty())
        return;
    const QString folder = QStandardPaths::writableLocation(QStandardPaths::DocumentsLocation);
    // The suggestion is the documents folder plus the family name and suffix.
    QString path = askExportPath(QDir(folder).filePath(name + QLatin1String(FamilyArchive::Suffix)));
    if (path.isEmpty())
        return;
    // The suffix is added unless present in any case, or unless the chosen path is a folder; "Week
    // 12" becomes "Week 12" followed by the suffix.
    if (!path.endsWith(QLatin1String(FamilyArchive::Suffix), Qt::CaseInsensitive) && !QFileInfo(path).isDir())
        path += QLatin1String(FamilyArchive::Suffix);
    // The path is passed by pointer, and the message shows it as exportFamily left it.
    const FamilyChange written = FamilySharing::exportFamily(m_locations, name, &path);
    if (written.ok())
        showMessage(QStringLiteral("\"%1\" is written to %2.").arg(name, QDir::toNativeSeparators(path)), false);
    else
        showMessage(written.message, true);
}

void FamilyPage::deleteFamily()
{
    const QString name = selectedFamily();
    // The question is asked only when a family is selected.
    if (name.isEmpty()
        || !confirm(
            QStringLiteral("Delete the word family \"%1\" and its recordings? This cannot be undone.").arg(name)))
        return;
    // On failure the list is left unchanged, and only the message shows.
    const FamilyChange removed = FamilyFiles::removeFamily(m_locations, name);
    if (!removed.ok()) {
        showMessage(removed.message, true);
        return;
    }
    // Refreshed without selection, so the maker is shown again.
    refresh();
    showMessage(QStringLiteral("\"%1\" is deleted.").arg(name), false);
    Q_EMIT familyRemoved(name);
}

void FamilyPage::askImport()
{
    const QString path = askImportPath();
    if (!path.isEmpty())
        importFile(path);
}

void FamilyPage::importFile(const QString &path)
{
    // The dialog belongs to the window and deletes itself on close; open returns at once, and the
    // result comes through familyAdded.
    auto *dialog = new FamilyImportDialog(m_locations, path, window());
    dialog->setAttribute(Qt::WA_DeleteOnClose);
    connect(dialog, &FamilyImportDialog::familyAdded, this, [this](const QString &name) {
        // The imported family is selected, so its edit panel opens.
        refresh(name);
        Q_EMIT familyChanged(name, {});
    });
    dialog->open();
}

void FamilyPage::showMessage(const QString &text, bool problem)
{
    m_message->setText(text);
    // As in the maker window, the style sheet reads this property, so the label is polished again
    // for it to apply.
    m_message->setProperty("problem", problem);
    m_message->style()->unpolish(m_message);
    m_message->style()->polish(m_message);
    m_message->show();
}
