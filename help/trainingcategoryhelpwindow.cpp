/*
 * Builds the training category help window from InfoWindow's parts: two navy lines, a divider, two
 * maroon lines, then the close button.
 */
#include "help/trainingcategoryhelpwindow.h"

#include "mimic/horizontalpipe.h"

#include <QAbstractButton>
#include <QVBoxLayout>

namespace aos {

TrainingCategoryHelpWindow::TrainingCategoryHelpWindow(QWidget *owner)
    : InfoWindow(owner, QLatin1StringView("THelp2"), QStringLiteral("2000"))
{
    const QColor navy(0, 0, 128);
    addLine(QStringLiteral("Нажмите одну из кнопок групп персонала,"), navy);
    addLine(QStringLiteral("например \"Инженер ХЦ\"."), navy);

    // The pipe's line is centred on its top edge, so only its lower half shows; the fixed 420 by 5
    // size stops the layout stretching the divider.
    auto *line = new HorizontalPipe(this);
    line->setObjectName(QStringLiteral("line_D1"));
    line->setFixedSize(420, 5);
    content()->addWidget(line);

    const QColor maroon(128, 0, 0);
    addLine(QStringLiteral("Программа подключит банк вопросов этой группы"), maroon);
    addLine(QStringLiteral("и откроет список её вопросов для обучения."), maroon);

    setCloseButton(textButton(QStringLiteral("Закрыть"), u"close"), QLatin1StringView("BitBtn1"));
}

} // namespace aos
