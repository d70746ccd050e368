#pragma once

#include <QDialog>
#include <QFrame>
#include <QLatin1StringView>

class QAbstractButton;
class QBoxLayout;

class QLabel;
class QVBoxLayout;

namespace aos {

// An information window: fixed texts laid out in labels, one label a line, grouped under
// bevels, and one button that closes the window; Esc closes it too. It is fixed at the size
// its content needs. Subclasses only lay out their texts.
class InfoWindow : public QDialog
{
    Q_OBJECT

protected:
    InfoWindow(QWidget *owner, QLatin1StringView designedName, const QString &caption);

    // The area the texts go to, above the close button.
    QVBoxLayout *content() const { return m_content; }

    // A lowered bevel frame in the content area, for a group of lines.
    QFrame *addBevel(QBoxLayout *into = nullptr);
    // A help text line: Arial 16 px bold in `colour`. Its objectName is "Label<n>", numbered
    // in the order the lines are added.
    QLabel *addLine(const QString &text, const QColor &colour, QBoxLayout *into = nullptr);
    QLabel *addLine(const QString &text, const QColor &colour, QWidget *group);
    // A titled group box of its own colour in the content area.
    QWidget *addGroup(const QString &title, const QColor &background, const QColor &titleColour);

    // The button that closes the window, at the bottom right.
    QAbstractButton *setCloseButton(QAbstractButton *button, QLatin1StringView name);
    // A push button with a caption and an optional glyph, for setCloseButton().
    QAbstractButton *textButton(const QString &caption, QStringView glyph = {});

    void setCentredOnScreen(bool centred) { m_centredOnScreen = centred; }

    void showEvent(QShowEvent *event) override;

private:
    QVBoxLayout *m_content;
    QBoxLayout *m_buttonRow;
    int m_labelCount = 0;
    bool m_centredOnScreen = false;
};

} // namespace aos
