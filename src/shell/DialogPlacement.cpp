/*
 * Places a window by its own size and its screen's, falling back on the primary screen; without
 * any screen it stays put.
 */
#include "shell/DialogPlacement.h"

#include <QGuiApplication>
#include <QScreen>
#include <QWidget>

namespace keelwise {

void centreOnScreen(QWidget* window)
{
    const QScreen* screen = window->screen() ? window->screen() : QGuiApplication::primaryScreen();
    if (!screen)
        return;
    const QRect area = screen->geometry();
    window->move(area.width() / 2 - window->width() / 2, area.height() / 2 - window->height() / 2);
}

}  // namespace keelwise
