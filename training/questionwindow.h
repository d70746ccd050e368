#pragma once

#include "bank/answerkey.h"

#include <QColor>
#include <QDialog>
#include <QLatin1StringView>
#include <QList>

class QCheckBox;
class QFrame;
class QGridLayout;
class QLabel;
class QPushButton;
class QTimer;

namespace aos {

class WholeLinesTextView;

// A training question window: a question, its numbered options each with an option box,
// and the answer key in hidden labels. The trainee ticks an option and presses "OТВЕТ";
// the whole window turns green with "Верно" or red with "Ошибка". The window never reads
// a file: the question list fills it (setAnswerKey(), setQuestion(), setTitle(),
// setNumber(), fillOption(), in that order) after showing it.
//
// The behaviour here is that of the single-answer windows: one box ticked at a time, and
// the window returns to the neutral grey "Выбор..." whenever no box is ticked. A window
// with other rules overrides tickHandling(), verdict() and statusUpkeep().
class QuestionWindow : public QDialog
{
    Q_OBJECT

public:
    static QColor neutralColour() { return QColor(128, 128, 128); }
    static QColor rightColour() { return QColor(0, 128, 0); }
    static QColor wrongColour() { return QColor(255, 0, 0); }
    static QString neutralText() { return QStringLiteral("Выбор..."); }
    static QString rightText() { return QStringLiteral("Верно"); }
    static QString wrongText() { return QStringLiteral("Ошибка"); }

    QLabel *questionsLabel; // "Вопросы"
    QLabel *ruleSetTitleLabel;
    QFrame *contentFrame;
    QFrame *contentPanel;      // the inner panel; keeps its own colour whatever the status
    QLabel *clockCaptionLabel; // "Время"
    QLabel *clockLabel;
    QLabel *dateCaptionLabel; // "Дата"
    QLabel *dateLabel;
    QPushButton *helpButton; // "ПОМОЩЬ"
    WholeLinesTextView *questionText;
    QLabel *firstKeyLabel;       // hidden: key 1
    QLabel *secondKeyLabel;      // hidden: key 2
    QLabel *thirdKeyLabel;       // hidden: key 3
    QLabel *questionNumberLabel; // hidden: the question's number in the list
    QFrame *statusFrame;
    QLabel *statusLabel;
    QPushButton *answerButton; // "OТВЕТ", the default button
    QPushButton *finishButton; // "ЗАКОНЧИТЬ", pressed by Esc
    QTimer *clockTimer;

    // The option boxes, option 1 first (named "CheckBox1", "CheckBox2", ...).
    const QList<QCheckBox *> &optionBoxes() const { return m_optionBoxes; }
    int optionCount() const { return int(m_optionBoxes.size()); }

    // Filling, as the question list does it. A key the question does not use (0) is
    // written as empty text, so nothing of an earlier question's key is left over.
    void setAnswerKey(const AnswerKey &key);
    const AnswerKey &answerKey() const { return m_key; }
    void setQuestion(const QString &text);
    void setTitle(const QString &title);
    void setNumber(const QString &number);
    // Puts option `option` (1-based) from its content slot line: a text, or the name of
    // the file to load it from. Throws AppError when such a file cannot be loaded.
    virtual void fillOption(int option, const QString &slotLine) = 0;

    // Event handlers.
    void toggleOption(int option); // a trainee's click on an option box
    void answer();
    void finish();
    void showHelp();
    void updateClockAndStatus();

    // The status as shown: the window's colour and the status text.
    QColor statusColour() const;

protected:
    QuestionWindow(QLatin1StringView designedName, const QString &caption, QWidget *parent = nullptr);

    // Option boxes go into this grid of the inner panel, under the question.
    QGridLayout *optionArea() const { return m_optionArea; }
    // Creates the next option box, named "CheckBox<n>", without placing it.
    QCheckBox *createOptionBox();

    // The designed size: a fixed client area, or an outer size the user may change.
    void setFixedClientSize(int width, int height);
    void setSizeableOuterSize(int width, int height);

    void setStatus(const QColor &colour, const QString &text);
    void setColour(const QColor &colour);
    int tickedCount() const;
    bool isTicked(int option) const;
    // Unticks every box: the window's own act, which runs no tick handling.
    void untickAll();

    // What a click on box `option` does after the box has changed its tick.
    virtual void tickHandling(int option);
    virtual void verdict();
    // The timer's part beyond the clock.
    virtual void statusUpkeep();
    // What "ЗАКОНЧИТЬ" empties before the window closes.
    virtual void emptyContent();

    void keyPressEvent(QKeyEvent *event) override;

private:
    QWidget *createHeader();
    QWidget *createInnerPanel();
    QWidget *createClock();
    QWidget *createButtonRow();
    void createHiddenLabels();

    QGridLayout *m_optionArea = nullptr;
    QList<QCheckBox *> m_optionBoxes;
    AnswerKey m_key; // the hidden key labels show it
};

} // namespace aos
