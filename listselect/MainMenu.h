#pragma once

#include "app/Screen.h"

#include <QStringList>

// The list-selection screen (placeholder until the list screen lands).
class MainMenu : public Screen
{
    Q_OBJECT
public:
    explicit MainMenu(Screens &screens, QWidget *parent = nullptr);

    void Form_Load() override;

    // The current word pool.
    const QStringList &TotalFileNamesList() const { return m_pool; }

protected:
    void closeBoxClicked() override;

private:
    QStringList m_pool;
};
