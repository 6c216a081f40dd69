#pragma once

#include <QList>
#include <QString>
#include <QWidget>

class PictureCache;
class QButtonGroup;
class QToolButton;

// The twelve animal pictures as a row of buttons of which one at most is chosen: what a
// child who cannot read yet knows as their own. Each button is named after its animal
// for screen readers; Tab reaches the row and the arrow keys move along it.
class AnimalChooser : public QWidget
{
    Q_OBJECT
public:
    explicit AnimalChooser(PictureCache &pictures, QWidget *parent = nullptr);

    // The chosen picture id ("cat"), or an empty text when none is chosen.
    QString chosen() const;
    // Chooses the picture; an unknown or empty id chooses none.
    void choose(const QString &id);

    // The buttons, in the order of LearningRecord::pictures().
    const QList<QToolButton *> &buttons() const { return m_buttons; }

Q_SIGNALS:
    void chosenChanged(const QString &id);

protected:
    bool eventFilter(QObject *watched, QEvent *event) override;

private:
    QButtonGroup *m_group = nullptr;
    QList<QToolButton *> m_buttons;
};
