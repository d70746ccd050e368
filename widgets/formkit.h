#pragma once

#include <functional>

#include <QColor>
#include <QFont>
#include <QLatin1StringView>
#include <QString>

class QAction;
class QFrame;
class QLabel;
class QLayout;
class QLineEdit;
class QMenuBar;
class QWidget;

// Small helpers for laying out the system's windows the way they were designed: named
// controls, designed sizes, plain background colours, the designed fonts, bevelled panels.
namespace aos::form {

// Gives `control` the name the window's layout gives it and returns it.
template<typename Control>
Control *named(Control *control, QLatin1StringView name)
{
    control->setObjectName(name);
    return control;
}

// Fixes a window at its designed size. Designed sizes count the window frame (4-pixel
// borders and a 19-pixel caption bar), so the client area is that much smaller.
void setDesignedSize(QWidget *window, int width, int height);
// As setDesignedSize(), for a window the user may resize.
void resizeToDesignedSize(QWidget *window, int width, int height);

// Fills the widget's background with `colour` (and its children's, unless they set their own).
void setBackground(QWidget *widget, const QColor &colour);
void setTextColour(QWidget *widget, const QColor &colour);

enum FontStyle { Regular = 0, Bold = 1, Italic = 2 };

// A font of the designed family and pixel height. Families missing on this machine fall
// back to a face of the same kind: "Arial" to a sans serif, "Times New Roman" and "Thames"
// to a serif.
QFont font(const QString &family, int pixelSize, int style = Regular);

// The system's dialog colour, which windows of the default colour have.
QColor dialogColour();

// Runs `action` once, when `widget` is first shown (at once if it is visible already). What
// measures text loads its font; a window made hidden at start-up leaves that to its showing.
void whenFirstShown(QWidget *widget, std::function<void()> action);
// Places `window` in the middle of its screen when it is first shown, wholly on the screen.
void centreWhenFirstShown(QWidget *window);
// Sizes a freely placed label to its text, when it is first shown.
void fitToTextWhenShown(QLabel *label);
// Runs `action` once, when the window of `widget` is first polished, just before it is first
// shown (at once if it was polished already), unless `widget` is gone by then.
void whenWindowPolished(QWidget *widget, std::function<void()> action);
// Gives `widget` its font when its window is first polished, just before the window is first
// shown (at once if it was polished already). A hidden line edit, table or group box lays
// its text out anew in a new font, which loads the font, for nothing while it stays hidden.
void setFontWhenPolished(QWidget *widget, const QFont &font);
// Gives `window` a menu bar named `name` at the top of `layout` when the window is first
// polished, `fill` putting the menus and actions on it. A menu bar loads the style's icons,
// and with them every image format plugin, as it is made: for nothing while its window stays
// hidden. Make the actions at once, children of the window, so that they are found by name
// and connected before the bar exists.
void addMenuBarWhenPolished(QWidget *window, QLayout *layout, QLatin1StringView name,
                            std::function<void(QMenuBar *)> fill);
// An action named `name`, a child of `window`, for such a menu bar.
QAction *menuAction(QWidget *window, const QString &text, QLatin1StringView name);

// A panel: a raised bevel, optionally carrying a centred caption.
QLabel *captionPanel(QWidget *parent, QLatin1StringView name, const QString &caption = {});
QFrame *panel(QWidget *parent, QLatin1StringView name = {});
// A lowered bevel around other controls.
// Shows a name in a one-line field from its start (the surname), however long it is.
void showName(QLineEdit *field, const QString &name);

QFrame *bevel(QWidget *parent);

} // namespace aos::form
