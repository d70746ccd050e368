#pragma once

#include <QList>
#include <QSize>
#include <QtGlobal>

#include <functional>

class QAction;
class QWidget;

// What the filter exercise's window and a described exercise's window share: the menu of
// the modes and of the painting pace over the diagram.
namespace aos::sim {

// The painting paces' actions, children of `window` in the menu's order: "1 с", "2 с", "5 с",
// "10 с", "30 с", each handing its speed factor to `choose` (see pixelPause()).
QList<QAction *> paceActions(QWidget *window, const std::function<void(quint16 speedFactor)> &choose);

// Lays out an exercise window: the menu bar "MainMenu1" with `modeActions`, then "Установки" /
// "Скорость закраски" with `paceActions`, over the diagram "Schema" of `diagramSize`, which it
// returns. The window keeps its size.
QWidget *exerciseFrame(QWidget *window, QSize diagramSize, const QList<QAction *> &modeActions,
                       const QList<QAction *> &paceActions);

// Shows `message` in the exercises' alert window, when the window set has one.
void showExerciseAlert(const QString &message);

} // namespace aos::sim
