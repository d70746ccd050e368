/*
 * Lays out the help on answering a training question: navy instruction lines, a bevel holding a
 * sample of two radio buttons with dot lines between them, then lines in red, green and purple,
 * and a close push button. Everything is added through InfoWindow's helpers, in the order it
 * appears on screen.
 */
#include "help/answeringhelpwindow.h"

#include "widgets/formkit.h"

#include <QAbstractButton>
#include <QRadioButton>
#include <QVBoxLayout>

namespace aos {

AnsweringHelpWindow::AnsweringHelpWindow(QWidget *owner)
    : InfoWindow(owner, QLatin1StringView("THelp5"), QString())
{
    const QColor navy(0, 0, 128);
    addLine(QStringLiteral("Чтобы ответить на вопрос, отметьте кружок"), navy);
    addLine(QStringLiteral("рядом с правильным ответом:"), navy);

    // Two sample option boxes with a column of dots between them stand for the options.
    QFrame *sample = addBevel();
    // addBevel gives each bevel a QVBoxLayout, so this cast holds; the radio buttons go straight
    // into it, around the dot labels that addLine puts there.
    auto *sampleLines = static_cast<QVBoxLayout *>(sample->layout());
    auto *first = new QRadioButton(QStringLiteral("RadioButton 1"), sample);
    first->setObjectName(QStringLiteral("RadioButton1"));
    sampleLines->addWidget(first);
    for (int dot = 0; dot < 3; ++dot)
        addLine(QStringLiteral("  ."), Qt::black, sample);
    auto *last = new QRadioButton(QStringLiteral("RadioButton N"), sample);
    last->setObjectName(QStringLiteral("RadioButton2"));
    sampleLines->addWidget(last);

    addLine(QStringLiteral("и нажмите кнопку \"ОТВЕТ\"."), navy);
    addLine(QStringLiteral("При неверном ответе окно станет красным,"), Qt::red);
    addLine(QStringLiteral("при верном - зелёным."), QColor(0, 128, 0));
    addLine(QStringLiteral("Кнопка \"ЗАКОНЧИТЬ\" возвращает к списку вопросов."), QColor(128, 0, 128));

    setCloseButton(textButton(QStringLiteral("ЗАКРЫТЬ"), u"close"), QLatin1StringView("BitBtn1"));
}

} // namespace aos
