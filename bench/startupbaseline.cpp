// The start-up baseline: a bare Qt Widgets program that builds as many hidden dialogs of as
// many widgets as the application does (given as arguments), shows the first, and ends at the
// first turn of its event loop, as the application does under AOS_STARTUP_PROBE.
#include <QApplication>
#include <QCheckBox>
#include <QDialog>
#include <QLabel>
#include <QPushButton>
#include <QTimer>
#include <QVBoxLayout>

#include <cstdio>
#include <cstdlib>
#include <memory>
#include <vector>

int main(int argc, char **argv)
{
    QApplication application(argc, argv);
    const int windows = argc > 1 ? std::atoi(argv[1]) : 40;
    const int widgets = argc > 2 ? std::atoi(argv[2]) : 1200;
    const int perWindow = std::max(1, widgets / std::max(1, windows));
    std::vector<std::unique_ptr<QDialog>> dialogs;
    for (int w = 0; w < windows; ++w) {
        auto dialog = std::make_unique<QDialog>();
        auto *layout = new QVBoxLayout(dialog.get());
        for (int i = 1; i < perWindow; ++i) {
            QWidget *widget = i % 3 == 0 ? static_cast<QWidget *>(new QPushButton(QStringLiteral("Кнопка %1").arg(i)))
                              : i % 3 == 1 ? static_cast<QWidget *>(new QLabel(QStringLiteral("Надпись %1").arg(i)))
                                           : static_cast<QWidget *>(new QCheckBox(QStringLiteral("Выбор %1").arg(i)));
            layout->addWidget(widget);
        }
        dialogs.push_back(std::move(dialog));
    }
    dialogs.front()->show();
    QTimer::singleShot(0, [] {
        std::printf("baseline ready\n");
        std::fflush(stdout);
        std::_Exit(0);
    });
    return QApplication::exec();
}
