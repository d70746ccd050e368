#pragma once

#include <QApplication>

namespace aos {

// The application object. It is the one place where a failure escaping any event handler
// is caught: the handler's operation is abandoned, the failure's text is shown, and the
// event loop goes on.
class Application : public QApplication
{
    Q_OBJECT

public:
    Application(int &argc, char **argv);

    bool notify(QObject *receiver, QEvent *event) override;
};

} // namespace aos
